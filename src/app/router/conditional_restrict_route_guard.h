/*
 * Turns a plain predicate into a route guard: each navigation calls it once and gets its answer
 * without waiting.
 */
#pragma once

#include <functional>

#include "domain/navigation/route_guard.h"

// Lets the navigation continue while the condition holds and refuses it
// silently otherwise.
class ConditionalRestrictRouteGuard : public RouteGuard {
 public:
  using Condition = std::function<bool(const NavigationRequest&)>;

  // The condition must hold a callable, since calling an empty std::function throws. Pass true for
  // dependsOnLayout when its answer can change with the layout.
  explicit ConditionalRestrictRouteGuard(Condition condition, bool dependsOnLayout = false)
      : condition_(std::move(condition)), dependsOnLayout_(dependsOnLayout) {}

  QCoro::Task<GuardResult> onNavigation(NavigationRequest request) override {
    co_return condition_(request) ? GuardResult::next() : GuardResult::refuse();
  }
  bool dependsOnLayout() const override { return dependsOnLayout_; }

 private:
  Condition condition_;
  bool dependsOnLayout_;
};
