#include "domain/navigation/navigator.h"

#include "core/async/guarded.h"

void Navigator::push(PageRouteInfo route) {
  spawnGuarded([this, route = std::move(route)]() mutable -> QCoro::Task<> { co_await open(std::move(route)); },
               QStringLiteral("Navigator"), QStringLiteral("push"));
}

void Navigator::replaceAll(std::vector<PageRouteInfo> routes) {
  spawnGuarded(
      [this, routes = std::move(routes)]() mutable -> QCoro::Task<> { co_await openStack(std::move(routes)); },
      QStringLiteral("Navigator"), QStringLiteral("replaceAll"));
}
