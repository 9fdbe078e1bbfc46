#pragma once

#include <QString>
#include <QVariantMap>

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "app/router/page_route_info.h"
#include "app/router/route_exception.h"
#include "app/router/route_record.h"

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

// How a page's argument record is built and read: the builder above, and the
// record to and from the map of field names to values that QML sees (both
// empty for a page without arguments).
struct PagePlan {
  PageBuilder build;
  std::function<QVariantMap(const std::any&)> toMap;
  std::function<std::any(const QVariantMap&, const PathParams&)> fromMap;
};

// One entry of the route table.
struct RouteEntry {
  QString path;
  QString name;
  PagePlan plan;
  std::vector<std::shared_ptr<RouteGuard>> guards;
  std::vector<RouteEntry> children;
  bool initial = false;     // the child that opens when the parent is opened alone
  bool customPage = false;  // shown with the router's custom page type
  QString screen;           // the QML file that shows the page; empty until one is built

  RouteEntry showing(const char* url) && {
    screen = QString::fromLatin1(url);
    return std::move(*this);
  }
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

// The page builders of the table.
namespace RoutePages {

inline PagePlan none() {
  return {[](const RouteData&) { return std::any(); }, nullptr, nullptr};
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

template <RouteRecordType Args>
PagePlan withRecord(PageBuilder build) {
  return {std::move(build),
          [](const std::any& record) {
            const Args* args = std::any_cast<Args>(&record);
            return args ? RouteRecord::toMap(*args) : QVariantMap();
          },
          [](const QVariantMap& map, const PathParams& params) -> std::any {
            return RouteRecord::fromMap<Args>(map, params);
          }};
}

// A route whose record has no fallback: reaching it without one fails.
template <RouteRecordType Args>
PagePlan required() {
  return withRecord<Args>([](const RouteData& data) -> std::any {
    if (!data.route.args.has_value()) {
      throw RouteException(RouteException::Kind::missingArgument,
                           QStringLiteral("%1 requires its arguments").arg(data.route.name));
    }
    return recordOf<Args>(data);
  });
}

// A route that builds its record from the defaults and the path parameters
// when it is reached without one.
template <RouteRecordType Args>
PagePlan withFallback() {
  return withRecord<Args>([](const RouteData& data) -> std::any {
    if (!data.route.args.has_value()) return RouteRecord::fromPath<Args>(data.params, data.route.name);
    return recordOf<Args>(data);
  });
}

}  // namespace RoutePages

// What a page does when it is reached without its record: fail
// (missingArgument), or build one from the defaults and the path parameters.
enum class RecordRule { required, fromPath };

// A row of the route table for the page of route class `R`.
namespace RoutePages {

inline RouteEntry entry(const char* path, const char* name, PagePlan plan) {
  RouteEntry entry;
  entry.path = QString::fromLatin1(path);
  entry.name = QString::fromLatin1(name);
  entry.plan = std::move(plan);
  return entry;
}

}  // namespace RoutePages

template <typename R>
requires std::is_void_v<typename R::Record> RouteEntry page(const char* path) {
  return RoutePages::entry(path, R::kName, RoutePages::none());
}

template <typename R>
requires RouteRecordType<typename R::Record> RouteEntry page(const char* path, RecordRule rule) {
  return RoutePages::entry(path, R::kName,
                           rule == RecordRule::required ? RoutePages::required<typename R::Record>()
                                                        : RoutePages::withFallback<typename R::Record>());
}
