#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "app/router/page_route_info.h"
#include "app/router/route_record.h"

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
