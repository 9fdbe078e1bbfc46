#pragma once

#include <QString>
#include <QVariantMap>

#include <any>
#include <functional>

#include "domain/navigation/page_route_info.h"
#include "domain/navigation/route_exception.h"
#include "domain/navigation/route_record.h"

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

// The page builders of the table.
namespace RoutePages {

// A page that takes no record refuses one: it would be another page's.
inline PagePlan none() {
  return {[](const RouteData& data) {
            if (data.route.args.has_value()) {
              throw RouteException(RouteException::Kind::wrongArgument,
                                   QStringLiteral("%1 takes no arguments").arg(data.route.name));
            }
            return std::any();
          },
          nullptr, nullptr};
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

