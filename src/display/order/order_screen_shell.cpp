/*
 * Sends the order page's opening, reload and closing steps through the function ports it was
 * given, with the events themselves built by OrderScreenRules. The stored route arguments are the
 * only state that changes: argumentsChanged replaces them, and later loads read them. Each port
 * may be empty, in which case its step is skipped.
 */
#include "display/order/order_screen_shell.h"

#include <exception>

#include "core/errors/exception_utils.h"
#include "display/order/order_screen_rules.h"

namespace {

OrderEvent orderShellClientsEvent() { return OrderLoadClients(); }
OrderItemsEvent orderShellItemsLoaded() { return OrderItemsLoaded(); }
OrderItemsEvent orderShellItemsDispose() { return OrderItemsDispose(); }

}  // namespace

OrderScreenShell::OrderScreenShell(OrderRouteArgs args, Ports ports) : args_(std::move(args)), ports_(std::move(ports)) {}

void OrderScreenShell::firstShow() {
  if (ports_.toOrder) ports_.toOrder(OrderScreenRules::firstLoad(args_));
  if (ports_.toOrder) ports_.toOrder(orderShellClientsEvent());
  if (ports_.loadReasons) ports_.loadReasons();
  if (ports_.toItems) ports_.toItems(orderShellItemsLoaded());
}

void OrderScreenShell::resume() {
  if (ports_.toItems) ports_.toItems(orderShellItemsLoaded());
}

void OrderScreenShell::argumentsChanged(OrderRouteArgs args) {
  // Replaced before firstShow, which builds its load from the stored arguments.
  args_ = std::move(args);
  firstShow();
}

void OrderScreenShell::orderMoved(const std::optional<DOrder>& header) {
  if (ports_.toOrder) ports_.toOrder(OrderScreenRules::moveReload(header, args_.navigateTo));
}

void OrderScreenShell::moveStateChanged(const MoveOrderState& state) {
  if (state.status == MoveOrderStateStatus::updateOrder) orderMoved(state.dOrder);
}

QCoro::Task<> OrderScreenShell::close() {
  // The edition and the ports are read into locals before the first suspension, so nothing after
  // the wait reads a member of the shell.
  const bool registerEdition = ports_.edition && ports_.edition().order.registerScreen;
  const std::function<QCoro::Task<>()> reset = ports_.resetCustomerScreen;
  const std::function<void(OrderItemsEvent)> toItems = ports_.toItems;
  // The reset goes first and is not waited for; the menu side clears meanwhile.
  std::exception_ptr failure;
  std::optional<QCoro::Task<>> pending;
  try {
    if (reset) pending.emplace(reset());
  } catch (...) {
    failure = std::current_exception();
  }
  if (!registerEdition && toItems) toItems(orderShellItemsDispose());
  if (pending) {
    try {
      co_await std::move(*pending);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // co_await is not allowed inside a catch handler, so the exception is carried out here to be
  // logged.
  if (failure) {
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("OrderScreen"),
                                        QStringLiteral("sendResetSocketMessage"));
  }
}
