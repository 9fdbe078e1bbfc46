#pragma once

#include <QObject>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "domain/navigation/page_plan.h"
#include "domain/navigation/route.h"
#include "domain/navigation/route_guard.h"
#include "domain/rights/application_rights.h"

// How a display feature puts its screens into the route table: one row per
// page, with its path and route class (from the page's description, see
// RouteSpec), the rights a navigation to it needs, the QML file that shows
// it and the factory of the controller the file binds to. The shell's route
// table implements ScreenRoutes; each feature has one registration function
// that adds its rows (e.g. registerCheckoutScreens).

// Makes the controller of a page from the record it was opened with (an
// empty value for a page without one); the caller owns it.
using ControllerFactory = std::function<std::unique_ptr<QObject>(const std::any& record)>;

struct ScreenRoute {
  QString path;
  QString name;
  PagePlan plan;
  RightRefs rights;  // every one is asked for, through the access PIN, before the page opens
  QString screen;    // "qrc:/qt/qml/Velmar/..." of the QML file
  ControllerFactory controller;
  // Asked, in this order and after the rights, before a navigation to the
  // page completes.
  std::vector<std::shared_ptr<RouteGuard>> guards;
};

class ScreenRoutes {
 public:
  virtual ~ScreenRoutes() = default;
  virtual void add(ScreenRoute route) = 0;
  // Shows the row the table already holds under `route.name` (a page with
  // nested pages of its own) with the route's screen and controller; its
  // path, nested pages and guards stay, and the route's rights are asked too.
  // A table without such rows takes it as a row of its own.
  virtual void attach(ScreenRoute route) { add(std::move(route)); }
};

// How a feature has the shell keep one of its state machines for as long as
// the machine lives (the signed-in employee's session, or the device's): the
// machine that `make` builds when it is first asked for, the kept one after.
template <typename Machine>
using MachineHolder = std::function<std::shared_ptr<Machine>(std::function<std::shared_ptr<Machine>()> make)>;

namespace ScreenRouteDetail {

template <RouteSpec Spec>
PagePlan planOf(RecordRule rule) {
  if constexpr (RouteRecordType<Spec>) {
    return rule == RecordRule::required ? RoutePages::required<Spec>() : RoutePages::withFallback<Spec>();
  } else {
    return RoutePages::none();
  }
}

}  // namespace ScreenRouteDetail

// The row of the page `Spec` shown by `screen`, whose controller `make`
// builds from the page's record (`make(const Spec&)`), or from nothing for a
// page without one (`make()`).
template <RouteSpec Spec, typename Make>
ScreenRoute screenRoute(const char* screen, RecordRule rule, RightRefs rights, Make make) {
  ScreenRoute row;
  row.path = QString::fromLatin1(Spec::kPath);
  row.name = QString::fromLatin1(Spec::kRoute);
  row.plan = ScreenRouteDetail::planOf<Spec>(rule);
  row.rights = std::move(rights);
  row.screen = QString::fromLatin1(screen);
  row.controller = [make = std::move(make)](const std::any& record) -> std::unique_ptr<QObject> {
    if constexpr (RouteRecordType<Spec>) {
      const Spec* args = std::any_cast<Spec>(&record);
      if (!args) {
        throw RouteException(RouteException::Kind::wrongArgument,
                             QStringLiteral("%1 was given the arguments of another route")
                                 .arg(QString::fromLatin1(Spec::kRoute)));
      }
      return make(*args);
    } else {
      return make();
    }
  };
  return row;
}
