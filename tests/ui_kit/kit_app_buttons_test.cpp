/*
 * Checks the kit's buttons at two levels: the look structs, computed by `of` from parameters and a
 * colour, and the QML items built in a test window. The look tests compare tables of expected
 * colours and sizes without loading any QML. The item tests load a snippet, find its items by
 * objectName, send taps, presses or keys, and read back the outcome from item properties or from
 * counters that the snippet's callbacks keep on the root item. Those counters run on through a
 * test, so later expectations depend on the taps made before them.
 */
#include <QColor>
#include <QImage>
#include <QTest>

#include "core/l10n/app_localizations.h"
#include "kit_qml_fixture.h"
#include "ui_kit/buttons/custom_button_look.h"
#include "ui_kit/buttons/custom_ink_well_look.h"
#include "ui_kit/kit_theme.h"

namespace {

// A missing property gives an invalid QColor instead of an error, and its rgba() reads as opaque
// black. Comparing whole QColor values keeps the two apart.
QColor colorOf(QObject* o, const char* property = "color") { return o->property(property).value<QColor>(); }

// A Rectangle's border is a grouped property, an object with its own colour and width, so it is
// fetched as a QObject first. Pass an item that has a border: without one the pointer is null and
// the second lookup crashes.
QColor borderOf(QQuickItem* rectangle) {
  return rectangle->property("border").value<QObject*>()->property("color").value<QColor>();
}

double borderWidthOf(QQuickItem* rectangle) {
  return rectangle->property("border").value<QObject*>()->property("width").toDouble();
}

}  // namespace

// No row sets a caller colour, so the table pins each type's defaults. Disabling changes only the
// background of elevatedPrimary and blueRegisterButton, but both colours of elevatedSecondary.
TEST(CustomButtonLookTest, ColoursAndBoxesByKindAndEnabledFlag) {
  const auto& scheme = KitTheme::instance().appTheme().colorScheme;
  struct Case {
    CustomButtonType type;
    bool enabled;
    // Written as 0xAARRGGBB, so the comparison covers alpha too: 0x00000000 is fully transparent,
    // not black.
    QRgb background;
    QRgb foreground;
    double width;
    double height;
  };
  // Entries taken from `scheme` follow the active theme, while the literal ones have to be edited
  // by hand when the kit's colours change.
  const Case cases[] = {
      {CustomButtonType::elevatedPrimary, true, 0xFFE4EEFB, 0xFF000000, -1, 40},
      {CustomButtonType::elevatedPrimary, false, 0xFFE0E0E0, 0xFF000000, -1, 40},
      {CustomButtonType::elevatedSecondary, true, 0xFF1976D2, 0xFFFFFFFF, -1, 40},
      {CustomButtonType::elevatedSecondary, false, 0xFFF8FAFD, 0xFFBABBBE, -1, 40},
      {CustomButtonType::blueRegisterButton, true, 0xFF2B63F3, 0xFFFFFFFF, -1, 48},
      {CustomButtonType::blueRegisterButton, false, 0xFF8FAFF9, 0xFFFFFFFF, -1, 48},
      {CustomButtonType::fabPrimaryBig, true, 0x00000000, scheme.onPrimary.rgba(), 65, 65},
      {CustomButtonType::fabPrimarySmall, true, 0xFFFFFFFF, 0xFF000000, 36, 36},
      {CustomButtonType::fabSecondaryBig, true, scheme.secondary.rgba(), scheme.onSecondary.rgba(), 65, 65},
  };
  for (const Case& c : cases) {
    // Params are built afresh for each row, so no setting carries over from the previous one.
    CustomButtonLook::Params params;
    params.type = c.type;
    params.enabled = c.enabled;
    params.label = QStringLiteral("Pay");
    const CustomButtonLook look = CustomButtonLook::of(params, scheme);
    // The type is printed as its number, which together with the enabled flag tells which row
    // failed.
    const int kind = static_cast<int>(c.type);
    EXPECT_EQ(look.background.rgba(), c.background) << kind << " " << c.enabled;
    EXPECT_EQ(look.foreground.rgba(), c.foreground) << kind << " " << c.enabled;
    EXPECT_EQ(look.width, c.width) << kind;
    EXPECT_EQ(look.height, c.height) << kind;
    EXPECT_EQ(look.acceptsTaps, c.enabled) << kind;
  }
}

