/*
 * Turns checkout engine states into what the receipt page shows, and turns the page's buttons into
 * navigation and service calls. The constructor asks the engine to load the order, and refresh
 * then feeds each state it reads to the progress tracker and keeps a copy in shown_ while that
 * state holds an order. The texts, the print request and the next payment's amounts are computed
 * from that copy through DravonReceiptRules. The price panel works on the same engine. Leaving the
 * page has to release the order in the engine exactly once, or leave it to the split screen, and
 * handedOver_ records that this is settled.
 */
#include "display/checkout/dravon/dravon_receipt_controller.h"

#include <QPointer>

#include <utility>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_logging.h"
#include "display/checkout/dravon/dravon_checkout_routes.h"
#include "display/checkout/dravon/dravon_receipt_send_dialog.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/order_list_routes.h"
#include "domain/navigation/order_routes.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/table_service_routes.h"
#include "domain/navigation/work_routes.h"

namespace {

// The receipt controller sends the load event itself, so the panel is told that the load is
// already requested. It is also told not to follow effects, which this controller tracks on its
// own.
DravonPayController::Args dravonPanelArgs(const DravonReceiptController::Args& args) {
  DravonPayController::Args panel;
  panel.orderId = args.order.dOrder.id;
  panel.navigateTo = args.navigateTo;
  panel.loadRequested = true;
  panel.followsEffects = false;
  return panel;
}

QString dravonReceiptText(QStringView key) {
  return AppLocalizations::instance().text(key);
}

OrderRouteArgs dravonNewOrderRoute() {
  OrderRouteArgs route;
  route.navigateTo = NavigateTo::order;
  return route;
}

}  // namespace

// args_ and services_ are declared before panel_, so both are filled by the time the panel is
// built from them. The parameters are already moved from at that point, which is why the panel
// reads the members. Moving panel_ above them in the class would break this.
DravonReceiptController::DravonReceiptController(
    std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine, Args args, Services services,
    QObject* parent)
    : BlocController(*engine, parent),
      engine_(engine),
      args_(std::move(args)),
      services_(std::move(services)),
      panel_(engine, dravonPanelArgs(args_), services_.pay),
      effects_({nullptr, [] {}, [](const NewOrderCheckoutState&) { return true; },
                [](const NewOrderCheckoutState&) {}}) {
  // Read once, while the page opens: the property is constant, so later changes of the stack do
  // not reach it. Without a stack source the button stays shown.
  if (services_.stackNames) backShown_ = DravonReceiptRules::backShown(services_.stackNames());
  effects_.open(live());
  engine_->add(LoadEvent{args_.order.dOrder.id, true, false, false});
  if (services_.loadReceiptOptions) services_.loadReceiptOptions(args_.order);
  // Takes over the engine's present state at once instead of waiting for its next change.
  refresh();
}

DravonReceiptController::~DravonReceiptController() {
  *alive_ = false;
  // Covers the ways out that do not release the order themselves, such as back and payLater. After
  // done or nextPayment the flag is set and nothing is sent.
  if (!handedOver_) engine_->add(DisposeEvent{});
}

DravonPayController::Status DravonReceiptController::status() const {
  // Ready needs all three: no progress running, a copied state with an order, and a builder that
  // reached loaded.
  if (effects_.loading() || !shown_.aOrderReference || shown_.builder != NewOrderCheckoutBuilder::loaded)
    return DravonPayController::Status::Loading;
  return DravonPayController::Status::Ready;
}

void DravonReceiptController::refresh() {
  const NewOrderCheckoutState& state = live();
  effects_.take(state.listener.value_or(NewOrderCheckoutListener::none), state);
  // A state without an order, as may follow a dispose, does not replace the copy, so the page
  // keeps its amounts while it closes. The signal below is still sent, because the loading status
  // can change without a new copy.
  if (state.aOrderReference) shown_ = state;
  emit shownChanged();
}

QString DravonReceiptController::money(double amount) const {
  return services_.pay.formatPrice ? services_.pay.formatPrice(amount)
                                   : DecimalExtension::correctWithMark(amount);
}

QString DravonReceiptController::changeText() const {
  const DravonReceiptRules::Amounts a = DravonReceiptRules::amounts(shown_);
  // A voided or refunded payment shows no change, whatever its rows say. Zero or negative change
  // gives an empty text as well.
  if (args_.isVoided || args_.isRefunded || !(a.change > 0)) return QString();
  return dravonReceiptText(u"dravonReceiptChange") + money(a.change);
}

QString DravonReceiptController::remainingText() const {
  const DravonReceiptRules::Amounts a = DravonReceiptRules::amounts(shown_);
  if (args_.isVoided || args_.isRefunded || !(a.remaining > 0)) return QString();
  return dravonReceiptText(u"dravonReceiptRemaining") + money(a.remaining);
}

bool DravonReceiptController::doneShown() const {
  return DravonReceiptRules::done(DravonReceiptRules::amounts(shown_), args_.isVoided, args_.isRefunded);
}

