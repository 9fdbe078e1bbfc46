#include "ui_kit/dialogs/kit_alert_dialog.h"

KitAlertDialog::KitAlertDialog(QString title, QString message, QString actionText, bool actionIsDefault,
                               QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      message_(std::move(message)),
      actionText_(std::move(actionText)),
      actionIsDefault_(actionIsDefault) {}

QUrl KitAlertDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/KitAlertOverlay.qml"));
}
