#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "domain/order_list/order_list_entry.h"
#include "domain/navigation/route_record.h"

// The Dravon order detail: the list row's placed-at text, the list entry
// and its lines sorted by id. Only the Dravon order list opens it.
struct YorvDetailOrderRouteArgs {
  QString dateTime;                   // required
  std::optional<SOrderList> orderList;  // required
  std::vector<TOrder> tOrderList;
  std::optional<QString> key;

  static constexpr const char* kRoute = "YorvDetailOrderRoute";
  static constexpr const char* kPath = "/yorv-detail-order";
  static constexpr const char* kRecord = "YorvDetailOrderRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("tOrderList", &YorvDetailOrderRouteArgs::tOrderList),
                      field("dateTime", &YorvDetailOrderRouteArgs::dateTime),
                      field("orderList", &YorvDetailOrderRouteArgs::orderList),
                      field("key", &YorvDetailOrderRouteArgs::key)};
  }
};
