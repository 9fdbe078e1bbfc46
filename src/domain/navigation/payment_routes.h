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
#include "domain/navigation/yirv_receipt_routes.h"

// The tables, table guests and transactions pages that a finished payment
// goes back to. The pages of the payment road have a header each, named
// after the page, and come in through this one for the files that still
// include it.

struct TablesRouteArgs {
  std::optional<QString> key;
  bool isTransferCheck = false;
  bool isChangingOrder = false;
  bool isMergeTables = false;
  bool isMovingTOrders = false;
  bool fromPINScreen = false;
  std::optional<Json> tableForAutoSelect;
  std::optional<QString> tableName;

  static constexpr const char* kRoute = "TablesRoute";
  static constexpr const char* kPath = "/table-service";
  static constexpr const char* kRecord = "TablesRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &TablesRouteArgs::key),
                      field("isTransferCheck", &TablesRouteArgs::isTransferCheck),
                      field("isChangingOrder", &TablesRouteArgs::isChangingOrder),
                      field("isMergeTables", &TablesRouteArgs::isMergeTables),
                      field("isMovingTOrders", &TablesRouteArgs::isMovingTOrders),
                      field("fromPINScreen", &TablesRouteArgs::fromPINScreen),
                      field("tableForAutoSelect", &TablesRouteArgs::tableForAutoSelect),
                      field("tableName", &TablesRouteArgs::tableName)};
  }
};

// The number of guests a free table asks for before its order opens.
struct TableGuestsRouteArgs {
  QString locationID;  // required
  QString objectID;    // required
  QString tableName;   // required
  std::optional<QString> key;
  std::optional<Json> outsideTOrders;

  static constexpr const char* kRoute = "TableGuestsRoute";
  static constexpr const char* kPath = "/table-guests";
  static constexpr const char* kRecord = "TableGuestsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("locationID", &TableGuestsRouteArgs::locationID),
                      field("objectID", &TableGuestsRouteArgs::objectID),
                      field("tableName", &TableGuestsRouteArgs::tableName),
                      field("key", &TableGuestsRouteArgs::key),
                      field("outsideTOrders", &TableGuestsRouteArgs::outsideTOrders)};
  }
};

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

