#include "app/router/router_navigator.h"

#include <qcoro/qcorosignal.h>

#include "app/navigation/navigation_utils.h"
#include "app/router/app_router.h"

QCoro::Task<bool> RouterNavigator::open(PageRouteInfo route) {
  co_return co_await router_.push(std::move(route));
}

QCoro::Task<bool> RouterNavigator::replace(PageRouteInfo route) {
  co_return co_await router_.replace(std::move(route));
}

QCoro::Task<bool> RouterNavigator::openStack(std::vector<PageRouteInfo> routes) {
  co_return co_await router_.replaceAll(std::move(routes));
}

void RouterNavigator::pop() { router_.back(); }

void RouterNavigator::popUntilRouteWithName(const QString& name) { router_.popUntilRouteWithName(name); }

void RouterNavigator::popUntilRoot() { router_.popUntilRoot(); }

QCoro::Task<> RouterNavigator::popToTableService() { co_await NavigationUtils::popToTableService(router_); }

QString RouterNavigator::currentName() const { return router_.currentName(); }

bool RouterNavigator::isActive(const QString& name) const { return router_.isRouteActive(name); }

bool RouterNavigator::opensScreen(const QString& name) const {
  return router_.hasScreen(name);
}

QCoro::Task<> RouterNavigator::closed(QString name) {
  while (router_.stackContains(name)) {
    auto changed = qCoro(&router_, &AppRouter::changed);
    co_await changed;
  }
}
