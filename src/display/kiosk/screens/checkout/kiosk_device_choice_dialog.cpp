/*
 * Lets the customer pick one card device and returns the pick through a coroutine. The coroutine
 * raises the dialog and waits for it to close; the view's choice stores the device first and then
 * closes, so a close without a choice yields none.
 */
#include "display/kiosk/screens/checkout/kiosk_device_choice_dialog.h"

#include <qcoro/qcorosignal.h>

QUrl KioskDeviceChoiceDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Kiosk/screens/checkout/KioskDeviceChoiceView.qml"));
}

QStringList KioskDeviceChoiceDialog::labels() const {
  QStringList names;
  for (const SPaymentDevice& device : devices_) names << device.name;
  return names;
}

void KioskDeviceChoiceDialog::choose(int index) {
  if (!isOpen() || index < 0 || index >= static_cast<int>(devices_.size())) return;
  chosen_ = devices_[static_cast<size_t>(index)];
  close();
}

QCoro::Task<std::optional<SPaymentDevice>> KioskDeviceChoiceDialog::ask(KitDialogHostLookup host,
                                                                        std::vector<SPaymentDevice> devices) {
  auto dialog = std::make_shared<KioskDeviceChoiceDialog>(std::move(devices));
  KitDialogHost* shown = host ? host() : nullptr;
  if (!shown || !shown->raise(dialog)) co_return std::nullopt;
  // If the dialog has closed already, its signal has passed and waiting for it would never end.
  if (dialog->isOpen()) co_await qCoro(dialog.get(), &KitOverlayDialog::closed);
  co_return dialog->chosen();
}
