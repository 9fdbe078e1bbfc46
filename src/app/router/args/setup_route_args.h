#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"

// The business setup wizard, opened for a partner or for the terminal's
// own account: a page with no screen yet, kept by the route table
// (app_route_table.cpp).

struct MasterWizardWrapperRouteArgs {
  std::optional<int> partnerId;
  std::optional<QString> key;

  static constexpr const char* kRecord = "MasterWizardWrapperRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("partnerId", &MasterWizardWrapperRouteArgs::partnerId),
                      field("key", &MasterWizardWrapperRouteArgs::key)};
  }
};
