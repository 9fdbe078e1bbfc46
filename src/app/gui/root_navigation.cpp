#include "app/gui/root_navigation.h"

#include <QStringList>

#include "app/navigation/navigation_utils.h"
#include "app/router/app_router.h"
#include "app/router/app_routes.h"

namespace {

std::vector<PageRouteInfo> only(PageRouteInfo route) {
  std::vector<PageRouteInfo> routes;
  routes.push_back(std::move(route));
  return routes;
}

}  // namespace

const QStringList& RootNavigation::pauseExemptRoutes() {
  static const QStringList routes{QStringLiteral("AuthPinRoute"), QStringLiteral("AuthRoute"),
                                  QStringLiteral("SelectWorkplaceRoute"), QStringLiteral("TerminalRoute"),
                                  QStringLiteral("InventoryImportRoute")};
  return routes;
}

QCoro::Task<> RootNavigation::followSignIn(AuthSignIn signIn, AppRouter& router) {
  switch (signIn.state) {
    case AuthSignInState::chooseWorkplace: {
      SelectWorkplaceRoute route;
      co_await router.push(route);
      break;
    }
    case AuthSignInState::success: {
      if (signIn.partner) {
        std::vector<PageRouteInfo> routes = only(PartnerPortalRootRoute());
        co_await router.replaceAll(routes);
        break;
      }
      if (NavigationUtils::hooks().forgetPinEmployee) NavigationUtils::hooks().forgetPinEmployee();
      std::vector<PageRouteInfo> routes = only(AuthPinRoute());
      co_await router.replaceAll(routes);
      break;
    }
    case AuthSignInState::initial: {
      std::vector<PageRouteInfo> routes = only(AuthRoute());
      co_await router.replaceAll(routes);
      break;
    }
    case AuthSignInState::other:
      break;
  }
}

bool RootNavigation::pauseReturnsToPin(bool paused, bool exitToPin, const QString& token,
                                       const std::function<bool(const QString&)>& routeActive) {
  if (!paused || !exitToPin || token.isEmpty()) return false;
  for (const QString& route : pauseExemptRoutes()) {
    if (routeActive && routeActive(route)) return false;
  }
  return true;
}
