/*
 * Argument records that stand for the checkout and refund pages: handing one to Navigator's push
 * or replaceAll picks the page and carries its values. Each record holds its values as plain
 * members, its static constants give the route class, path and record name, and fields() pairs a
 * string with a pointer to each member. A member added to a record therefore needs its own entry
 * in fields() to be listed there.
 */
#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The checkout and its refund pages, opened from the order, the order list
// and the closed order's payments. Orders travel in their JSON row form.

struct OrderCheckoutRouteArgs {
  QString idout;            // required
  QString orderId;          // required
  // The empty braces give the enum's zero value, so a record built without this member still
  // compiles; the caller has to set it and dOrderType on purpose.
  NavigateTo navigateTo{};  // required
  DOrderType dOrderType{};  // required
  std::optional<QString> tableName;
  // A number, not a flag, despite its name; 0 when the caller leaves it out.
  double showChange = 0;
  std::optional<QString> key;

  static constexpr const char* kRoute = "OrderCheckoutRoute";
  static constexpr const char* kPath = "/order-checkout";
  static constexpr const char* kRecord = "OrderCheckoutRouteArgs";
  // Each string repeats its member's spelling, and the entries follow the declaration order.
  // Renaming a member means changing both halves of its pair.
  static constexpr auto fields() {
    return std::tuple{field("idout", &OrderCheckoutRouteArgs::idout),
                      field("orderId", &OrderCheckoutRouteArgs::orderId),
                      field("navigateTo", &OrderCheckoutRouteArgs::navigateTo),
                      field("dOrderType", &OrderCheckoutRouteArgs::dOrderType),
                      field("tableName", &OrderCheckoutRouteArgs::tableName),
                      field("showChange", &OrderCheckoutRouteArgs::showChange),
                      field("key", &OrderCheckoutRouteArgs::key)};
  }
};

struct OrderRefundRouteArgs {
  double sum = 0;           // required
  Json tOrderPriceType;     // required
  bool isCard = false;      // required
  Json order;               // required
  NavigateTo navigateTo{};  // required
  // Without a value no model was given, which is not the same as a present Json that holds null.
  std::optional<Json> splitGuestModel;
  std::optional<QString> key;

  // The path does not follow the route class here. Navigator's popUntilRouteWithName, isActive and
  // closed go by the class name, so they need "OrderRefundRoute", not a name derived from the
  // path.
  static constexpr const char* kRoute = "OrderRefundRoute";
  static constexpr const char* kPath = "/order-checkout-calculator";
  static constexpr const char* kRecord = "OrderRefundRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("sum", &OrderRefundRouteArgs::sum),
                      field("tOrderPriceType", &OrderRefundRouteArgs::tOrderPriceType),
                      field("isCard", &OrderRefundRouteArgs::isCard),
                      field("order", &OrderRefundRouteArgs::order),
                      field("navigateTo", &OrderRefundRouteArgs::navigateTo),
                      field("splitGuestModel", &OrderRefundRouteArgs::splitGuestModel),
                      field("key", &OrderRefundRouteArgs::key)};
  }
};

// Carries the order alone: unlike OrderRefundRouteArgs it has no navigateTo, sum or card flag, so
// a page opened with it gets no destination from its arguments.
struct OrderPartiallyRefundRouteArgs {
  Json order;  // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "OrderPartiallyRefundRoute";
  static constexpr const char* kPath = "/order-part-refund";
  static constexpr const char* kRecord = "OrderPartiallyRefundRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("order", &OrderPartiallyRefundRouteArgs::order),
                      field("key", &OrderPartiallyRefundRouteArgs::key)};
  }
};

// The Vantor checkout's cash payment and the thank-you page after it.
struct VantorOrderCheckoutPartialRouteArgs {
  // The three amounts are independent values and nothing here derives one from the others. With
  // total 50 and tendered 20, a remaining left out stays 0, so the caller must work it out and
  // pass it.
  double total = 0;      // required
  double tendered = 0;   // required
  double remaining = 0;  // required
  Json aorder;           // required
  // The check of a split the cash pays.
  std::optional<Json> splitCheck;
  std::optional<QString> key;

  static constexpr const char* kRoute = "VantorOrderCheckoutPartialRoute";
  static constexpr const char* kPath = "/checkout-partial";
  static constexpr const char* kRecord = "VantorOrderCheckoutPartialRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("total", &VantorOrderCheckoutPartialRouteArgs::total),
                      field("tendered", &VantorOrderCheckoutPartialRouteArgs::tendered),
                      field("remaining", &VantorOrderCheckoutPartialRouteArgs::remaining),
                      field("aorder", &VantorOrderCheckoutPartialRouteArgs::aorder),
                      field("splitCheck", &VantorOrderCheckoutPartialRouteArgs::splitCheck),
                      field("key", &VantorOrderCheckoutPartialRouteArgs::key)};
  }
};

// Takes two order values where the cash payment's record takes one, and has no splitCheck, so a
// split's check does not travel on in a field of its own. The spelling also differs: aOrder here,
// aorder there, and the strings in fields() differ in the same way.
struct VantorOrderCheckoutPartialDoneRouteArgs {
  double total = 0;      // required
  double tendered = 0;   // required
  double remaining = 0;  // required
  Json dOrder;           // required
  Json aOrder;           // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "VantorOrderCheckoutPartialDoneRoute";
  static constexpr const char* kPath = "/checkout-partial-done";
  static constexpr const char* kRecord = "VantorOrderCheckoutPartialDoneRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("total", &VantorOrderCheckoutPartialDoneRouteArgs::total),
                      field("tendered", &VantorOrderCheckoutPartialDoneRouteArgs::tendered),
                      field("remaining", &VantorOrderCheckoutPartialDoneRouteArgs::remaining),
                      field("dOrder", &VantorOrderCheckoutPartialDoneRouteArgs::dOrder),
                      field("aOrder", &VantorOrderCheckoutPartialDoneRouteArgs::aOrder),
                      field("key", &VantorOrderCheckoutPartialDoneRouteArgs::key)};
  }
};
