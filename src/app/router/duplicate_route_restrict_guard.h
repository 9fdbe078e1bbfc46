#pragma once

#include "domain/navigation/route_guard.h"

// Refuses a page that is already on the stack it would go onto.
class DuplicateRouteRestrictGuard : public RouteGuard {
 public:
  QCoro::Task<GuardResult> onNavigation(NavigationRequest request) override {
    co_return request.stack.contains(request.route.name) ? GuardResult::refuse() : GuardResult::next();
  }
};
