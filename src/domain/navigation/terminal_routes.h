#pragma once

#include <optional>
#include <tuple>

#include "data/models/s_payment_device.h"
#include "domain/navigation/route_record.h"
#include "domain/payment/terminal_payment_info.h"

// The terminal payment screen's request: a payment or a report, the device
// chosen for it (none: the screen works without one, or the operation picks
// its own) and whether a card payment is taken here even with a paired
// customer display. A page reached without a request shows nothing.
struct TerminalRouteArgs {
  std::optional<TerminalPaymentInfo> paymentData;
  std::optional<TerminalReportInfo> reportData;
  bool isPayHere = false;
  std::optional<SPaymentDevice> paymentDevice;

  static constexpr const char* kRoute = "TerminalRoute";
  static constexpr const char* kPath = "/terminal";
  static constexpr const char* kRecord = "TerminalRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("paymentData", &TerminalRouteArgs::paymentData),
                      field("reportData", &TerminalRouteArgs::reportData),
                      field("isPayHere", &TerminalRouteArgs::isPayHere),
                      field("paymentDevice", &TerminalRouteArgs::paymentDevice)};
  }
};
