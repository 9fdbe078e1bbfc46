#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "domain/payment/terminal_operation.h"
#include "hardware/terminal/terminal_source.h"

// One card-terminal operation: picks the provider from the payment device,
// runs its request and answers one result. Failures never leave send() as
// exceptions; they come back as error results. The caller keeps the object
// while send() runs so that another task can call disconnection().
class Terminal : public TerminalOperation {
 public:
  Terminal(TerminalData data, std::shared_ptr<const TerminalProviders> providers);

  // The payment flow's card terminals: each request made on `providers`.
  static TerminalOperations operations(std::shared_ptr<const TerminalProviders> providers);

  QCoro::Task<TerminalResult> send() override;
  QCoro::Task<bool> disconnection() override;

  // The device id recorded in stored payment data: the addTip block's, else
  // the auth block's, else the sale block's. Throws std::runtime_error "paymentData
  // deviceid is empty" when that block has no id, and the decoder's error
  // when the text is not JSON.
  static QString getDeviceIdByPaymentData(const QString& paymentData);

  TerminalData data;

 private:
  QCoro::Task<TerminalResult> dispatch(AppTerminalTypeProvider provider);
  QCoro::Task<TerminalResult> runSource(AppTerminalTypeProvider provider);

  std::shared_ptr<const TerminalProviders> providers_;
  std::unique_ptr<TerminalSource> source_;
};
