#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <tuple>

#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The camera barcode scanner page, which any screen may open: `onScan` takes
// the raw texts of the codes of the first capture. Leaving the page is the
// opener's task.
struct SimpleBarcodeScannerRouteArgs {
  std::function<void(const QStringList&)> onScan;  // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "SimpleBarcodeScannerRoute";
  static constexpr const char* kPath = "/simple-barcode-scanner";
  static constexpr const char* kRecord = "SimpleBarcodeScannerRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("onScan", &SimpleBarcodeScannerRouteArgs::onScan),
                      field("key", &SimpleBarcodeScannerRouteArgs::key)};
  }
};
