#include "app/router/router_navigator.h"

#include "app/router/app_router.h"
#include "core/async/guarded.h"

void RouterNavigator::push(const QString& path, const QVariantMap& arguments) {
  spawnGuarded([this, path, arguments]() -> QCoro::Task<> { co_await router_.pushPath(path, arguments); },
               QStringLiteral("RouterNavigator"), QStringLiteral("push"));
}

void RouterNavigator::replaceAll(const QString& path, const QVariantMap& arguments) {
  spawnGuarded(
      [this, path, arguments]() -> QCoro::Task<> { co_await router_.replaceAllWithPath(path, arguments); },
      QStringLiteral("RouterNavigator"), QStringLiteral("replaceAll"));
}

void RouterNavigator::pop() {
  router_.back();
}