// Runs one key through two states, then checks a small key and an elevated button. The label alone
// decides the line count here: "Clock Time" gets 4 lines, "Clock In" gets 2, with type and size
// unchanged.
TEST(CustomButtonLookTest, CallerColoursWinAndKeysWrapClockTimeToFourLines) {
  const auto& scheme = KitTheme::instance().appTheme().colorScheme;
  CustomButtonLook::Params key;
  key.type = CustomButtonType::fabPrimaryBig;
  key.background = QColor(Qt::red);
  key.textColor = QColor(Qt::green);
  key.width = 80;
  key.height = 60;
  key.label = QStringLiteral("Clock Time");
  CustomButtonLook look = CustomButtonLook::of(key, scheme);
  EXPECT_EQ(look.background, QColor(Qt::red));
  EXPECT_EQ(look.foreground, QColor(Qt::green));
  EXPECT_EQ(look.maxLines, 4);
  EXPECT_TRUE(look.smallLabel);
  EXPECT_EQ(look.iconSize, 15);

  // The same Params are reused, so the red background is still set. The transparent result shows
  // that being disabled beats the caller's background on this type.
  key.enabled = false;
  key.label = QStringLiteral("Clock In");
  look = CustomButtonLook::of(key, scheme);
  EXPECT_EQ(look.background, QColor(Qt::transparent));
  EXPECT_EQ(look.maxLines, 2);

  CustomButtonLook::Params small;
  small.type = CustomButtonType::fabPrimarySmall;
  EXPECT_EQ(CustomButtonLook::of(small, scheme).iconSize, 12);

  // The yellow replaces the default fill this type has in the table above, and the label comes
  // back in capitals, so callers pass it in normal case.
  CustomButtonLook::Params elevated;
  elevated.type = CustomButtonType::elevatedPrimary;
  elevated.label = QStringLiteral("Save");
  elevated.background = QColor(Qt::yellow);
  look = CustomButtonLook::of(elevated, scheme);
  EXPECT_EQ(look.background, QColor(Qt::yellow));
  EXPECT_EQ(look.label, QStringLiteral("SAVE"));
}

// In these rows tapsAttached follows the disabled flag and not hasTap: `inert` has no tap action
// and still expects true.
TEST(CustomInkWellLookTest, BorderPaddingAndAttachedActions) {
  // Handed to `of` as an argument, so the rows that expect this value prove that the border colour
  // comes from the caller's theme.
  const QColor onSurface(0x2C, 0x34, 0x3A);
  struct Case {
    const char* name;
    CustomInkWellLook::Params params;
    QRgb border;
    double borderWidth;
    double padding;
    bool taps;
  };
  CustomInkWellLook::Params inert;
  CustomInkWellLook::Params explicitBorder;
  explicitBorder.hasTap = true;
  explicitBorder.showBorder = true;
  explicitBorder.explicitBorder = QColor(Qt::red);
  CustomInkWellLook::Params flagged;
  flagged.hasTap = true;
  flagged.showBorder = true;
  flagged.hasWidth = true;
  CustomInkWellLook::Params bare;
  bare.hasTap = true;
  // The copy has to be taken after `flagged` is complete. It inherits the border flag and the
  // width, and with them the on-surface border and the padding of 0.
  CustomInkWellLook::Params disabled = flagged;
  disabled.disabled = true;
  disabled.background = QColor(Qt::blue);
  const Case cases[] = {
      {"no tap: grey-blue whatever else", inert, 0xFF9DABB5, 1, 8, true},
      {"explicit border wins over the flag", explicitBorder, 0xFFFF0000, 1, 8, true},
      {"flag: on-surface border, no padding with a width", flagged, onSurface.rgba(), 1, 0, true},
      {"no flag: no border", bare, 0x00000000, 0, 8, true},
      {"disabled: taps detached", disabled, onSurface.rgba(), 1, 0, false},
  };
  for (const Case& c : cases) {
    const CustomInkWellLook look = CustomInkWellLook::of(c.params, onSurface);
    EXPECT_EQ(look.borderColor.rgba(), c.border) << c.name;
    EXPECT_EQ(look.borderWidth, c.borderWidth) << c.name;
    EXPECT_EQ(look.padding, c.padding) << c.name;
    EXPECT_EQ(look.tapsAttached, c.taps) << c.name;
  }
  // Disabling fades the blue to half opacity. The tolerance absorbs integer storage of alpha: in 8
  // bits, one half becomes 127/255 = 0.498 or 128/255 = 0.502.
  EXPECT_NEAR(CustomInkWellLook::of(disabled, onSurface).background.alphaF(), 0.5, 0.01);
}

