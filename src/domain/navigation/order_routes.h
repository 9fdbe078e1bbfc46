#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The order page, opened from the tables, the order list, the delivery list
// and the payment's ways back. Orders travel in their JSON row form.

struct OrderRouteArgs {
  NavigateTo navigateTo{};  // required
  std::optional<bool> isClosed;
  std::optional<QString> key;
  int numberOfGuests = 0;
  QString locationID;
  std::optional<Json> dOrder;
  std::optional<QString> objectId;
  std::optional<QString> deliveryID;
  DOrderType dOrderType = DOrderType::tableService;
  std::optional<DOrderType> initialOrderType;
  std::optional<QString> note;
  std::optional<Json> localTOrders;
  std::optional<bool> createNewQuickOrder;

  static constexpr const char* kRoute = "OrderRoute";
  static constexpr const char* kPath = "/order";
  static constexpr const char* kRecord = "OrderRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("navigateTo", &OrderRouteArgs::navigateTo),
                      field("isClosed", &OrderRouteArgs::isClosed),
                      field("key", &OrderRouteArgs::key),
                      field("numberOfGuests", &OrderRouteArgs::numberOfGuests),
                      field("locationID", &OrderRouteArgs::locationID),
                      field("dOrder", &OrderRouteArgs::dOrder),
                      field("objectId", &OrderRouteArgs::objectId),
                      field("deliveryID", &OrderRouteArgs::deliveryID),
                      field("dOrderType", &OrderRouteArgs::dOrderType),
                      field("initialOrderType", &OrderRouteArgs::initialOrderType),
                      field("note", &OrderRouteArgs::note),
                      field("localTOrders", &OrderRouteArgs::localTOrders),
                      field("createNewQuickOrder", &OrderRouteArgs::createNewQuickOrder)};
  }
};
