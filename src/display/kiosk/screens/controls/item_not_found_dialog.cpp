#include "display/kiosk/screens/controls/item_not_found_dialog.h"

#include <QMetaObject>

ItemNotFoundDialog::ItemNotFoundDialog(QObject* parent) : KitOverlayDialog(parent) {
  alarm_ = Clock::instance().alarm(kOpenMs, [this] { ok(); });
}

ItemNotFoundDialog::~ItemNotFoundDialog() = default;

QUrl ItemNotFoundDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Kiosk/screens/controls/ItemNotFoundDialogView.qml"));
}

void ItemNotFoundDialog::ok() {
  if (!isOpen()) return;
  // Released on the next turn: the alarm may be the one ringing now.
  QMetaObject::invokeMethod(
      this, [alarm = std::shared_ptr<Clock::Alarm>(std::move(alarm_))] {}, Qt::QueuedConnection);
  close();
}
