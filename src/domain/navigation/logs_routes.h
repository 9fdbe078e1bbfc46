#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The log screens: the list of stored errors and one error's details, the
// pages other features open.

struct LogsPage {
  static constexpr const char* kRoute = "LogsRoute";
  static constexpr const char* kPath = "/logs";
};

// The socket channel's message log, a plain page over the other screens.
struct SocketLogsPage {
  static constexpr const char* kRoute = "SocketLogsRoute";
  static constexpr const char* kPath = "/socket-logs";
};

struct DetailsRouteArgs {
  QString text;     // required
  QString details;  // required
  QString stackTrace;
  std::optional<QString> key;

  static constexpr const char* kRoute = "DetailsRoute";
  static constexpr const char* kPath = "/details";
  static constexpr const char* kRecord = "DetailsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("text", &DetailsRouteArgs::text), field("details", &DetailsRouteArgs::details),
                      field("stackTrace", &DetailsRouteArgs::stackTrace),
                      field("key", &DetailsRouteArgs::key)};
  }
};
