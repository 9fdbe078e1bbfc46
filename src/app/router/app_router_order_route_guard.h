#pragma once

#include <QDateTime>

#include <optional>

#include "domain/navigation/route_guard.h"

// Guards the order screen: only with an order record; another employee's
// order is refused as busy while its last action is under 30 s old and
// otherwise needs the right to edit other employees' orders; every order
// kind but pick-up, kiosk and "all" needs the right of its kind.
class AppRouterOrderRouteGuard : public RouteGuard {
 public:
  static constexpr qint64 kBusySeconds = 30;

  QCoro::Task<GuardResult> onNavigation(NavigationRequest request) override;

  // An ISO-8601 date-time text ("T" or a space between date and time, local
  // time when it names no zone); none when it does not parse.
  static std::optional<QDateTime> parseLastAction(const QString& text);
};
