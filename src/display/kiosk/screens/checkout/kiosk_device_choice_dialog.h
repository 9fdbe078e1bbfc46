#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_payment_device.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The customer's choice among two or more card devices, for the summary and
// the tips page alike. A guest cannot wave it away: it closes only with a
// device chosen, or when the window goes away under it.
class KioskDeviceChoiceDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the kiosk's card payment")
  Q_PROPERTY(QStringList labels READ labels CONSTANT)

 public:
  explicit KioskDeviceChoiceDialog(std::vector<SPaymentDevice> devices, QObject* parent = nullptr)
      : KitOverlayDialog(parent), devices_(std::move(devices)) {}

  QUrl source() const override;
  void dismiss() override { close(); }

  QStringList labels() const;
  const std::optional<SPaymentDevice>& chosen() const { return chosen_; }

  Q_INVOKABLE void choose(int index);

  // Raises the choice and completes with the device once it has closed;
  // none without a window for it or when the window went away.
  static QCoro::Task<std::optional<SPaymentDevice>> ask(KitDialogHostLookup host,
                                                        std::vector<SPaymentDevice> devices);

 private:
  std::vector<SPaymentDevice> devices_;
  std::optional<SPaymentDevice> chosen_;
};
