#include "app/router/router_navigator.h"

#include "app/router/app_router.h"
#include "app/router/app_routes.h"
#include "core/async/guarded.h"

namespace {

std::optional<PageRouteInfo> withArguments(const QString& path, const QVariantMap& arguments) {
  if (path != QLatin1String("/details") || arguments.isEmpty()) return std::nullopt;
  DetailsRouteArgs args;
  args.text = arguments.value(QStringLiteral("text")).toString();
  args.details = arguments.value(QStringLiteral("details")).toString();
  args.stackTrace = arguments.value(QStringLiteral("stackTrace")).toString();
  return DetailsRoute(std::move(args));
}

}  // namespace

void RouterNavigator::push(const QString& path, const QVariantMap& arguments) {
  AppRouter* router = &router_;
  std::optional<PageRouteInfo> route = withArguments(path, arguments);
  spawnGuarded(
      [router, path, route]() -> QCoro::Task<> {
        if (route) {
          co_await router->push(*route);
        } else {
          co_await router->pushPath(path);
        }
      },
      QStringLiteral("RouterNavigator"), QStringLiteral("push"));
}

void RouterNavigator::replaceAll(const QString& path, const QVariantMap& arguments) {
  AppRouter* router = &router_;
  std::optional<PageRouteInfo> route = withArguments(path, arguments);
  spawnGuarded(
      [router, path, route]() -> QCoro::Task<> {
        if (route) {
          std::vector<PageRouteInfo> stack;
          stack.push_back(*route);
          co_await router->replaceAll(std::move(stack));
        } else {
          router->popUntilRoot();
          co_await router->pushPath(path);
        }
      },
      QStringLiteral("RouterNavigator"), QStringLiteral("replaceAll"));
}

void RouterNavigator::pop() { router_.back(); }
