#include "ui_kit/dialogs/kit_action_sheet_dialog.h"

#include <utility>

KitActionSheetDialog::KitActionSheetDialog(QString title, QList<Action> actions, QString cancelText, QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      actions_(std::move(actions)),
      cancelText_(std::move(cancelText)) {}

QUrl KitActionSheetDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/KitActionSheetOverlay.qml"));
}

QStringList KitActionSheetDialog::labels() const {
  QStringList out;
  for (const Action& action : actions_) out << action.label;
  return out;
}

void KitActionSheetDialog::trigger(int index) {
  if (!isOpen() || index < 0 || index >= actions_.size()) return;
  // Closed first: the action may raise dialogs of its own, and the sheet's
  // host lets go of it here.
  const std::function<void()> run = actions_.at(index).run;
  close();
  if (run) run();
}
