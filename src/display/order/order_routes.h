#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "domain/navigation/route_record.h"

// The split page: the order's lines by seat, its seat labels and its header.
// The lines travel as they are between the order page and the split page.
struct OrderSplitRouteArgs {
  std::map<int, std::vector<TOrder>> orderItems;  // required
  QStringList tabTexts;                           // required
  DOrder dOrder;                                  // required
  QString objectID;
  std::optional<QString> key;

  static constexpr const char* kRoute = "OrderSplitRoute";
  static constexpr const char* kPath = "/order-split";
  static constexpr const char* kRecord = "OrderSplitRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("orderItems", &OrderSplitRouteArgs::orderItems),
                      field("tabTexts", &OrderSplitRouteArgs::tabTexts), field("dOrder", &OrderSplitRouteArgs::dOrder),
                      field("objectID", &OrderSplitRouteArgs::objectID), field("key", &OrderSplitRouteArgs::key)};
  }
};
