#include "display/terminal/navigator_terminal_screen_shell.h"

#include <exception>
#include <stdexcept>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "display/terminal/terminal_logging.h"
#include "display/terminal/terminal_print_copy_choices.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/checkout_navigation.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"

namespace {

using Exit = TerminalScreenExit::Kind;

const QString kTerminalScreenClass = QStringLiteral("TerminalScreen");

const AOrder& orderFor(const TerminalScreenExit& exit, const char* route) {
  if (!exit.order) throw std::runtime_error(std::string("No order to open ") + route + " with");
  return *exit.order;
}

}  // namespace

NavigatorTerminalScreenShell::NavigatorTerminalScreenShell(Navigator& navigator, Hooks hooks)
    : navigator_(navigator), hooks_(std::move(hooks)) {}

bool NavigatorTerminalScreenShell::terminalOnTop() const {
  return navigator_.currentName() == QLatin1String(TerminalRouteArgs::kRoute);
}

void NavigatorTerminalScreenShell::leave() {
  if (terminalOnTop()) navigator_.pop();
}

void NavigatorTerminalScreenShell::reloadCheckout(QString orderId) {
  if (!hooks_.reloadCheckout) return;
  // Called from the terminal state machine's listener, which must not see
  // the checkout's failure.
  try {
    hooks_.reloadCheckout(std::move(orderId));
  } catch (...) {
    std::exception_ptr error = std::current_exception();
    spawnGuarded(
        [error]() -> QCoro::Task<> {
          co_await ExceptionUtils::logRuntime(error, QString(), kTerminalScreenClass,
                                              QStringLiteral("reloadCheckout"));
        },
        lcDisplayTerminal(), kTerminalScreenClass, QStringLiteral("reloadCheckout"));
  }
}

void NavigatorTerminalScreenShell::go(TerminalScreenExit exit) {
  std::shared_ptr<NavigatorTerminalScreenShell> self = shared_from_this();
  spawnGuarded([self, exit]() { return self->finish(exit); }, lcDisplayTerminal(), kTerminalScreenClass,
               QStringLiteral("navigate"));
}

QCoro::Task<> NavigatorTerminalScreenShell::finish(TerminalScreenExit exit) {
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
    co_await ExceptionUtils::logRuntime(error, QString(), kTerminalScreenClass, QStringLiteral("navigate"));
  } else {
    const QString text = QStringLiteral("The screen after the payment did not open (exit %1, shown: %2)")
                             .arg(static_cast<int>(exit.kind))
                             .arg(navigator_.currentName());
    co_await ExceptionUtils::logRuntime(text, QString(), kTerminalScreenClass, QStringLiteral("navigate"));
  }
  if (hooks_.showFailure)
    hooks_.showFailure(AppLocalizations::instance().text(u"terminalScreenHintsNextScreenFailed"));
  leave();
}

