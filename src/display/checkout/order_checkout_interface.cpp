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
#include "domain/payment/terminal_payment_info.h"

namespace {

// A comparison that is not a number counts as "something is left to pay".
bool covers(double dueAmount, double amount) {
  const double left = dueAmount - amount;
  return !std::isnan(left) && left <= 0;
}

}  // namespace

OrderCheckoutInterface::OrderCheckoutInterface(Context context) : context_(std::move(context)) {}

OrderCheckoutInterface OrderCheckoutInterface::ofEngine(std::shared_ptr<Engine> engine,
                                                        const NewOrderCheckoutState& state, Context context) {
  context.cashId = state.cashId;
  context.slipId = state.slipId;
  context.close = [engine = std::move(engine)] { engine->add(CloseEvent{}); };
  return OrderCheckoutInterface(std::move(context));
}

void OrderCheckoutInterface::hand(const TerminalPaymentInfo& request, bool isPayHere) {
  context_.terminal->handle(request, isPayHere);
}

void OrderCheckoutInterface::onCardTap(const AOrder& order, double amount, double dueAmount,
                                       const CardTap& options) {
  TerminalPaymentInfo request;
  request.isFullyPaid = covers(dueAmount, amount);
  request.pricetypeid = orZero(context_.slipId);
  request.amount = DecimalExtension::correct(amount);
  request.aOrderReference = order;
  request.navigateTo = options.navigateTo;
  request.splitCheck = options.splitCheck;
  hand(request, options.isPayHere);
}

QCoro::Task<> OrderCheckoutInterface::onCashTap(AOrder order, std::optional<SplitCheck> splitCheck, double tendered,
                                                double dueAmount, double cashTotal, NavigateTo navigateTo) {
  const double rounded = DecimalExtension::correct(tendered);
  const double reference = splitCheck ? splitCheck->cashTotal : dueAmount;
  const double change = rounded - reference > 0 ? DecimalExtension::correct(rounded - reference) : 0;
  TerminalPaymentInfo request;
  request.pricetypeid = orZero(context_.cashId);
  request.amount = DecimalExtension::correct(rounded - change);
  request.aOrderReference = std::move(order);
  request.paymentId = QStringLiteral("0");
  request.changeAmount = change;
  request.totalCashSum = cashTotal;
  request.navigateTo = navigateTo;
  request.splitCheck = std::move(splitCheck);
  request.isCash = true;
  if (change > 0 && context_.edition.checkout.changeNotice) {
    const AppLocalizations& l10n = AppLocalizations::instance();
    const QString content =
        l10n.text(u"orderOrderCheckoutScreenYouChange") + QLatin1Char(' ') + context_.formatPrice(change);
    // However the notice closes, the guest has handed the cash over.
    co_await context_.dialogs->showNotice(l10n.text(u"orderOrderCheckoutScreenAmountChange"), content);
    request.isFullyPaid = true;
  } else {
    request.isFullyPaid = covers(dueAmount, tendered);
  }
  hand(request, false);
}

void OrderCheckoutInterface::onVoidTap(const AOrder& order, NavigateTo navigateTo, const TOrderPriceType& payment,
                                       std::optional<QString> note, std::optional<SplitCheck> splitCheck) {
  TerminalPaymentInfo request;
  request.pricetypeid = payment.pricetypeid.value_or(QString());
  request.amount = payment.sum.value_or(0);
  request.aOrderReference = order;
  request.paymentId = payment.id;
  request.paymentData = payment.payment_data;
  request.changeAmount = 0;
  request.note = std::move(note);
  request.navigateTo = navigateTo;
  request.splitCheck = std::move(splitCheck);
  request.isCash = !context_.cashId.isEmpty() && payment.pricetypeid == context_.cashId;
  request.isVoid = true;
  request.withTips = true;
  request.reopenOrder = true;
  request.isFullyPaid = true;
  hand(request, false);
}

void OrderCheckoutInterface::onAdjustTap(const AOrder& order, NavigateTo navigateTo, const TOrderPriceType& payment) {
  OrderTipsRouteArgs args;
  args.order = CheckoutOrderJson::write(order);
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
  args.isCard = !context_.slipId.isEmpty() && payment.pricetypeid == context_.slipId;
  args.order = CheckoutOrderJson::write(order);
  args.navigateTo = navigateTo;
  if (splitCheck) {
    args.splitGuestModel =
        Json{{"name", splitCheck->name.toStdString()}, {"splitType", splitCheck->splitType.toStdString()}};
  }
  context_.navigator->push(std::move(args));
}

void OrderCheckoutInterface::onCloseTap(const AOrder& order) {
  // What the payments put towards the order: `sum_client` also holds the
  // change handed back, so it would close an order that is not paid. A void
  // or refund takes its amount back whichever sign it was stored with.
  double paid = 0;
  for (const TOrderPriceType& row : order.tOrderPriceTypes) {
    const double sum = row.sum.value_or(0);
    const bool sale = !row.operation_type || *row.operation_type == PriceTypeOperation::sale;
    paid += sale ? sum : -std::abs(sum);
  }
  const double total = order.dOrder.totalsum;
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
  TerminalPaymentInfo request;
  request.pricetypeid = paymentTypeId;
  request.amount = DecimalExtension::correct(amount);
  request.aOrderReference = order;
  request.paymentId = QStringLiteral("0");
  request.navigateTo = navigateTo;
  request.splitCheck = splitCheck;
  request.isFullyPaid = covers(dueAmount, request.amount);
  hand(request, false);
}

CheckoutShown::Subtotal OrderCheckoutInterface::getSubtotal(const NewOrderCheckoutState& state) {
  return CheckoutShown::getSubtotal(state);
}

std::vector<CheckoutShown::ShownPayment> OrderCheckoutInterface::tOrderPriceTypesToShow(
    const NewOrderCheckoutState& state) {
  return CheckoutShown::tOrderPriceTypesToShow(state);
}
