#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "domain/navigation/navigator.h"
#include "domain/navigation/route_params.h"

// How the portal's root page ("/partner-portal") hosts the pages of the
// routes below it. The root follows the router: the first open route that
// names a section gives the section (its controller and its side panel), the
// innermost open route that has a page gives the page shown beside the panel.
// A later page plugs in with one PartnerPortalPageRow (and a section with one
// PartnerPortalSection) added in partner_portal_screens.cpp.

// What the root page follows of the router.
struct PartnerPortalRouting {
  // The route classes of the pages open below the root, outermost first;
  // none while another page lies over the root, which then keeps what it
  // shows for when it is on top again.
  std::function<std::vector<QString>()> openRoutes;
  // The path parameters of the open pages merged in order ("partnerId", ...).
  std::function<PathParams()> params;
  // Calls `changed` after every navigation for as long as `context` lives.
  std::function<void(QObject* context, std::function<void()> changed)> watch;
  Navigator* navigator = nullptr;
};

// A section of the portal: the route its drawer entry opens, the controller
// that its pages and its panel share while any of its pages is open, and
// the panel kept 321 px wide at the left edge beside its pages on wide
// windows (none when `panel` is empty).
struct PartnerPortalSection {
  QString route;
  // Null when the section has no shared controller.
  std::function<std::unique_ptr<QObject>(const PathParams& params)> controller;
  QString panel;  // "qrc:/qt/qml/..." of the panel's QML file
};

// One page, shown while `route` is the innermost open route with a page. Its
// QML file declares `required property QtObject controller` and
// `required property PartnerPortalController portal`; a panel's file the same,
// its `controller` being the section's.
struct PartnerPortalPageRow {
  QString route;
  QString screen;  // "qrc:/qt/qml/..." of the page's QML file
  // From the section's controller (null when none) and the path parameters;
  // the page's controller may be null.
  std::function<std::unique_ptr<QObject>(QObject* section, const PathParams& params)> controller;
};

// A section's or page's controller that follows the path parameters while
// it stays open (the catalogue highlights the partner on the route).
class PartnerPortalRouteFollower {
 public:
  virtual ~PartnerPortalRouteFollower() = default;
  virtual void followRoute(const PathParams& params) = 0;
};
