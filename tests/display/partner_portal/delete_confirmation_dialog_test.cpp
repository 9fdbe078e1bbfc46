/*
 * Checks how the delete question turns its three ways of closing into an optional bool, and how
 * wide its card is on wide and narrow pages. A recording host keeps the raised dialog, which the
 * test answers directly.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/partner_portal/delete_confirmation_dialog.h"
#include "display/recording_dialog_host.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

// Only "Delete" is consent; a tap beside the question answers nothing.
TEST(DeleteConfirmationDialog, DeleteIsTrueCancelFalseAndATapBesideNothing) {
  // Loaded first, since the button texts are compared in English.
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* name;
    void (KitConfirmDialog::*answer)();
    std::optional<bool> result;
  };
  const Case cases[] = {{"Delete", &KitConfirmDialog::confirm, true},
                        {"Cancel", &KitConfirmDialog::cancel, false},
                        {"beside", &KitConfirmDialog::tapBeside, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDialogHost host;
    // The outer optional tells whether the question has been answered, the inner one holds the
    // answer. A tap beside gives an empty inner value, which a single optional could not tell from
    // still waiting.
    std::optional<std::optional<bool>> answered;
    auto asking = [&]() -> QCoro::Task<> {
      answered = co_await DeleteConfirmationDialog::show(&host, QStringLiteral("Delete north.cafes?"), 1024);
    };
    // The task starts running at once, so the dialog is already with the host on the next line.
    QCoro::Task<> task = asking();
    auto* dialog = host.last<KitConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->confirmText(), QStringLiteral("Delete"));
    EXPECT_EQ(dialog->cancelText(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog->emphasis(), KitConfirmDialog::Emphasis::Danger);
    EXPECT_EQ(dialog->cardWidth(), 454);
    (dialog->*c.answer)();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered.has_value(); }, 1'000));
    EXPECT_EQ(*answered, c.result);
  }
  RecordingDialogHost narrow;
  // At 839 the card is 280 wide instead of the 454 seen at 1024.
  QCoro::Task<std::optional<bool>> asking = DeleteConfirmationDialog::show(&narrow, QStringLiteral("?"), 839);
  ASSERT_NE(narrow.last<KitConfirmDialog>(), nullptr);
  EXPECT_EQ(narrow.last<KitConfirmDialog>()->cardWidth(), 280);
  // Answers the question so that `show` is not left waiting for it.
  narrow.last<KitConfirmDialog>()->cancel();
}

}  // namespace
