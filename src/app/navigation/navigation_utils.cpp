/*
 * Moves the router between the sign-in, tables and delivery screens and then tells the features,
 * through one process-wide set of optional hooks, what to reload. A navigation first reads what it
 * needs from the old stack, then changes the stack, and calls the reload hooks last, so that they
 * run with the new page in place. Going back prefers a target already in the stack and pushes or
 * replaces only when there is none.
 */
#include "app/navigation/navigation_utils.h"

#include <QDebug>

#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "app/state/employee_session.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"

namespace {

// Calling an empty std::function throws std::bad_function_call, so an unset hook is tested for
// here.
void call(const std::function<void()>& hook) {
  if (hook) hook();
}

// Leaving a to-go order drops the order page before the stack is replaced.
void leaveToGoOrder(AppRouter& router) {
  // Only the first page that carries order arguments decides, whatever its type. The return comes
  // straight after the pop, so the loop never goes on over a stack that has just changed.
  for (const RouteMatch& page : router.stack()) {
    if (const OrderRouteArgs* order = page.argsAs<OrderRouteArgs>()) {
      if (order->dOrderType == DOrderType::togo) router.pop();
      return;
    }
  }
}

// Built outside the coroutines: g++ 12 rejects braced lists inside them.
std::vector<PageRouteInfo> only(PageRouteInfo route) {
  std::vector<PageRouteInfo> routes;
  routes.push_back(std::move(route));
  return routes;
}

std::vector<PageRouteInfo> tablesThenDelivery() {
  std::vector<PageRouteInfo> routes = only(TablesRoute());
  routes.push_back(DeliveryRoute());
  return routes;
}

// Where the order's road starts in the stack: its checkout, or the order
// page right under the checkout; -1 without a checkout.
int orderRoadStart(const QStringList& names) {
  // For tables, order, checkout the checkout is at 2 and the result is 1; for a checkout at the
  // bottom it is 0, and the "> 0" test keeps at() from being asked for index -1.
  const int checkout = static_cast<int>(names.indexOf(QLatin1String(OrderCheckoutRoute::kName)));
  if (checkout > 0 && names.at(checkout - 1) == QLatin1String(OrderRoute::kName)) return checkout - 1;
  return checkout;
}

void printStack(const char* label, const AppRouter& router) {
  qDebug().noquote() << QString::fromLatin1(label) + router.stackNames().join(QStringLiteral(", "));
}

}  // namespace

NavigationUtils::Hooks& NavigationUtils::hooks() {
  static Hooks hooks;
  return hooks;
}

QCoro::Task<> NavigationUtils::popToAuthPin(AppRouter& router) {
  printStack("POP TO AUTH PIN: ", router);
  leaveToGoOrder(router);
  // Asked before replaceAll, which takes the tables out of the stack.
  if (router.isRouteActive(QString::fromLatin1(TablesRoute::kName))) call(hooks().skipNextPinSync);
  co_await router.replaceAll(only(AuthPinRoute()));
  EmployeeSession::signInStarted();
  call(hooks().authPinInit);
  call(hooks().forgetPinEmployee);
}

QCoro::Task<> NavigationUtils::popToAuth(AppRouter& router) {
  printStack("POP TO AUTH: ", router);
  leaveToGoOrder(router);
  co_await router.replaceAll(only(AuthRoute()));
  EmployeeSession::signedOut();
  call(hooks().authInit);
}

QCoro::Task<> NavigationUtils::popToTableService(AppRouter& router) {
  const QString tables = QString::fromLatin1(TablesRoute::kName);
  const bool fromOrder = router.currentName() == QLatin1String(OrderRoute::kName);
  if (fromOrder) call(hooks().orderLastActionChanged);
  const QStringList names = router.stackNames();
  const int road = orderRoadStart(names);
  if (names.contains(tables)) {
    router.popUntilRouteWithName(tables);
  } else if (fromOrder || road == 0) {
    // A road that starts at 0 has no page under it worth keeping, so the whole stack is replaced.
    co_await router.replaceAll(only(TablesRoute()));
  } else if (road > 0) {
    // The index of the road's first page is also the number of pages under it: a road at 1 leaves
    // one page, and the tables go on top.
    router.popToDepth(road);
    co_await router.push(TablesRoute());
  } else {
    router.pop();
    co_await router.push(TablesRoute());
  }
  call(hooks().tablesLoad);
}

void NavigationUtils::pushToTableService(AppRouter& router) {
  router.popUntilRoot();
  call(hooks().tablesLoad);
}

QCoro::Task<> NavigationUtils::popToDelivery(AppRouter& router) {
  const QString delivery = QString::fromLatin1(DeliveryRoute::kName);
  const bool fromOrder = router.currentName() == QLatin1String(OrderRoute::kName);
  if (fromOrder) call(hooks().orderLastActionChanged);
  if (router.stackNames().contains(delivery)) {
    router.popUntilRouteWithName(delivery);
  } else if (fromOrder) {
    // The tables are laid under the delivery board, so going back from it has a page to reach.
    co_await router.replaceAll(tablesThenDelivery());
  } else {
    router.pop();
    co_await router.push(DeliveryRoute());
  }
  call(hooks().deliveryFetch);
  call(hooks().tablesLoad);
}

QCoro::Task<> NavigationUtils::saveLastNavigation(QString screenName) {
  // Without a signed-in employee the id is empty and the key is plain "lastNavigate".
  const QString employee = EmployeeUtils::instance().employeeId().value_or(QString());
  co_await SharedDB::instance().write(QStringLiteral("lastNavigate") + employee, std::move(screenName));
}
