#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "domain/navigation/route_record.h"

// The business setup wizard, opened without arguments by the sign-in's
// "Sign up" (a new business signs itself up) and with the partner's id by
// the partner portal's merchant list.

struct MasterWizardWrapperRouteArgs {
  std::optional<int> partnerId;
  std::optional<QString> key;

  static constexpr const char* kRoute = "MasterWizardWrapperRoute";
  static constexpr const char* kPath = "/master-wizard";
  static constexpr const char* kRecord = "MasterWizardWrapperRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("partnerId", &MasterWizardWrapperRouteArgs::partnerId),
                      field("key", &MasterWizardWrapperRouteArgs::key)};
  }
};