TEST(CustomInkWellLookTest, DialogFormsBringTheirFaceFillAndHeight) {
  using Form = CustomInkWellLook::Form;
  const struct {
    Form form;
    const char* key;
    QRgb fill;
    QRgb border;
    QRgb text;
  } cases[] = {
      {Form::apply, "orderListHintsApply", 0xFF2B63F3, 0xFF2B63F3, 0xFFFFFFFF},
      {Form::cancel, "orderListHintsCancel", 0xFFFFFFFF, 0xFF000000, 0xFF000000},
      {Form::makeDefault, "kitbasicMakeDefault", 0xFF2B63F3, 0xFF2B63F3, 0xFFFFFFFF},
      {Form::print, "kitbasicPrint", 0xFF2B63F3, 0xFF2B63F3, 0xFFF2F5FE},
  };
  for (const auto& c : cases) {
    CustomInkWellLook::Params params;
    params.form = c.form;
    params.hasTap = true;
    // Only Apply may be switched off; the other forms are always live.
    params.disabled = true;
    // Gray is passed as the on-surface colour, and no row expects it, so a form that fell back to
    // the plain border would fail.
    const CustomInkWellLook look = CustomInkWellLook::of(params, Qt::gray);
    EXPECT_EQ(look.textKey, QString::fromLatin1(c.key)) << c.key;
    EXPECT_EQ(look.height, 48) << c.key;
    EXPECT_EQ(look.borderColor.rgba(), c.border) << c.key;
    EXPECT_EQ(look.textColor.rgba(), c.text) << c.key;
    EXPECT_EQ(look.tapsAttached, c.form != Form::apply) << c.key;
    // Apply is disabled in this loop, so its fill is left out here. Its enabled fill is read from
    // the loaded item in the ink well test further down.
    if (c.form != Form::apply) EXPECT_EQ(look.background.rgba(), c.fill) << c.key;
  }
}

class KitAppButtons : public KitQmlFixture {
 protected:
  // The base SetUp runs first. English is loaded before a test body builds its items, because
  // labels such as "Apply" and "Cancel" are compared as translated text.
  void SetUp() override {
    KitQmlFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }
};

