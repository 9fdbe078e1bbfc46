#include "app/router/layout_depend_root_route_redirect.h"

QCoro::Task<GuardResult> LayoutDependRootRouteRedirect::onNavigation(NavigationRequest request) {
  const PageRouteInfo list = listRoute_();
  if (isWideLayout(layout_())) {
    if (request.route.name != list.name) co_return GuardResult::next();
    GuardResult result = GuardResult::refuse();
    if (request.stack.isEmpty()) result.pushFirst.push_back(wideRoute_());
    for (PageRouteInfo& pending : request.route.children) result.pushFirst.push_back(std::move(pending));
    co_return result;
  }
  GuardResult result = GuardResult::next();
  if (request.route.name != list.name && !request.stack.contains(list.name)) result.pushFirst.push_back(list);
  co_return result;
}
