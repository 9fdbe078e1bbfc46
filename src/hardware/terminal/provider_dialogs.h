#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

#include "domain/payment/terminal_data.h"
#include "hardware/printer/print_image.h"

// What payment providers ask of the operator through the screens. The shell
// registers one of each; a provider without one goes on as if the operator
// could not be asked.

// The dialog that shows a payment's QR code over the application. It runs
// `status` when it opens and closes when that ends, however it ends; its
// cancel control runs `cancel` and closes it at once.
class QrPaymentDialog {
 public:
  virtual ~QrPaymentDialog() = default;
  virtual QCoro::Task<> show(PrintImage qr, std::function<QCoro::Task<>()> status, std::function<void()> cancel,
                             const TerminalData& data) = 0;
};

// Asks the operator whether the offered deposit is to be made. A screen
// that is gone answers false.
class InstantFundingDialog {
 public:
  virtual ~InstantFundingDialog() = default;
  // `accept` and `deny` are the texts of the two actions, deny the default;
  // dismissing counts as deny.
  virtual QCoro::Task<bool> ask(QString title, QString content, QString accept, QString deny) = 0;
};