// Three disabled shapes must leave both counters at 0. The enabled "live" key uses the same
// callbacks and proves that they do count, so the zeros are not due to a broken snippet.
TEST_F(KitAppButtons, SwitchedOffButtonsOfEveryShapeRunNeitherTapNorLongPress) {
  ASSERT_TRUE(load(R"(
    Column {
      property int taps: 0
      property int holds: 0
      CustomButton { objectName: "elevated"; text: "Void"; enabled: false
                     tapAction: () => parent.taps++; longPressAction: () => parent.holds++ }
      CustomButton { objectName: "register"; type: CustomButton.BlueRegisterButton; text: "Pay"; enabled: false
                     tapAction: () => parent.taps++; longPressAction: () => parent.holds++ }
      CustomButton { objectName: "key"; type: CustomButton.FabPrimaryBig; text: "7"; enabled: false
                     tapAction: () => parent.taps++; longPressAction: () => parent.holds++ }
      CustomButton { objectName: "live"; type: CustomButton.FabSecondaryBig; text: "8"
                     tapAction: () => parent.taps++; longPressAction: () => parent.holds++ }
    })"));
  for (const char* name : {"elevated", "register", "key"}) {
    tap(find(name));
    press(find(name));
    // qWait keeps the event loop running while the button is held down, so a pending long-press
    // timer gets the chance to fire before the release.
    QTest::qWait(120);
    release(find(name));
    EXPECT_EQ(root->property("taps").toInt(), 0) << name;
    EXPECT_EQ(root->property("holds").toInt(), 0) << name;
  }
  tap(find("live"));
  EXPECT_EQ(root->property("taps").toInt(), 1);
  press(find("live"));
  // The hold arrives from the event loop some time after the press, so the counter is polled. The
  // release has to come after this line, or it would end the hold early.
  QTRY_COMPARE(root->property("holds").toInt(), 1);
  release(find("live"));
}

// Explicit sizes replace the 65 by 65 default, and the line counts match what CustomButtonLook
// gives for the same labels: 4 for "Clock Time", 2 for "Clock In".
TEST_F(KitAppButtons, KeySizesAndLabelLines) {
  ASSERT_TRUE(load(R"(
    Row {
      CustomButton { objectName: "plain"; type: CustomButton.FabPrimaryBig; text: "Clock In"; tapAction: () => {} }
      CustomButton { objectName: "sized"; type: CustomButton.FabPrimaryBig; buttonWidth: 80; buttonHeight: 60
                     text: "Clock Time"; tapAction: () => {} }
      CustomButton { objectName: "small"; type: CustomButton.FabPrimarySmall; text: "+"; tapAction: () => {} }
    })"));
  const struct {
    const char* name;
    double width;
    double height;
    int lines;
  } cases[] = {{"plain", 65, 65, 2}, {"sized", 80, 60, 4}, {"small", 36, 36, 2}};
  for (const auto& c : cases) {
    QQuickItem* button = find(c.name);
    EXPECT_EQ(button->width(), c.width) << c.name;
    EXPECT_EQ(button->height(), c.height) << c.name;
    // The three keys have a label of the same objectName, so it is looked up inside the button and
    // not from the root.
    EXPECT_EQ(findIn(button, "keyLabel")->property("maximumLineCount").toInt(), c.lines) << c.name;
  }
}

// Centring is checked twice: by the geometry of the icon item, and by the pixels drawn, since a
// glyph can sit off-centre inside a well-placed item.
TEST_F(KitAppButtons, KeysCentreTheirIcon) {
  ASSERT_TRUE(load(R"(
    Row {
      CustomButton { objectName: "big"; type: CustomButton.FabPrimaryBig; iconCodePoint: 0xE90F; tapAction: () => {}
                     background: "#2b63f3" }
      CustomButton { objectName: "sized"; type: CustomButton.FabPrimaryBig; buttonWidth: 120; buttonHeight: 60
                     iconCodePoint: 0xE910; tapAction: () => {}; background: "#2b63f3" }
      CustomButton { objectName: "small"; type: CustomButton.FabPrimarySmall; iconCodePoint: 0xE90D; tapAction: () => {} }
    })"));
  settle();
  // One frame serves all three keys, so the layout has to be settled before the grab. Scene
  // coordinates index this image directly, which holds at a device pixel ratio of 1.
  const QImage frame = window->grabWindow();
  for (const char* name : {"big", "sized", "small"}) {
    QQuickItem* button = find(name);
    QQuickItem* icon = findIn(button, "keyIcon");
    ASSERT_TRUE(shown(icon)) << name;
    const QPointF buttonCentre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    const QPointF iconCentre = icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2));
    EXPECT_NEAR(iconCentre.x(), buttonCentre.x(), 0.5) << name;
    EXPECT_NEAR(iconCentre.y(), buttonCentre.y(), 0.5) << name;
    // The glyph's ink lies in the middle of the key.
    const QRect box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height())).toRect();
    // The sample is taken three pixels in from the left edge at mid-height. It has to hit plain
    // background, because each pixel that differs from it counts as ink.
    const QColor fill = frame.pixelColor(box.left() + 3, box.center().y());
    // Starts as a null rectangle and grows by union with each ink pixel. Pixels at (10, 12) and
    // (14, 20) give a box over x 10 to 14 and y 12 to 20, centred on (12, 16).
    QRect ink;
    for (int y = box.top() + 3; y < box.bottom() - 3; ++y)
      for (int x = box.left() + 3; x < box.right() - 3; ++x)
        if (frame.pixelColor(x, y) != fill) ink |= QRect(x, y, 1, 1);
    // Without ink the centre would mean nothing, so a glyph that drew no pixels stops the test
    // here.
    ASSERT_FALSE(ink.isEmpty()) << name;
    // Two pixels of slack allow for a glyph that does not fill its box evenly and for
    // QRect::center rounding to whole pixels.
    EXPECT_NEAR(ink.center().x(), box.center().x(), 2) << name;
    EXPECT_NEAR(ink.center().y(), box.center().y(), 2) << name;
  }
}

