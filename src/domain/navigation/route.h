#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "domain/navigation/page_route_info.h"
#include "domain/navigation/route_record.h"

// A route class's name as a template argument.
template <std::size_t N>
struct RouteName {
  char text[N]{};
  constexpr RouteName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// Whether code that builds the route must hand it its record, or may leave
// it to the defaults.
enum class Given { always, optional };

// A route class: the page to open, named `Name`, with its record of type
// `Args` (none when void). Build one and hand it to the router, e.g.
//   router.push(OrderRoute({.navigateTo = NavigateTo::tables, .objectId = tableId}));
template <RouteName Name, typename Args = void, Given given = Given::always>
struct Route : PageRouteInfo {
  using Record = Args;
  static constexpr const char* kName = Name.text;

  explicit Route(Args args, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(args), std::move(children)) {}
  Route() requires(given == Given::optional) : Route(Args{}) {}
};

template <RouteName Name>
struct Route<Name, void, Given::always> : PageRouteInfo {
  using Record = void;
  static constexpr const char* kName = Name.text;

  explicit Route(std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(QString::fromLatin1(kName), std::move(children)) {}
};

// A page named by its own description: a struct with `kRoute` (the route
// class name) and `kPath` (its path in the route table), and, when the page
// takes arguments, the record's field list (a RouteRecordType). The struct
// names its route and path once; the feature's route row and every push use
// it, so no name or path is written twice.
template <typename Spec>
concept RouteSpec = requires {
  { Spec::kRoute } -> std::convertible_to<const char*>;
  { Spec::kPath } -> std::convertible_to<const char*>;
};

// The route class of a page described by `Spec`, for the route table and
// for code that builds a route with children.
template <RouteSpec Spec>
struct RouteTo : PageRouteInfo {
  using Record = std::conditional_t<RouteRecordType<Spec>, Spec, void>;
  static constexpr const char* kName = Spec::kRoute;

  explicit RouteTo(Spec spec, std::vector<PageRouteInfo> children = {})
      : PageRouteInfo(make(std::move(spec), std::move(children))) {}
  RouteTo() requires(!RouteRecordType<Spec>) : RouteTo(Spec{}) {}

 private:
  static PageRouteInfo make(Spec spec, std::vector<PageRouteInfo> children) {
    if constexpr (RouteRecordType<Spec>) {
      return PageRouteInfo(QString::fromLatin1(kName), std::move(spec), std::move(children));
    } else {
      return PageRouteInfo(QString::fromLatin1(kName), std::move(children));
    }
  }
};

template <RouteSpec Spec>
RouteTo<Spec> routeTo(Spec spec) {
  return RouteTo<Spec>(std::move(spec));
}
