/*
 * Turns a tap into its final request in one step: payments are built by PaymentRequests and go
 * through hand to the terminal, adjust and refund push route arguments on the navigator, and close
 * compares the money received with the order total. Each action reads just the Context members it
 * needs, so a caller that makes one kind of tap may fill in those alone. Nothing is kept between
 * taps; the cash tap is the one that can wait, for the change notice, before it reaches the
 * terminal.
 */
#include "display/checkout/order_checkout_interface.h"

#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"

#include <cmath>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_screen_ports.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/payment/payment_requests.h"
#include "domain/payment/terminal_payment_info.h"

OrderCheckoutInterface::OrderCheckoutInterface(Context context) : context_(std::move(context)) {}

OrderCheckoutInterface OrderCheckoutInterface::ofEngine(std::shared_ptr<Engine> engine,
                                                        const NewOrderCheckoutState& state, Context context) {
  // The payment types held by `state` replace whatever the caller put into `context`. They are
  // copied here once, so an interface made earlier does not follow later states.
  context.cashId = state.cashId;
  context.slipId = state.slipId;
  // The callback holds the shared pointer, so the engine lives at least as long as this interface
  // and its copies.
  context.close = [engine = std::move(engine)] { engine->add(CloseEvent{}); };
  return OrderCheckoutInterface(std::move(context));
}

void OrderCheckoutInterface::hand(const TerminalPaymentInfo& request, bool isPayHere) {
  context_.terminal->handle(request, isPayHere);
}

// The payment is booked under the sales point's card type. `isPayHere` is not part of the request;
// it goes to the terminal beside it.
void OrderCheckoutInterface::onCardTap(const AOrder& order, double amount, double dueAmount,
                                       const CardTap& options) {
  PaymentRequests::For target{order, options.splitCheck, options.navigateTo};
  hand(PaymentRequests::card(std::move(target), context_.slipId, amount, dueAmount), options.isPayHere);
}

// The order and split check are taken by value because the coroutine can pause at the notice after
// the caller's own objects are gone. The interface itself is not copied: `context_` is read again
// after the pause, so it must live until the task completes.
QCoro::Task<> OrderCheckoutInterface::onCashTap(AOrder order, std::optional<SplitCheck> splitCheck, double tendered,
                                                double dueAmount, double cashTotal, NavigateTo navigateTo,
                                                std::optional<double> part) {
  PaymentRequests::Cash cash;
  cash.typeId = context_.cashId;
  cash.tendered = tendered;
  cash.due = dueAmount;
  cash.totalCashSum = cashTotal;
  cash.part = part;
  // However the notice closes, the guest has handed the cash over. A page
  // without dialogs leaves the change to what follows.
  const bool notice = context_.edition.checkout.changeNotice && context_.dialogs;
  // Tells the later steps whether this page takes care of the notice. It is set by the edition and
  // the dialogs alone, so it is true even when there turns out to be no change.
  cash.changeShown = notice;
  const TerminalPaymentInfo request =
      PaymentRequests::cash({std::move(order), std::move(splitCheck), navigateTo}, cash);
  // The change is read back from the built request rather than worked out here, so the notice and
  // the payment name the same amount. A request without one counts as no change.
  const double change = request.changeAmount.value_or(0);
  if (change > 0 && notice) {
    const AppLocalizations& l10n = AppLocalizations::instance();
    const QString content =
        l10n.text(u"orderOrderCheckoutScreenYouChange") + QLatin1Char(' ') + context_.formatPrice(change);
    co_await context_.dialogs->showNotice(l10n.text(u"orderOrderCheckoutScreenAmountChange"), content);
  }
  // Reached on both paths, after the notice was closed or straight away when none was due.
  hand(request, false);
}

// A void goes through the terminal flow like a payment, with the sales point's cash type passed
// along as the payment type choice.
void OrderCheckoutInterface::onVoidTap(const AOrder& order, NavigateTo navigateTo, const TOrderPriceType& payment,
                                       std::optional<QString> note, std::optional<SplitCheck> splitCheck) {
  PaymentRequests::For target{order, std::move(splitCheck), navigateTo};
  hand(PaymentRequests::voidPayment(std::move(target), payment, PaymentTypeChoice{context_.cashId},
                                    std::move(note)),
       false);
}

