#include "app/screens/router_terminal_screen_shell.h"

#include <exception>
#include <stdexcept>

#include "app/screens/app_reciept_options_navigation.h"
#include "app/gui/interface_state.h"
#include "app/screens/reciept_options_order_blocs.h"
#include "domain/navigation/navigator.h"
#include "app/registry/register_print_services.h"
#include "app/registry/service_registry.h"
#include "app/router/app_dialogs.h"
#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/checkout_navigation.h"
#include "display/reciept_options/reciept_options_exit.h"
#include "display/terminal/terminal_print_copy_choices.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/rights/access_pin_utils.h"
#include "domain/settings/decrimal_digits_utils.h"
#include "hardware/printing/receipts/receipt_payment.h"

namespace {

using Exit = TerminalScreenExit::Kind;

const QString kClass = QStringLiteral("TerminalScreen");
const QString kTerminalRoute = QStringLiteral("TerminalRoute");

const AOrder& orderFor(const TerminalScreenExit& exit, const char* route) {
  if (!exit.order) throw std::runtime_error(std::string("No order to open ") + route + " with");
  return *exit.order;
}

}  // namespace

RouterTerminalScreenShell::Hooks RouterTerminalScreenShell::appHooks(
    std::function<void(std::shared_ptr<TerminalPrintCopyChoices>)> showPrintCopy) {
  Hooks hooks;
  hooks.reloadCheckout = [](QString orderId) { RecieptOptionsOrderBlocs::reloadCheckout(orderId); };
  hooks.noReceipt = [](NavigateTo navigateTo, AOrder order) {
    AppRecieptOptionsNavigation navigation(CheckoutOrderJson::write(order));
    onNoReceiptTap(navigation, navigateTo, order, InterfaceState::instance().edition(),
                   DecrimalDigitsUtils::instance().digitsOrDefault());
  };
  hooks.printCopy = [](AOrder order, bool customerCopy) -> QCoro::Task<> {
    ReceiptPaymentArgs args;
    args.orderId = order.dOrder.id;
    if (!order.tOrderPriceTypes.empty()) args.payment = order.tOrderPriceTypes.back();
    std::shared_ptr<ReceiptPayment> receipt = sl<ReceiptPaymentFactory>()->make(args);
    co_await receipt->handleMerchantCustomerCopy(customerCopy);
  };
  hooks.showPrintCopy = std::move(showPrintCopy);
  hooks.askAccess = [](RightRefs rights) -> QCoro::Task<bool> {
    co_return co_await AccessPinUtils::instance().showAccessToFeatureDialog(std::move(rights));
  };
  hooks.showFailure = [](QString text) {
    if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showMessage(QString(), text);
  };
  return hooks;
}

RouterTerminalScreenShell::RouterTerminalScreenShell(AppRouter& router, Hooks hooks)
    : router_(router), hooks_(std::move(hooks)) {}

void RouterTerminalScreenShell::leave() {
  if (router_.currentName() == kTerminalRoute) router_.pop();
}

void RouterTerminalScreenShell::reloadCheckout(QString orderId) {
  if (!hooks_.reloadCheckout) return;
  // Called from the terminal state machine's listener, which must not see
  // the checkout's failure.
  try {
    hooks_.reloadCheckout(std::move(orderId));
  } catch (...) {
    std::exception_ptr error = std::current_exception();
    spawnGuarded([error]() -> QCoro::Task<> { co_await ExceptionUtils::logRuntime(error, QString(), kClass,
                                                                                   QStringLiteral("reloadCheckout")); },
                 kClass, QStringLiteral("reloadCheckout"));
  }
}

void RouterTerminalScreenShell::go(TerminalScreenExit exit) {
  std::shared_ptr<RouterTerminalScreenShell> self = shared_from_this();
  spawnGuarded([self, exit]() { return self->finish(exit); }, kClass, QStringLiteral("navigate"));
}

QCoro::Task<> RouterTerminalScreenShell::finish(TerminalScreenExit exit) {
  if (exit.reloadFirst && exit.order) reloadCheckout(exit.order->dOrder.id);
  bool opened = false;
  std::exception_ptr error;
  try {
    opened = co_await navigate(exit);
  } catch (...) {
    error = std::current_exception();
  }
  if (opened) co_return;
  // The payment is stored whatever happens here: the operator must hear it
  // rather than be left on an empty terminal screen.
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("navigate"));
  } else {
    const QString text = QStringLiteral("The screen after the payment did not open (exit %1, shown: %2)")
                             .arg(static_cast<int>(exit.kind))
                             .arg(router_.currentName());
    co_await ExceptionUtils::logRuntime(text, QString(), kClass, QStringLiteral("navigate"));
  }
  if (hooks_.showFailure) hooks_.showFailure(AppLocalizations::instance().text(u"terminalScreenHintsNextScreenFailed"));
  leave();
}

