/*
 * Supplies the resource URL of the QML panel that draws this dialog.
 */
#include "ui_kit/dialogs/need_update_dialog.h"

QUrl NeedUpdateDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/NeedUpdatePanel.qml"));
}
