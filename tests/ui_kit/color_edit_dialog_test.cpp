/*
 * Exercises ColorEditDialog first on its own and then through its QML overlay, checking which
 * colour text ends up in the save callback. Each test gives the dialog a callback from savedInto
 * that writes into a local SavedColour, then compares the dialog's text, selected swatch and open
 * state with what was recorded. The overlay test taps items by object name, so it also covers the
 * link between the dialog's text and the input field.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include <optional>

#include "core/l10n/app_localizations.h"
#include "display/screen_window.h"
#include "ui_kit/dialogs/color_edit_dialog.h"

namespace {

struct SavedColour {
  std::optional<QString> text;
  int calls = 0;
};

// The returned callback refers to `saved` instead of owning it, so the SavedColour has to outlive
// the dialog; the tests declare it first.
std::function<void(QString)> savedInto(SavedColour& saved) {
  return [&saved](QString text) {
    saved.text = std::move(text);
    ++saved.calls;
  };
}

// Gives the index of the first selected row in the palette on show, or -1 when no row is selected.
int selectedSwatch(const ColorEditDialog& dialog) {
  const auto& rows = dialog.swatchRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].selected) return static_cast<int>(i);
  return -1;
}

TEST(ColorEditDialogTest, SavedUnchangedItGivesTheStartingColourAndAfterClearWhite) {
  SavedColour saved;
  ColorEditDialog orange(QStringLiteral("Button color"), QColor(0xFF, 0xA5, 0x00), savedInto(saved));
  EXPECT_EQ(orange.text(), QStringLiteral("#FFA500"));
  orange.save();
  EXPECT_FALSE(orange.isOpen());
  EXPECT_EQ(saved.text, QStringLiteral("#FFA500"));

  SavedColour cleared;
  ColorEditDialog dialog(QStringLiteral("Button color"), QColor(0x4C, 0xAF, 0x50), savedInto(cleared));
  // The index of the green is looked up, so its place in the palette may change; swatch 0,
  // however, has to stay #F44336.
  const int green = selectedSwatch(dialog);
  ASSERT_GE(green, 0);
  dialog.pick(0);
  EXPECT_EQ(dialog.text(), QStringLiteral("#F44336"));
  EXPECT_EQ(selectedSwatch(dialog), 0);
  dialog.clear();
  EXPECT_EQ(dialog.text(), QStringLiteral("#FFFFFF"));
  EXPECT_EQ(selectedSwatch(dialog), green) << "the picker goes back to the colour it opened with";
  dialog.save();
  EXPECT_EQ(cleared.text, QStringLiteral("#FFFFFF"));
}

TEST(ColorEditDialogTest, TypingIsTakenInUpperCaseUncheckedAndCancelHandsNothingOn) {
  SavedColour saved;
  ColorEditDialog dialog(QStringLiteral("Button color"), std::nullopt, savedInto(saved));
  EXPECT_EQ(dialog.text(), QStringLiteral("#2196F3")) << "without a colour it starts from the standard blue";
  dialog.type(QStringLiteral("#ab12cd"));
  EXPECT_EQ(dialog.text(), QStringLiteral("#AB12CD"));
  dialog.type(QStringLiteral("no colour"));
  EXPECT_EQ(dialog.text(), QStringLiteral("NO COLOUR"));

  dialog.showPalette(ColorEditDialog::BlackAndWhite);
  ASSERT_EQ(dialog.swatchRows().size(), 2u);
  dialog.pick(0);
  EXPECT_EQ(dialog.text(), QStringLiteral("#000000"));
  dialog.pick(7);  // beyond the palette
  EXPECT_EQ(dialog.text(), QStringLiteral("#000000"));

  dialog.cancel();
  EXPECT_FALSE(dialog.isOpen());
  // A save after the cancel must not reach the callback either, which is why the count is read
  // after both calls.
  dialog.save();
  EXPECT_EQ(saved.calls, 0);
}

TEST(ColorEditDialogTest, TheEditorShowsItsTitleTextAndPalettesAndAPickFillsTheField) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  SavedColour saved;
  ColorEditDialog dialog(QStringLiteral("Button color"), QColor(0x21, 0x96, 0xF3), savedInto(saved));
  ScreenWindow window("qrc:/qt/qml/Velmar/UiKit/dialogs/ColorEditOverlay.qml", QStringLiteral("dialog"),
                      &dialog, QSize(800, 800));
  ASSERT_TRUE(window.loaded());
  EXPECT_EQ(window.text(QStringLiteral("colorEditTitle")), QStringLiteral("Button color"));
  EXPECT_EQ(window.text(QStringLiteral("colorEditPrimary")), QStringLiteral("Primary"));
  EXPECT_EQ(window.text(QStringLiteral("colorEditBlackAndWhite")), QStringLiteral("Black & White"));
  QQuickItem* input =
      window.item(QStringLiteral("colorEditText"))->findChild<QQuickItem*>(QStringLiteral("fieldInput"));
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->property("text").toString(), QStringLiteral("#2196F3"));
  ASSERT_TRUE(window.tap(QStringLiteral("colorEditSwatch0")));
  EXPECT_EQ(input->property("text").toString(), QStringLiteral("#F44336"));
  ASSERT_TRUE(window.tap(QStringLiteral("colorEditBlackAndWhite")));
  // Swatch names are reused between palettes: colorEditSwatch0 was red in the primary one, while
  // colorEditSwatch1 here is the white that the save hands on.
  ASSERT_TRUE(window.tap(QStringLiteral("colorEditSwatch1")));
  ASSERT_TRUE(window.tap(QStringLiteral("colorEditSave")));
  EXPECT_EQ(saved.text, QStringLiteral("#FFFFFF"));
}

}  // namespace
