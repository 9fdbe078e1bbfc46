// The kiosk's checkout: the customer's selection priced on the terminal,
// with no server call, and the tip chosen on the tips screen.
#include "core/errors/exception_utils.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "display/kiosk/kiosk_logging.h"
#include "domain/order/order_math.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/order_use_cases.h"

namespace {

// A selected line as the checkout prices it: a fresh line of the kiosk's
// first seat that keeps what the customer chose and drops every mark of the
// session (selection, shown modifiers, discounts, audit rows).
TOrder kioskCheckoutLine(const TOrder& line) {
  TOrder copy;
  copy.name = line.name;
  copy.itemid = line.itemid;
  copy.quantity = line.quantity;
  copy.price = line.price;
  copy.isOriginalPrice = line.isOriginalPrice;
  copy.priceAmount = line.priceAmount;
  copy.sum = line.sum;
  copy.servicepercent = line.servicepercent;
  copy.servicesum = line.servicesum;
  copy.discountpercent = line.discountpercent;
  copy.discountsum = line.discountsum;
  copy.print_priority = line.print_priority;
  copy.id = line.id;
  copy.idlink = line.idlink;
  copy.parentItemId = line.parentItemId;
  copy.printerid = line.printerid;
  copy.note = line.note;
  copy.dt = line.dt;
  copy.t_order_tax = line.t_order_tax;
  copy.picture = line.picture;
  copy.label = QStringLiteral("1");
  copy.unit_quantity = 1;
  copy.salesum = line.salesum * line.quantity;
  return copy;
}

}  // namespace

std::vector<TOrder> KioskMenuSelectedBloc::checkoutLines(const std::vector<TOrder>& selected) {
  std::vector<TOrder> lines;
  lines.reserve(selected.size());
  for (const TOrder& line : selected) {
    TOrder copy = kioskCheckoutLine(line);
    for (const TOrder& modifier : line.modifiers) {
      // A modifier taken off in the card stays in the line with nothing of
      // it: it is not sold.
      if (modifier.quantity <= 0 || modifier.unit_quantity <= 0) continue;
      TOrder chosen = kioskCheckoutLine(modifier);
      chosen.parentid = line.id;
      chosen.modifierId = modifier.modifierId ? modifier.modifierId : std::optional<QString>(modifier.id);
      chosen.unit_quantity = modifier.unit_quantity;
      chosen.isgroup = modifier.isgroup;
      chosen.printerid = line.printerid;
      chosen.salesum = modifier.salesum * line.quantity;
      copy.modifiers.push_back(std::move(chosen));
    }
    lines.push_back(std::move(copy));
  }
  return lines;
}

double KioskMenuSelectedBloc::tipOf(std::optional<double> tip, bool isAmount, double subtotal) {
  const double given = tip.value_or(0);
  return isAmount ? given : given / 100 * subtotal;
}

QCoro::Task<> KioskMenuSelectedBloc::onOrderSubmitted(const KioskOrderSubmittedEvent& event, Emit& out) {
  if (event.type != OrderSubmitType::checkout) {
    // Paying here or at the counter is handled by the payment road, built
    // on this machine apart; until it is, a payment choice changes nothing.
    qCDebug(lcDisplayKiosk) << "no payment road yet for the kiosk";
    co_return;
  }
  std::exception_ptr error;
  try {
    if (event.showProgress) out(KioskMenuInProgressState{});
    if (tips.empty()) tips = co_await s_.getLocalTips->handle();
    if (!out.isActive()) co_return;
    isOrderOpen = false;
    tOrders = event.tOrders;
    order = event.order;
    const std::vector<SItem> recommended =
        co_await recommendationsOf(QStringLiteral("0"), QStringLiteral("0"));
    if (!out.isActive()) co_return;
    co_await priceCheckout(event, recommended, out);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("KioskMenuSelectedBloc"),
                                      QStringLiteral("onOrderSubmitted -> try catch"));
  out(KioskMenuFailureState{ExceptionUtils::describe(error)});
}

QCoro::Task<> KioskMenuSelectedBloc::priceCheckout(const KioskOrderSubmittedEvent& event,
                                                   std::vector<SItem> recommended, Emit& out) {
  std::vector<TOrder> lines = checkoutLines(tOrders);
  DOrder header = DOrder::empty();
  header.id = s_.newId();
  header.idautomated_point = s_.preference(QStringLiteral("apid")).value_or(QStringLiteral("0"));
  header.changeid = s_.preference(QStringLiteral("changeid")).value_or(QStringLiteral("1"));
  header.wpid = s_.preference(QStringLiteral("wpid")).value_or(QStringLiteral("0"));
  header.clientid = client ? client->id : QStringLiteral("1");
  header.discountid = QStringLiteral("0");
  header.employeeid = QStringLiteral("0");
  header.discountsum = 0;
  header.servicesum = 0;
  header.subtotal = 0;
  header.totalsum = 0;
  header.idlink.clear();
  header.objectid.clear();
  // The note the customer typed; the dining option and the contacts join it
  // only in the copy a payment sends.
  header.note = orderNote;
  header.order_type = DOrderType::kiosk;
  bool ok = false;
  const double service = (co_await s_.getLocalOrderService->handle(header.id)).toDouble(&ok);
  header.servicepercent = ok ? service : 0;

  const CalculateOrderModel first =
      co_await s_.orderMath->calc(header, OrderMath::CalcArgs{.tOrders = &lines});
  tipAmount = tipOf(event.tip, event.isTipAmount.value_or(false), first.dOrder.subtotal);
  const CalculateOrderModel priced =
      co_await s_.orderMath->calc(header, OrderMath::CalcArgs{.tOrders = &lines, .tips = tipAmount});
  feesAmount = priced.paymentFeeSum;
  feesPercent = priced.paymentFeePercent;
  taxesAndFeesId = priced.dOrder.taxesandfeesid.value_or(QString());
  feesName = priced.feeSumTitle;

  AOrder checkout;
  checkout.dOrder = priced.dOrder;
  checkout.tOrders = lines;
  order = checkout;
  KioskCheckoutScreenReadyState ready;
  ready.order = checkout;
  ready.tips = tips;
  ready.taxAmount = priced.taxSum;
  ready.serviceAmount = priced.lineFeesSum;
  ready.feesAmount = feesAmount;
  ready.feesName = feesName;
  ready.recommendedItems = std::move(recommended);
  ready.allItems = allItems ? allItems : std::make_shared<const std::vector<SItem>>();
  out(std::move(ready));
}

QCoro::Task<> KioskMenuSelectedBloc::onTipSelected(const KioskTipSelected& event, Emit&) {
  tipId = event.tipId;  // a typed tip has none
  KioskOrderSubmittedEvent checkout;
  checkout.tOrders = tOrders;
  checkout.type = OrderSubmitType::checkout;
  checkout.order = event.order;
  checkout.tip = std::max(0.0, event.tip);
  checkout.isTipAmount = event.isTipAmount;
  checkout.showProgress = false;
  post(std::move(checkout));
  co_return;
}
