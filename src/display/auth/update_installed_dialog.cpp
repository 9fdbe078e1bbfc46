#include "display/auth/update_installed_dialog.h"

QUrl UpdateInstalledDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Auth/UpdateInstalledPanel.qml"));
}

void UpdateInstalledDialog::restart() {
  if (!isOpen()) return;
  close();
  if (restart_) restart_();
}
