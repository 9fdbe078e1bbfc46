#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include <qcoro/qcorotask.h>

#include "domain/navigation/page_route_info.h"

// What a guard is asked about: the route being opened (its children are the
// routes the navigation still carries below it), the page names of the
// stack it goes onto, and the router's path before the navigation.
struct NavigationRequest {
  PageRouteInfo route;
  QStringList stack;
  QString currentPath;
};

// A guard's answer: go on or refuse; either way the router first opens
// `pushFirst` on the same stack (each through its own guards).
struct GuardResult {
  bool proceed = true;
  std::vector<PageRouteInfo> pushFirst;

  static GuardResult next() { return {true, {}}; }
  static GuardResult refuse() { return {false, {}}; }
};

// Asked by the router before a navigation to its route completes.
class RouteGuard {
 public:
  virtual ~RouteGuard() = default;
  virtual QCoro::Task<GuardResult> onNavigation(NavigationRequest request) = 0;
  // Guards whose answer follows the window width; the router asks them again
  // when the layout class changes.
  virtual bool dependsOnLayout() const { return false; }
};
