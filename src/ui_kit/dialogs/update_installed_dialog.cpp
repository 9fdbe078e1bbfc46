/*
 * Names the QML panel and, while the notice is open, closes it before running the restart action.
 */
#include "ui_kit/dialogs/update_installed_dialog.h"

QUrl UpdateInstalledDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/UpdateInstalledPanel.qml"));
}

void UpdateInstalledDialog::restart() {
  if (!isOpen()) return;
  close();
  if (restart_) restart_();
}
