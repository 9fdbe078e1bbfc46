/*
 * Builds the delete question and decides whether leaving an editor needs one. Both hand the
 * caller's action to the dialog, so that it runs from the answer and not from the call.
 */
#include "display/inventory/widgets/inventory_dialogs.h"

#include "core/l10n/app_localizations.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_editor.h"

namespace {

KitConfirmDialog::Look inventoryQuestionLook(KitConfirmDialog::Emphasis emphasis, double width) {
  KitConfirmDialog::Look look;
  look.emphasis = emphasis;
  look.cancelFirst = true;
  look.cardWidth = width;
  return look;
}

}  // namespace

std::shared_ptr<KitConfirmDialog> confirmDeleteDialog(const QString& word, std::function<void()> confirmed,
                                                      const std::optional<QString>& fullQuestion) {
  const AppLocalizations& tr = AppLocalizations::instance();
  const QString question = fullQuestion ? *fullQuestion : tr.format(u"inventoryConfirmDelete", {{"word", word}});
  return std::make_shared<KitConfirmDialog>(
      QString(), question, tr.text(u"inventoryYes"), tr.text(u"inventoryNo"),
      inventoryQuestionLook(KitConfirmDialog::Emphasis::Danger, 300),
      [confirmed = std::move(confirmed)](bool yes) {
        // Calling an empty std::function throws, so a question without an action stops here.
        if (yes && confirmed) confirmed();
      });
}

bool showDiscardDialog(KitDialogHost* host, bool unsavedChanges, std::function<void()> leave) {
  if (!unsavedChanges) {
    if (leave) leave();
    return true;
  }
  // Without a window the question cannot be asked, so leave is not run and the unsaved changes
  // stay.
  if (!host) return false;
  return host->raise(formLeaveQuestion(std::move(leave)));
}
