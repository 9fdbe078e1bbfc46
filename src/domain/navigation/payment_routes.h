#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/delivery_routes.h"
#include "domain/navigation/eod_routes.h"
#include "domain/navigation/order_list_routes.h"
#include "domain/navigation/order_routes.h"
#include "domain/navigation/receipt_options_routes.h"
#include "domain/navigation/reports_routes.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"
#include "domain/navigation/terminal_routes.h"
#include "domain/navigation/tips_routes.h"
#include "domain/navigation/yorv_receipt_routes.h"
#include "domain/navigation/table_guests_routes.h"
#include "domain/navigation/table_service_routes.h"
#include "domain/payment/terminal_payment_info.h"

// The transactions page, which a finished payment may go back to. The other
// pages of the payment road (the tables and table guests among them) have a
// header each, named after the page, and come in through this one for the
// files that still include it.

struct TransactionsRouteArgs {
  std::optional<QString> key;
  std::optional<QString> employeeId;
  std::optional<QString> paymentTypeId;
  std::optional<QString> from;
  std::optional<QString> to;
  TipsFilterType tipsFilter = TipsFilterType::all;

  static constexpr const char* kRoute = "TransactionsRoute";
  static constexpr const char* kPath = "/transactions-history";
  static constexpr const char* kRecord = "TransactionsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &TransactionsRouteArgs::key),
                      field("employeeId", &TransactionsRouteArgs::employeeId),
                      field("paymentTypeId", &TransactionsRouteArgs::paymentTypeId),
                      field("from", &TransactionsRouteArgs::from),
                      field("to", &TransactionsRouteArgs::to),
                      field("tipsFilter", &TransactionsRouteArgs::tipsFilter)};
  }
};

