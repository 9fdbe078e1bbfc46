#include "app/gui/router_checkout_navigator.h"

#include "app/navigation/navigation_utils.h"
#include "app/router/app_router.h"
#include "core/async/guarded.h"

void RouterCheckoutNavigator::push(const QString& path, const QVariantMap& arguments) {
  spawnGuarded([this, path, arguments]() -> QCoro::Task<> { co_await router_.pushPath(path, arguments); },
               QStringLiteral("RouterCheckoutNavigator"), QStringLiteral("push"));
}

void RouterCheckoutNavigator::replaceAll(const QString& path, const QVariantMap& arguments) {
  spawnGuarded(
      [this, path, arguments]() -> QCoro::Task<> { co_await router_.replaceAllWithPath(path, arguments); },
      QStringLiteral("RouterCheckoutNavigator"), QStringLiteral("replaceAll"));
}

void RouterCheckoutNavigator::popUntilRouteWithName(const QString& name) { router_.popUntilRouteWithName(name); }

void RouterCheckoutNavigator::popUntilRoot() { router_.popUntilRoot(); }

QCoro::Task<> RouterCheckoutNavigator::popToTableService() {
  co_await NavigationUtils::popToTableService(router_);
}