void DravonReceiptController::print() {
  if (!services_.print || !shown_.aOrderReference) return;
  ReceiptPaymentArgs receipt;
  receipt.orderId = shown_.aOrderReference->dOrder.id;
  if (!args_.splitLabel.isEmpty()) receipt.splitLabel = args_.splitLabel;
  // Without a payment row the order's receipt prints without one.
  receipt.payment = DravonReceiptRules::printedPayment(shown_);
  receipt.splitCheck = DravonReceiptRules::activeCheck(shown_);
  // The task carries its own copies of the function and the receipt, so printing does not depend
  // on this controller, which may be gone before it ends.
  auto print = services_.print;
  spawnGuarded([print, receipt]() -> QCoro::Task<> { co_await print(receipt); }, lcDisplayCheckout(),
               QStringLiteral("YorvReceiptScreen"), QStringLiteral("print"));
}

void DravonReceiptController::openSend(bool phone) {
  // Without a way to send, the form is not opened at all.
  if (!services_.pay.navigator || !services_.sendReceipt) return;
  DravonReceiptSendRouteArgs route;
  route.isPhone = phone;
  services_.pay.navigator->push(std::move(route));
}

void DravonReceiptController::done() {
  // Both engines let go of the order before any navigation, so the page opened next does not start
  // from the paid one.
  if (services_.disposeOrder) services_.disposeOrder();
  engine_->add(DisposeEvent{});
  handedOver_ = true;  // disposed already: the page's end sends nothing more
  Navigator* navigator = services_.pay.navigator;
  if (!navigator) return;
  switch (args_.navigateTo) {
    // The customer display is told first, then the pages above CustomerRoute are popped, which
    // keeps that page and what lies under it. The other listed targets replace the whole stack.
    case NavigateTo::customerScreen:
      if (services_.toCustomerScreen) {
        services_.toCustomerScreen({QStringLiteral("customer_screen_receipt_selected")},
                                   QStringLiteral("from_customer_screen"),
                                   Json{{"orderid", args_.order.dOrder.id.toStdString()}});
      }
      navigator->popUntilRouteWithName(QStringLiteral("CustomerRoute"));
      if (services_.checkOrderClosed) services_.checkOrderClosed(args_.order);
      return;
    case NavigateTo::tables:
      navigator->replaceAll(TablesRouteArgs{});
      return;
    case NavigateTo::transactions:
      navigator->replaceAll(TransactionsRouteArgs{});
      return;
    case NavigateTo::orderList: {
      OrderListRouteArgs list;
      list.isTableService = false;
      navigator->replaceAll(list);
      return;
    }
    // Any other target, NavigateTo::order among them, goes on to a fresh order below.
    default:
      break;
  }
  toNewOrder(*navigator);
}

void DravonReceiptController::toNewOrder(Navigator& navigator) {
  navigator.popUntilRoot();
  // The name is compared after the pop, so it is the root's. A root other than the order page gets
  // a new order page pushed on top.
  if (navigator.currentName() != QLatin1String(OrderRouteArgs::kRoute)) {
    navigator.push(dravonNewOrderRoute());
    return;
  }
  // The register at the root is the page that paid, kept under the payment
  // pages: the same route opened again is that page, which sends no first
  // load and would wait for one for good. The engine starts the fresh order
  // on it instead.
  if (services_.startQuickOrder) services_.startQuickOrder();
}

// Unlike done, this sends the checkout engine no dispose event: handedOver_ stays false, so the
// destructor sends it when the page goes. A root that is not the order page is just left showing.
void DravonReceiptController::payLater() {
  if (services_.disposeOrder) services_.disposeOrder();
  Navigator* navigator = services_.pay.navigator;
  if (!navigator) return;
  navigator->popUntilRoot();
  if (navigator->currentName() == QLatin1String(OrderRouteArgs::kRoute) && services_.startQuickOrder)
    services_.startQuickOrder();
}

void DravonReceiptController::nextPayment() {
  if (services_.disposeOrder) services_.disposeOrder();
  Navigator* navigator = services_.pay.navigator;
  if (!navigator) return;
  // Taken from the copied state before the page goes. An unsplit check with 40.00 due by card and
  // 38.50 in cash opens the split screen with fixedTotal 40.00 and fixedCashTotal 38.50.
  const DravonReceiptRules::NextAmounts next = DravonReceiptRules::nextPayment(shown_);
  DravonSplitRouteArgs split;
  split.orderId = args_.order.dOrder.id;
  split.navigateTo = args_.navigateTo;
  split.fixedTotal = next.card;
  split.fixedCashTotal = next.cash;
  // The split screen loads the order into the checkout engine itself.
  handedOver_ = true;
  // The flag has to be set before this pop: the pop can end this controller, and its destructor
  // would otherwise dispose the order the split screen is about to use.
  navigator->pop();
  navigator->push(split);
}

void DravonReceiptController::back() {
  if (services_.pay.navigator) services_.pay.navigator->pop();
}

void DravonReceiptController::help() {
  if (services_.pay.navigator) services_.pay.navigator->push(YorvHelpPage{});
}
