/*
 * Checks the delete question and the question asked before unsaved changes are left, by answering
 * the dialogs directly without a window. Counters in the callbacks show whether an answer ran the
 * action. For the second question a host stands in for the window and keeps what it was asked to
 * raise, so the test can answer later.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/inventory/widgets/inventory_dialogs.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

class RaisedDialogs : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    // A dialog of another kind would be stored as null, since the cast yields null for it.
    raised.push_back(std::dynamic_pointer_cast<KitConfirmDialog>(dialog));
    return true;
  }
  std::vector<std::shared_ptr<KitConfirmDialog>> raised;
};

class InventoryDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

TEST_F(InventoryDialogsTest, ADeleteIsConfirmedByYesOnly) {
  int deleted = 0;
  const auto question = confirmDeleteDialog(QStringLiteral("category"), [&] { ++deleted; });
  EXPECT_EQ(question->message(), "Are you sure you want to delete this category and all the data associated with it?");
  EXPECT_EQ(question->confirmText(), "Yes");
  EXPECT_EQ(question->cancelText(), "No");
  EXPECT_EQ(question->emphasis(), KitConfirmDialog::Emphasis::Danger);
  question->cancel();
  EXPECT_EQ(deleted, 0);

  // The third argument replaces the whole message, so the word "item" does not appear in it.
  const auto full = confirmDeleteDialog(QStringLiteral("item"), [&] { ++deleted; },
                                        QStringLiteral("Unsaved order will be lost, continue?"));
  EXPECT_EQ(full->message(), "Unsaved order will be lost, continue?");
  full->confirm();
  EXPECT_EQ(deleted, 1);
}

TEST_F(InventoryDialogsTest, LeavingAsksOnlyWithUnsavedChanges) {
  RaisedDialogs host;
  int left = 0;
  // With nothing to lose the callback runs at once, and the result is true although no dialog was
  // raised.
  EXPECT_TRUE(showDiscardDialog(&host, false, [&] { ++left; }));
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(host.raised.empty()) << "no question without changes";

  EXPECT_TRUE(showDiscardDialog(&host, true, [&] { ++left; }));
  ASSERT_EQ(host.raised.size(), 1u);
  EXPECT_EQ(host.raised[0]->message(), "Leave without saving your changes?");
  EXPECT_EQ(left, 1) << "the page stays until the answer";
  host.raised[0]->confirm();
  EXPECT_EQ(left, 2);

  EXPECT_TRUE(showDiscardDialog(&host, true, [&] { ++left; }));
  // Index 1, because the host still keeps the dialog answered above.
  host.raised[1]->cancel();
  EXPECT_EQ(left, 2);
  EXPECT_FALSE(showDiscardDialog(nullptr, true, [&] { ++left; })) << "no window: nothing shown, nothing left";
  EXPECT_EQ(left, 2);
}

}  // namespace
