/*
 * Turns one awaited call into one run of the terminal payment flow. The request becomes an event,
 * the flow is reset and watched, and the first state that ends a run becomes the outcome the
 * caller receives. Pending is shared by the runner and the waiting coroutine, so the result
 * survives even if the runner goes first.
 */
#include "domain/payment/payment_runner.h"

#include <utility>

namespace {

using S = TerminalBlocStatus;

PaymentOutcome failedWith(PaymentFailureKind kind, QString message = {}, std::optional<QString> detail = {}) {
  PaymentOutcome outcome;
  outcome.failure = PaymentFailure{kind, std::move(message), std::move(detail)};
  return outcome;
}

}  // namespace

TerminalTips terminalTipsFor(const TerminalPaymentInfo& request, const std::optional<SPaymentDevice>& device) {
  TerminalTips e = terminalEventFor<TerminalTips>(request, device);
  // A tip change on a payment without an id or data goes out with "0" and "{}"; values that are
  // present stay as they are.
  if (e.paymentId.isEmpty()) e.paymentId = QStringLiteral("0");
  if (e.paymentData.value_or(QString()).isEmpty()) e.paymentData = QStringLiteral("{}");
  return e;
}

TerminalEvent terminalPaymentEvent(const PaymentRun& run) {
  const TerminalPaymentInfo& r = run.payment;
  // The reversals are tested before cash: a refund of a cash payment has both isRefund and isCash
  // set and must not run as a new cash sale. A tip needs both its amount and its id, otherwise the
  // request falls through to cash or card.
  if (r.isRefund) return terminalEventFor<TerminalRefund>(r, run.device);
  if (r.isPartRefund) return terminalEventFor<TerminalPartRefund>(r, run.device);
  if (r.isVoid) return terminalEventFor<TerminalVoid>(r, run.device);
  if (r.tipAmount && r.tipId) return terminalTipsFor(r, run.device);
  if (r.isCash) return terminalEventFor<TerminalPaymentCash>(r, run.device);
  TerminalPaymentCard card = terminalEventFor<TerminalPaymentCard>(r, run.device);
  card.isPayHere = run.isPayHere;
  return card;
}

// The run being awaited: ended once, by the flow's state or by abandon().
struct TerminalPaymentRunner::Pending {
  Subscription watching;
  std::optional<PaymentOutcome> outcome;
  std::coroutine_handle<> waiter;

  void end(PaymentOutcome ended) {
    // The first ending wins, so a late state cannot replace a cancellation. The outcome is set
    // before the waiter resumes because await_resume reads it, and the handle is cleared first so
    // that it is resumed only once.
    if (outcome) return;
    outcome = std::move(ended);
    watching.cancel();
    if (std::coroutine_handle<> waiting = std::exchange(waiter, {})) waiting.resume();
  }
};

struct TerminalPaymentRunner::Wait {
  std::shared_ptr<Pending> pending;
  // The flow may already have ended the run while the event was being added; then nothing
  // suspends.
  bool await_ready() const noexcept { return pending->outcome.has_value(); }
  void await_suspend(std::coroutine_handle<> handle) { pending->waiter = handle; }
  PaymentOutcome await_resume() const { return *pending->outcome; }
};

TerminalPaymentRunner::TerminalPaymentRunner(std::shared_ptr<TerminalBloc> bloc) : bloc_(std::move(bloc)) {}

TerminalPaymentRunner::~TerminalPaymentRunner() { abandon(); }

std::optional<PaymentOutcome> TerminalPaymentRunner::outcomeOf(const TerminalState& state) {
  switch (state.status) {
    case S::completed:
    case S::customerScreenPayCompleted: {
      PaymentOutcome outcome;
      outcome.order = state.order;
      outcome.paymentId = state.paymendId;
      outcome.onCustomerDisplay = state.status == S::customerScreenPayCompleted;
      return outcome;
    }
    case S::cancel:
      return failedWith(PaymentFailureKind::cancelled);
    case S::failed:
      return failedWith(state.failure.value_or(PaymentFailureKind::error), state.error.value_or(QString()),
                        state.errorMessage);
    case S::customerScreenPaymentFailed: {
      PaymentOutcome outcome = failedWith(PaymentFailureKind::declined);
      outcome.onCustomerDisplay = true;
      return outcome;
    }
    // The success status is no ending: the flow shows it for an approval, before the order is
    // stored and completed follows.
    default:
      return std::nullopt;
  }
}

QCoro::Task<PaymentOutcome> TerminalPaymentRunner::run(PaymentRun request) {
  if (pending_ && !pending_->outcome) {
    co_return failedWith(PaymentFailureKind::error, QStringLiteral("A payment is running already"));
  }
  std::shared_ptr<Pending> pending = std::make_shared<Pending>();
  pending_ = pending;
  std::shared_ptr<TerminalBloc> bloc = bloc_;
  // The flow starts afresh before it is watched: every state seen after
  // belongs to this run.
  bloc->add(TerminalInit{});
  // Pending owns the subscription, so a strong pointer in its callback would form a cycle and
  // neither would be freed.
  std::weak_ptr<Pending> watched = pending;
  pending->watching = bloc->onState([watched](const TerminalState& state) {
    std::shared_ptr<Pending> held = watched.lock();
    if (!held) return;
    if (std::optional<PaymentOutcome> ended = outcomeOf(state)) held->end(std::move(*ended));
  });
  bloc->add(terminalPaymentEvent(request));
  co_return co_await Wait{pending};
}

void TerminalPaymentRunner::abandon() {
  if (pending_) pending_->end(failedWith(PaymentFailureKind::cancelled));
}
