#pragma once

#include <QString>

#include <vector>

#include "core/json/json.h"
#include "server/model/delivery_records.h"

// The server's typed views of the order tables, read from what client
// terminals send and from the rows read back: every record fixes its keys (the
// table's columns) and their order, and fills a missing key with its default.
// A record is the row as an ordered JSON object; reading throws
// std::invalid_argument for a value of the wrong type.

// `d_order`, an order header: 36 keys.
namespace DOrderRemote {
const std::vector<ServerRecordField>& fields();
Json fromJson(const Json& row);
}  // namespace DOrderRemote

// `t_order_tax`, a line's tax or (with no line or line "0") an order's: 13 keys.
namespace TOrderTaxRemote {
const std::vector<ServerRecordField>& fields();
Json fromJson(const Json& row);
inline Json toJson(const Json& record) { return record; }
inline Json toJson(Json&& record) { return std::move(record); }
}  // namespace TOrderTaxRemote

// `t_order_cookingtime`, the kitchen status of a line: 7 keys; the status is
// held as an integer and written as its text.
namespace TOrderCookingTimeRemote {
const std::vector<ServerRecordField>& fields();
Json fromJson(const Json& row);
// A row without a time goes out with the time of the request.
Json toJson(const Json& record);
}  // namespace TOrderCookingTimeRemote

// `t_order`, one line (a modifier is a line of its own): 34 columns, and the
// line's own taxes and cooking rows.
struct TOrderRemote {
  Json columns;
  std::vector<Json> taxes;    // TOrderTaxRemote
  std::vector<Json> cooking;  // TOrderCookingTimeRemote

  static const std::vector<ServerRecordField>& fields();
  static TOrderRemote fromJson(const Json& row);
  QString id() const { return json::text(columns, "id"); }
  // The row of the line.
  Json toJson() const { return columns; }
  // The row followed by "t_order_tax" and "t_order_cookingtime"; from a
  // line that is done with, its rows are moved across.
  Json toJsonData() const&;
  Json toJsonData() &&;
};

// `t_order_price_type`, one payment: 19 keys.
namespace TOrderPriceTypeRemote {
const std::vector<ServerRecordField>& fields();
Json fromJson(const Json& row);
}  // namespace TOrderPriceTypeRemote

// `t_order_discount`: 15 keys.
namespace TOrderDiscountRemote {
const std::vector<ServerRecordField>& fields();
Json fromJson(const Json& row);
}  // namespace TOrderDiscountRemote

// `r_table_details`, one audit row: 7 keys.
namespace RTableDetailsRemote {
const std::vector<ServerRecordField>& fields();
Json fromJson(const Json& row);
}  // namespace RTableDetailsRemote

// `s_stop_list`, one stop-list entry of a menu item: 22 keys.
namespace SStopListRemote {
const std::vector<ServerRecordField>& fields();
Json fromJson(const Json& row);
}  // namespace SStopListRemote
