#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QString>

#include <functional>

#include "hardware/terminal/provider_dialogs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The QR code that the customer scans with the bank's app, with the amount
// to pay. Cancel stops the payment's polling and closes the dialog at once.
// Lives while it is raised: one per QR payment, held by the dialog host
// until it closes.
class TerminalQrDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by a QR payment of a card terminal")
  // The code as an image address that an Image takes.
  Q_PROPERTY(QString qrSource READ qrSource CONSTANT)
  // The amount with the currency mark.
  Q_PROPERTY(QString amountText READ amountText CONSTANT)

 public:
  TerminalQrDialog(const QByteArray& png, double amount, std::function<void()> cancel,
                   QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { cancel(); }

  QString qrSource() const { return qrSource_; }
  QString amountText() const { return amountText_; }

  Q_INVOKABLE void cancel();

 private:
  QString qrSource_;
  QString amountText_;
  std::function<void()> cancel_;
};

// Shows a QR payment over the application window and runs its status
// check to the end: the dialog closes when the check ends, however it
// ends, unless Cancel closed it before.
// Lives as long as the application: the shell registers one for the card
// terminals' providers.
class OverlayQrPaymentDialog : public QrPaymentDialog {
 public:
  explicit OverlayQrPaymentDialog(KitDialogHostLookup host) : host_(std::move(host)) {}

  // Throws when there is no window to show the code in. Completes when the
  // status check has ended: after a Cancel that is at the end of the poll
  // or pause under way, so that no poll outlives the payment it belongs to.
  QCoro::Task<> show(PrintImage qr, std::function<QCoro::Task<>()> status, std::function<void()> cancel,
                     const TerminalData& data) override;

 private:
  KitDialogHostLookup host_;
};
