#pragma once

#include "domain/rights/application_rights.h"
#include "domain/navigation/route_guard.h"

// Opens its route when the signed-in employee holds `edit` of every listed
// right, otherwise when the access-PIN dialog grants them. Started from the
// PIN screen, the granting employee is signed in.
class AppRouterRightsGuard : public RouteGuard {
 public:
  explicit AppRouterRightsGuard(RightRefs rights) : rights_(std::move(rights)) {}

  QCoro::Task<GuardResult> onNavigation(NavigationRequest request) override;
  const RightRefs& rights() const { return rights_; }

 private:
  RightRefs rights_;
};