void OrderCheckoutInterface::onAdjustTap(const AOrder& order, NavigateTo navigateTo, const TOrderPriceType& payment) {
  OrderTipsRouteArgs args;
  args.order = CheckoutOrderJson::write(order);
  // A payment that has no id yet goes on as an empty text.
  args.tOrderPriceTypeId = payment.id.value_or(QString());
  args.isAdjust = true;
  args.navigateTo = navigateTo;
  context_.navigator->push(std::move(args));
}

void OrderCheckoutInterface::onRefundTap(const AOrder& order, NavigateTo navigateTo,
                                         const std::optional<SplitCheck>& splitCheck, const TOrderPriceType& payment,
                                         double amount) {
  OrderRefundRouteArgs args;
  args.sum = amount;
  args.tOrderPriceType = payment.toJson();
  // Without the check for an empty `slipId`, a payment with an empty type would pass for a card
  // payment at a sales point that has no card type.
  args.isCard = !context_.slipId.isEmpty() && payment.pricetypeid == context_.slipId;
  args.order = CheckoutOrderJson::write(order);
  args.navigateTo = navigateTo;
  if (splitCheck) {
    // The route gets just the guest's name and the split type; with no split check the field keeps
    // its default.
    args.splitGuestModel =
        Json{{"name", splitCheck->name.toStdString()}, {"splitType", splitCheck->splitType.toStdString()}};
  }
  context_.navigator->push(std::move(args));
}

// Closes the order or tells what is missing. With sales of 60 and 40 and a void stored as 40 or
// -40, `paid` is 60; against a total of 100 the alert shows 40 remaining.
void OrderCheckoutInterface::onCloseTap(const AOrder& order) {
  // What the payments put towards the order: `sum_client` also holds the
  // change handed back, so it would close an order that is not paid. A void
  // or refund takes its amount back whichever sign it was stored with.
  double paid = 0;
  for (const TOrderPriceType& row : order.tOrderPriceTypes) {
    const double sum = row.sum.value_or(0);
    // A row without an operation type counts as a sale; every type other than sale is subtracted.
    const bool sale = !row.operation_type || *row.operation_type == PriceTypeOperation::sale;
    paid += sale ? sum : -std::abs(sum);
  }
  const double total = order.dOrder.totalsum;
  // Sums of doubles drift: 0.7 + 0.1 gives slightly less than 0.8, so the raw sum is not what is
  // compared. An overpaid order closes as well.
  if (DecimalExtension::correct(paid) >= total) {
    context_.close();
    return;
  }
  context_.dialogs->showAlert(QStringLiteral("Invoice not paid, last invoice ") +
                              DecimalExtension::correctWithMark(total) + QStringLiteral(", paid ") +
                              DecimalExtension::correctWithMark(paid) + QStringLiteral(", remaining to pay ") +
                              DecimalExtension::correctWithMark(total - paid));
}

void OrderCheckoutInterface::onOtherPaymentTap(const AOrder& order, const QString& paymentTypeId, double amount,
                                               double dueAmount, const std::optional<SplitCheck>& splitCheck,
                                               NavigateTo navigateTo) {
  hand(PaymentRequests::other({order, splitCheck, navigateTo}, paymentTypeId, amount, dueAmount), false);
}

// Static, so a layout can ask for it from the state alone, without a Context.
CheckoutShown::Subtotal OrderCheckoutInterface::getSubtotal(const NewOrderCheckoutState& state) {
  return CheckoutShown::getSubtotal(state);
}

std::vector<CheckoutShown::ShownPayment> OrderCheckoutInterface::tOrderPriceTypesToShow(
    const NewOrderCheckoutState& state) {
  return CheckoutShown::tOrderPriceTypesToShow(state);
}