QCoro::Task<bool> RouterTerminalScreenShell::navigate(TerminalScreenExit exit) {
  switch (exit.kind) {
    case Exit::tips: {
      OrderTipsRouteArgs args;
      args.order = CheckoutOrderJson::write(orderFor(exit, "the tips"));
      args.last = exit.last;
      args.tOrderPriceTypeId = exit.paymentId;
      args.isAdjust = false;
      args.navigateTo = exit.navigateTo;
      args.needToShelterPrinting = exit.needToShelterPrinting;
      PageRouteInfo route = OrderTipsRoute(std::move(args));
      // The tips screen takes the terminal screen's place.
      const bool onTop = router_.currentName() == kTerminalRoute;
      bool opened = false;
      if (onTop) {
        opened = co_await router_.replace(route);
      } else {
        opened = co_await router_.push(route);
      }
      co_return opened;
    }
    case Exit::receiptOptions: {
      RecieptOptionsRouteArgs args;
      args.orderNew = CheckoutOrderJson::write(orderFor(exit, "the receipt options"));
      args.last = exit.last;
      args.navigateTo = exit.navigateTo;
      args.autoPrint = exit.autoPrint;
      args.isFiscalization = exit.isFiscalization;
      args.paymentId = exit.paymentId;
      args.isCash = exit.isCash;
      if (!exit.label.isEmpty()) args.label = exit.label;
      PageRouteInfo route = RecieptOptionsRoute(std::move(args));
      const bool opened = co_await router_.push(route);
      co_return opened;
    }
    case Exit::yorvReceipt: {
      YirvReceiptRouteArgs args;
      args.navigateTo = exit.navigateTo;
      args.order = CheckoutOrderJson::write(orderFor(exit, "the receipt page"));
      args.splitLabel = exit.label;
      PageRouteInfo route = YirvReceiptRoute(std::move(args));
      const bool opened = co_await router_.push(route);
      co_return opened;
    }
    case Exit::noReceipt: {
      const AOrder& order = orderFor(exit, "the next screen");
      if (!hooks_.noReceipt) co_return false;
      hooks_.noReceipt(exit.navigateTo, order);
      co_return true;
    }
    case Exit::orderList: {
      co_await CheckoutFunctions::navigate(router_.navigator(), NavigateTo::orderList);
      co_return true;
    }
    case Exit::replaceWithOrderList: {
      OrderListRouteArgs args;
      args.isTableService = false;
      std::vector<PageRouteInfo> stack{OrderListRoute(args)};
      const bool opened = co_await router_.replaceAll(stack);
      co_return opened;
    }
    case Exit::reports: {
      ReportsRouteArgs args;
      args.isTableService = false;
      PageRouteInfo route = ReportsRoute(args);
      const bool opened = co_await router_.push(route);
      co_return opened;
    }
    case Exit::tablesWithTransactions: {
      std::vector<PageRouteInfo> stack{TablesRoute(), TransactionsRoute()};
      const bool opened = co_await router_.replaceAll(stack);
      co_return opened;
    }
    case Exit::backToTransactions:
      router_.popUntilRouteWithName(QStringLiteral("TransactionsRoute"));
      co_return true;
    case Exit::endOfDay: {
      PageRouteInfo route = QuendaEODRoute();
      bool opened = false;
      try {
        opened = co_await router_.push(route);
      } catch (...) {
        opened = false;
      }
      if (!opened) router_.popUntilRouteWithName(QStringLiteral("QuendaEODRoute"));
      co_return true;
    }
    case Exit::backToEndOfDay:
      router_.popUntilRouteWithName(QStringLiteral("QuendaEODRoute"));
      co_return true;
    case Exit::backToFirst:
      router_.popUntilRoot();
      co_return true;
    case Exit::closedOrder: {
      const DOrder& header = orderFor(exit, "the checkout").dOrder;
      OrderCheckoutRouteArgs args;
      const QString idout = header.idout.value_or(QString());
      args.idout = idout.isEmpty() ? QStringLiteral("0") : idout;
      args.orderId = header.id;
      args.navigateTo = NavigateTo::orderList;
      args.dOrderType = header.order_type;
      PageRouteInfo route = OrderCheckoutRoute(std::move(args));
      const bool opened = co_await router_.push(route);
      co_return opened;
    }
    case Exit::none:
      // Nothing follows (a Yorv payment for the reports or the end of day):
      // back to where the payment came from.
      leave();
      co_return true;
  }
  co_return false;
}

QCoro::Task<> RouterTerminalScreenShell::printCopy(AOrder order, bool customerCopy) {
  if (!hooks_.printCopy) co_return;
  co_await hooks_.printCopy(std::move(order), customerCopy);
}

void RouterTerminalScreenShell::askPrintCopy(AOrder order, ReceiptPrintOption merchant, ReceiptPrintOption customer) {
  if (printCopyChoices(merchant, customer).isEmpty() || !hooks_.showPrintCopy) return;
  std::shared_ptr<RouterTerminalScreenShell> self = shared_from_this();
  auto dialog = std::make_shared<TerminalPrintCopyChoices>(
      merchant, customer, [self, order](bool customerCopy) { return self->printCopy(order, customerCopy); });
  hooks_.showPrintCopy(std::move(dialog));
}

QCoro::Task<bool> RouterTerminalScreenShell::askAccess(RightRefs rights) {
  if (!hooks_.askAccess) co_return false;
  co_return co_await hooks_.askAccess(std::move(rights));
}