// `disabled` acts differently by form: Cancel ignores it, while the plain box loses its tap but
// keeps its long press.
TEST_F(KitAppButtons, InkWellFormsAndADisabledBoxStillAnswersALongPress) {
  ASSERT_TRUE(load(R"(
    Column {
      width: 300
      property int taps: 0
      property int holds: 0
      CustomInkWellButton { objectName: "apply"; form: CustomInkWellButton.Apply; tapAction: () => parent.taps++ }
      CustomInkWellButton { objectName: "cancel"; form: CustomInkWellButton.Cancel; disabled: true
                            tapAction: () => parent.taps++ }
      CustomInkWellButton { objectName: "off"; disabled: true; background: "blue"
                            tapAction: () => parent.taps++; longPressAction: () => parent.holds++
                            Text { text: "Hold" } }
    })"));
  QQuickItem* apply = find("apply");
  EXPECT_EQ(apply->height(), 48);
  EXPECT_EQ(apply->width(), 300);
  EXPECT_EQ(colorOf(findIn(apply, "inkWellBox")).rgba(), 0xFF2B63F3);
  EXPECT_EQ(findIn(apply, "inkWellLabel")->property("text").toString(), QStringLiteral("Apply"));
  EXPECT_EQ(colorOf(findIn(apply, "inkWellLabel")), QColor(Qt::white));

  QQuickItem* cancel = find("cancel");
  EXPECT_EQ(colorOf(findIn(cancel, "inkWellBox")), QColor(Qt::white));
  // Compared as a whole QColor, so an invalid colour cannot pass for black.
  EXPECT_EQ(borderOf(findIn(cancel, "inkWellBox")), QColor(Qt::black));
  EXPECT_EQ(borderWidthOf(findIn(cancel, "inkWellBox")), 1);
  EXPECT_EQ(findIn(cancel, "inkWellLabel")->property("text").toString(), QStringLiteral("Cancel"));
  tap(apply);
  tap(cancel);
  // One tap comes from Apply and one from Cancel, which counts although it is marked disabled.
  EXPECT_EQ(root->property("taps").toInt(), 2);

  QQuickItem* off = find("off");
  tap(off);
  // Still 2 from before: the tap on the disabled box added nothing.
  EXPECT_EQ(root->property("taps").toInt(), 2);
  EXPECT_NEAR(colorOf(findIn(off, "inkWellBox")).alphaF(), 0.5, 0.01);
  press(off);
  QTRY_COMPARE(root->property("holds").toInt(), 1);
  release(off);
}

// push changes the array in place and raises no change signal, which is fine here because `seen`
// is read once, after both taps. The order of the entries is the order of the taps.
TEST_F(KitAppButtons, PlusMinusReportsItsSideAndQuendaButtonsByKind) {
  ASSERT_TRUE(load(R"(
    Column {
      property var seen: []
      ICustomPlusMinusButton { objectName: "pair"; caption: "Guests"; action: side => parent.seen.push(side) }
      QuendaDialogButton { objectName: "cancel"; text: "Cancel"; cancel: true }
      QuendaDialogButton { objectName: "add"; text: "Add" }
    })"));
  tap(find("plusKey"));
  tap(find("minusKey"));
  EXPECT_EQ(root->property("seen").toStringList(), (QStringList{"plus", "minus"}));
  // The fill follows the `cancel` flag: the second button does not set it and gets the other
  // colour.
  EXPECT_EQ(colorOf(find("cancel")).rgba(), 0xFFE2100C);
  EXPECT_EQ(colorOf(find("add")).rgba(), 0xFFAED13A);
}

TEST_F(KitAppButtons, LabelledFieldHandsItsTextOnSubmit) {
  ASSERT_TRUE(load(R"(
    ICustomLabel {
      caption: "Seats"
      property string submitted
      submitAction: t => submitted = t
    })"));
  QQuickItem* field = find("labelField");
  EXPECT_EQ(field->width(), 128);
  // Key events go to the window, which passes them to the item with active focus, so focus has to
  // be set before the first key.
  field->forceActiveFocus();
  QTest::keyClick(window.get(), Qt::Key_1);
  QTest::keyClick(window.get(), Qt::Key_2);
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_EQ(root->property("submitted").toString(), QStringLiteral("12"));
  // Submitting hands the text over without clearing the field. The snippet's root is the labelled
  // field itself, so both properties are read from root.
  EXPECT_EQ(root->property("text").toString(), QStringLiteral("12"));
}
