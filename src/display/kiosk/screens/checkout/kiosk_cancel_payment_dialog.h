#pragma once

#include <QtQml/qqmlregistration.h>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The question over the kiosk's wait view: cancel the order being paid on
// the card device? Return closes it; Submit asks the terminal to stop,
// showing progress meanwhile. Lives while it is raised; the checkout screen
// that raised it closes it when the payment ends first.
class KioskCancelPaymentDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the kiosk's wait view")
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  explicit KioskCancelPaymentDialog(std::function<void()> submit, QObject* parent = nullptr)
      : KitOverlayDialog(parent), submit_(std::move(submit)) {}

  QUrl source() const override;
  void dismiss() override { close(); }

  bool busy() const { return busy_; }
  void setBusy(bool busy);

  Q_INVOKABLE void submit();

 signals:
  void busyChanged();

 private:
  std::function<void()> submit_;
  bool busy_ = false;
};
