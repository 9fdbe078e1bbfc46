#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"

// The appearance settings' preview of the Yorv portrait register: a page
// with no screen yet, kept by the route table (app_route_table.cpp).

struct YorvPortraitPreviewRouteArgs {
  std::optional<QString> key;

  static constexpr const char* kRecord = "YorvPortraitPreviewRouteArgs";
  static constexpr auto fields() { return std::tuple{field("key", &YorvPortraitPreviewRouteArgs::key)}; }
};
