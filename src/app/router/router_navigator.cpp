#include "app/router/router_navigator.h"

#include <QPointer>

#include <coroutine>
#include <memory>
#include <utility>

#include "app/navigation/navigation_utils.h"
#include "app/router/app_router.h"

namespace {

// Resumes its caller at the router's next change, or when the router goes:
// a caller left waiting on a router that no longer exists would never
// resume, and its frames would never be freed.
struct RouterChangeOrEnd {
  QPointer<AppRouter> router;
  bool await_ready() const noexcept { return !router; }
  void await_suspend(std::coroutine_handle<> handle) {
    auto links = std::make_shared<std::pair<QMetaObject::Connection, QMetaObject::Connection>>();
    auto resume = [handle, links] {
      QObject::disconnect(links->first);
      QObject::disconnect(links->second);
      handle.resume();
    };
    links->first = QObject::connect(router.data(), &AppRouter::changed, router.data(), resume);
    links->second = QObject::connect(router.data(), &QObject::destroyed, resume);
  }
  void await_resume() const noexcept {}
};

}  // namespace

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
  const QPointer<AppRouter> router(&router_);
  while (router && router->stackContains(name)) co_await RouterChangeOrEnd{router};
}
