#include "display/kiosk/screens/checkout/kiosk_cancel_payment_dialog.h"

QUrl KioskCancelPaymentDialog::source() const {
  return QUrl(
      QStringLiteral("qrc:/qt/qml/Velmar/Display/Kiosk/screens/checkout/KioskCancelPaymentOverlay.qml"));
}

void KioskCancelPaymentDialog::setBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  emit busyChanged();
}

void KioskCancelPaymentDialog::submit() {
  if (submit_ && isOpen()) submit_();
}
