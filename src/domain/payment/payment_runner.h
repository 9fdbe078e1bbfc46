#pragma once

#include <coroutine>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_payment_device.h"
#include "domain/payment/payment_failure.h"
#include "domain/payment/terminal_bloc.h"
#include "domain/payment/terminal_payment_info.h"

// One payment to run: the request, the device it goes to, and whether a
// payment the customer display would take is taken on this terminal.
struct PaymentRun {
  TerminalPaymentInfo payment;
  std::optional<SPaymentDevice> device;
  bool isPayHere = false;
};

// How a run ended: the order as the payment stored it, or why nothing was
// stored.
struct PaymentOutcome {
  std::optional<AOrder> order;
  // The stored payment row's id; empty for a failure.
  QString paymentId;
  std::optional<PaymentFailure> failure;
  // The paired customer display took the payment, or reported its failure.
  bool onCustomerDisplay = false;

  bool stored() const { return !failure; }
};

// The way every screen takes a payment: run a request, await the stored
// order or the failure. A run in progress may need the operator on the
// way (a confirmation, a closed batch's warning, the customer display's
// wait); the screen answers those on the payment flow it shows.
class PaymentRunner {
 public:
  virtual ~PaymentRunner() = default;
  // One run at a time: a run started while another waits fails at once.
  virtual QCoro::Task<PaymentOutcome> run(PaymentRun request) = 0;
  // Ends the awaited run as cancelled, for a screen that has gone; the
  // payment flow itself is not stopped.
  virtual void abandon() = 0;
};

// The fields of `request` as the event `Event` of the terminal payment flow,
// on `device`; the event's own flags as they start.
template <typename Event>
Event terminalEventFor(const TerminalPaymentInfo& request, const std::optional<SPaymentDevice>& device) {
  Event e;
  static_cast<TerminalPaymentRequest&>(e) = request.request(device);
  return e;
}
// A tip change: for a payment not stored yet, the placeholders the flow
// expects.
TerminalTips terminalTipsFor(const TerminalPaymentInfo& request, const std::optional<SPaymentDevice>& device);
// The event that runs `run`, the request's markers tested in a fixed order.
TerminalEvent terminalPaymentEvent(const PaymentRun& run);

// The runner over the device's terminal payment flow. Lives as long as the
// screen that runs through it; the flow outlives both.
class TerminalPaymentRunner : public PaymentRunner {
 public:
  explicit TerminalPaymentRunner(std::shared_ptr<TerminalBloc> bloc);
  ~TerminalPaymentRunner() override;

  QCoro::Task<PaymentOutcome> run(PaymentRun request) override;
  void abandon() override;

  // The outcome the flow's state ends a run in; none while it goes on.
  static std::optional<PaymentOutcome> outcomeOf(const TerminalState& state);

 private:
  struct Pending;
  struct Wait;

  std::shared_ptr<TerminalBloc> bloc_;
  std::shared_ptr<Pending> pending_;
};
