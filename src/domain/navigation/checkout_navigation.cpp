/*
 * Maps each destination to a way out of the checkout. Some destinations pop back to a page by its
 * route class or to the root, endOfDay replaces the whole stack, and the others wait for the
 * return to the tables.
 */
#include "domain/navigation/checkout_navigation.h"

#include "data/models/order_header.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"

QCoro::Task<> CheckoutFunctions::navigate(Navigator& navigator, NavigateTo navigateTo) {
  switch (navigateTo) {
    case NavigateTo::orderList:
      navigator.popUntilRouteWithName(QStringLiteral("OrderListRoute"));
      co_return;
    case NavigateTo::reports:
      navigator.popUntilRouteWithName(QStringLiteral("ReportsRoute"));
      co_return;
    case NavigateTo::transactions:
      navigator.popUntilRouteWithName(QStringLiteral("TransactionsRoute"));
      co_return;
    case NavigateTo::customerScreen:
      navigator.popUntilRoot();
      co_return;
    case NavigateTo::endOfDay:
      navigator.replaceAll(QuendaEodPage{});
      co_return;
    case NavigateTo::order: {
      // Awaited before the push so that the order page goes on top of the tables, not the
      // checkout; push itself returns without waiting for the page.
      co_await navigator.popToTableService();
      OrderRouteArgs args;
      args.navigateTo = NavigateTo::order;
      args.dOrderType = DOrderType::quickOrder;
      navigator.push(std::move(args));
      co_return;
    }
    case NavigateTo::tables:
    case NavigateTo::checkout:
    case NavigateTo::delivery:
    case NavigateTo::closedOrder:
      co_await navigator.popToTableService();
      co_return;
  }
}