QCoro::Task<bool> NavigatorTerminalScreenShell::navigate(TerminalScreenExit exit) {
  switch (exit.kind) {
    case Exit::tips: {
      OrderTipsRouteArgs args;
      args.order = CheckoutOrderJson::write(orderFor(exit, "the tips"));
      args.last = exit.last;
      args.tOrderPriceTypeId = exit.paymentId;
      args.isAdjust = false;
      args.navigateTo = exit.navigateTo;
      args.needToShelterPrinting = exit.needToShelterPrinting;
      PageRouteInfo route = routeTo(std::move(args));
      // The tips screen takes the terminal screen's place.
      bool opened = false;
      if (terminalOnTop()) {
        opened = co_await navigator_.replace(route);
      } else {
        opened = co_await navigator_.open(route);
      }
      co_return opened;
    }
    case Exit::receiptOptions: {
      ReceiptOptionsRouteArgs args;
      args.orderNew = CheckoutOrderJson::write(orderFor(exit, "the receipt options"));
      args.last = exit.last;
      args.navigateTo = exit.navigateTo;
      args.autoPrint = exit.autoPrint;
      args.isFiscalization = exit.isFiscalization;
      args.paymentId = exit.paymentId;
      args.isCash = exit.isCash;
      if (!exit.label.isEmpty()) args.label = exit.label;
      PageRouteInfo route = routeTo(std::move(args));
      const bool opened = co_await navigator_.open(route);
      co_return opened;
    }
    case Exit::yorvReceipt: {
      YorvReceiptRouteArgs args;
      args.navigateTo = exit.navigateTo;
      args.order = CheckoutOrderJson::write(orderFor(exit, "the receipt page"));
      args.splitLabel = exit.label;
      PageRouteInfo route = routeTo(std::move(args));
      const bool opened = co_await navigator_.open(route);
      co_return opened;
    }
    case Exit::noReceipt: {
      const AOrder& order = orderFor(exit, "the next screen");
      if (!hooks_.noReceipt) co_return false;
      hooks_.noReceipt(exit.navigateTo, order);
      co_return true;
    }
    case Exit::orderList: {
      co_await CheckoutFunctions::navigate(navigator_, NavigateTo::orderList);
      co_return true;
    }
    case Exit::replaceWithOrderList: {
      OrderListRouteArgs args;
      args.isTableService = false;
      std::vector<PageRouteInfo> stack{routeTo(args)};
      const bool opened = co_await navigator_.openStack(stack);
      co_return opened;
    }
    case Exit::reports: {
      ReportsRouteArgs args;
      args.isTableService = false;
      PageRouteInfo route = routeTo(args);
      const bool opened = co_await navigator_.open(route);
      co_return opened;
    }
    case Exit::tablesWithTransactions: {
      std::vector<PageRouteInfo> stack{routeTo(TablesRouteArgs{}), routeTo(TransactionsRouteArgs{})};
      const bool opened = co_await navigator_.openStack(stack);
      co_return opened;
    }
    case Exit::backToTransactions:
      navigator_.popUntilRouteWithName(QLatin1String(TransactionsRouteArgs::kRoute));
      co_return true;
    case Exit::endOfDay: {
      PageRouteInfo route = routeTo(QuendaEodPage{});
      bool opened = false;
      try {
        opened = co_await navigator_.open(route);
      } catch (...) {
        opened = false;
      }
      if (!opened) navigator_.popUntilRouteWithName(QLatin1String(QuendaEodPage::kRoute));
      co_return true;
    }
    case Exit::backToEndOfDay:
      navigator_.popUntilRouteWithName(QLatin1String(QuendaEodPage::kRoute));
      co_return true;
    case Exit::backToFirst:
      navigator_.popUntilRoot();
      co_return true;
    case Exit::closedOrder: {
      const DOrder& header = orderFor(exit, "the checkout").dOrder;
      OrderCheckoutRouteArgs args;
      const QString idout = header.idout.value_or(QString());
      args.idout = idout.isEmpty() ? QStringLiteral("0") : idout;
      args.orderId = header.id;
      args.navigateTo = NavigateTo::orderList;
      args.dOrderType = header.order_type;
      PageRouteInfo route = routeTo(std::move(args));
      const bool opened = co_await navigator_.open(route);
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

QCoro::Task<> NavigatorTerminalScreenShell::printCopy(AOrder order, bool customerCopy) {
  if (!hooks_.printCopy) co_return;
  co_await hooks_.printCopy(std::move(order), customerCopy);
}

void NavigatorTerminalScreenShell::askPrintCopy(AOrder order, ReceiptPrintOption merchant,
                                                ReceiptPrintOption customer) {
  if (printCopyChoices(merchant, customer).isEmpty() || !hooks_.showPrintCopy) return;
  std::shared_ptr<NavigatorTerminalScreenShell> self = shared_from_this();
  auto dialog = std::make_shared<TerminalPrintCopyChoices>(
      merchant, customer, [self, order](bool customerCopy) { return self->printCopy(order, customerCopy); });
  hooks_.showPrintCopy(std::move(dialog));
}

QCoro::Task<bool> NavigatorTerminalScreenShell::askAccess(RightRefs rights) {
  if (!hooks_.askAccess) co_return false;
  co_return co_await hooks_.askAccess(std::move(rights));
}
