#pragma once

#include <functional>

#include "domain/navigation/route_guard.h"
#include "app/router/velmar_layout.h"

// Places the list page of a nested section by the layout class. Narrow: the
// list is the bottom page, so opening a detail page first puts the list under
// it. Wide: the list is part of the section's own view, so opening the list
// page itself is refused and, on an empty stack, the wide-layout page opens
// instead, followed by whatever the navigation carried below the list.
class LayoutDependRootRouteRedirect : public RouteGuard {
 public:
  using LayoutGetter = std::function<VelmarLayout()>;
  using RouteFactory = std::function<PageRouteInfo()>;

  LayoutDependRootRouteRedirect(LayoutGetter layout, RouteFactory listRoute, RouteFactory wideRoute)
      : layout_(std::move(layout)), listRoute_(std::move(listRoute)), wideRoute_(std::move(wideRoute)) {}

  QCoro::Task<GuardResult> onNavigation(NavigationRequest request) override;
  bool dependsOnLayout() const override { return true; }

 private:
  LayoutGetter layout_;
  RouteFactory listRoute_;
  RouteFactory wideRoute_;
};
