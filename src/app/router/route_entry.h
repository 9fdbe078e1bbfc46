#pragma once

#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "app/router/page_route_info.h"
#include "app/router/route_exception.h"

class RouteGuard;

// What a page builder is given: the route object and the path parameters
// of the route and its parents.
struct RouteData {
  const PageRouteInfo& route;
  const PathParams& params;
};

// Turns the route data into the argument record the page's screen receives
// (an empty value for a route without arguments). Throws RouteException.
using PageBuilder = std::function<std::any(const RouteData&)>;

// One entry of the route table.
struct RouteEntry {
  QString path;
  QString name;
  PageBuilder build;
  std::vector<std::shared_ptr<RouteGuard>> guards;
  std::vector<RouteEntry> children;
  bool initial = false;     // the child that opens when the parent is opened alone
  bool customPage = false;  // shown with the router's custom page type

  RouteEntry guardedBy(std::vector<std::shared_ptr<RouteGuard>> list) && {
    guards = std::move(list);
    return std::move(*this);
  }
  RouteEntry withChildren(std::vector<RouteEntry> list) && {
    children = std::move(list);
    return std::move(*this);
  }
  RouteEntry asInitial() && {
    initial = true;
    return std::move(*this);
  }
  RouteEntry asCustomPage() && {
    customPage = true;
    return std::move(*this);
  }
};

inline RouteEntry page(const char* path, const char* name, PageBuilder build) {
  RouteEntry entry;
  entry.path = QString::fromLatin1(path);
  entry.name = QString::fromLatin1(name);
  entry.build = std::move(build);
  return entry;
}

// The page builders of the table.
namespace RoutePages {

inline PageBuilder none() {
  return [](const RouteData&) { return std::any(); };
}

template <typename Args>
const Args& recordOf(const RouteData& data) {
  const Args* record = data.route.argsAs<Args>();
  if (!record) {
    throw RouteException(RouteException::Kind::wrongArgument,
                         QStringLiteral("%1 was given the arguments of another route").arg(data.route.name));
  }
  return *record;
}

// A route whose record has no fallback: reaching it without one fails.
template <typename Args>
PageBuilder required() {
  return [](const RouteData& data) -> std::any {
    if (!data.route.args.has_value()) {
      throw RouteException(RouteException::Kind::missingArgument,
                           QStringLiteral("%1 requires its arguments").arg(data.route.name));
    }
    return recordOf<Args>(data);
  };
}

// A route that builds its record from the defaults and the path parameters
// when it is reached without one.
template <typename Args>
PageBuilder withFallback() {
  return [](const RouteData& data) -> std::any {
    if (!data.route.args.has_value()) return Args::fromPath(data.params);
    return recordOf<Args>(data);
  };
}

}  // namespace RoutePages
