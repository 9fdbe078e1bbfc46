/*
 * Adds fire-and-forget navigation and page answers on top of the router's virtual calls. Answers
 * wait in results_ under the route class between popWithResult and openForResult.
 */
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

void Navigator::popWithResult(QVariant result) {
  // Stored before the pop, because currentName() names another page afterwards and the waiting
  // opener looks for the answer once this one has gone.
  results_[currentName()] = std::move(result);
  pop();
}

QCoro::Task<std::optional<QVariant>> Navigator::openForResult(PageRouteInfo route) {
  // Copied now, since route is moved into open() below.
  const QString name = route.name;
  // Drops an answer left by an earlier page of this class.
  results_.erase(name);
  if (!co_await open(std::move(route))) co_return std::nullopt;
  co_await closed(name);
  const auto found = results_.find(name);
  if (found == results_.end()) co_return std::nullopt;
  std::optional<QVariant> result = std::move(found->second);
  results_.erase(found);
  co_return result;
}
