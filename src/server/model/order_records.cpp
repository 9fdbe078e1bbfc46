#include "server/model/order_records.h"

#include <stdexcept>

#include "core/clock.h"

namespace {

using Rule = ServerRecordField::Rule;

ServerRecordField textField(const char* key, Json fallback = Json(), Rule rule = Rule::plain) {
  return ServerRecordField{key, true, std::move(fallback), rule};
}
ServerRecordField any(const char* key, Json fallback = Json(), Rule rule = Rule::plain) {
  return ServerRecordField{key, false, std::move(fallback), rule};
}
ServerRecordField blankText(const char* key, Json fallback) {
  return textField(key, std::move(fallback), Rule::blank);
}
ServerRecordField blankAny(const char* key, Json fallback) {
  return any(key, std::move(fallback), Rule::blank);
}

std::vector<Json> listOf(const Json& row, const char* key, Json (*read)(const Json&)) {
  std::vector<Json> list;
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return list;
  if (!found->is_array()) throw std::invalid_argument(std::string("TOrderRemote.") + key + " must be a list");
  for (const Json& element : *found) list.push_back(read(element));
  return list;
}

}  // namespace

namespace DOrderRemote {

const std::vector<ServerRecordField>& fields() {
  static const std::vector<ServerRecordField> list = {
      textField("id", ""),
      textField("guid", ""),
      textField("idout", ""),
      textField("idlink", ""),
      blankText("parentid", "0"),
      blankAny("isgroup", 0),
      textField("name", ""),
      textField("creationdt", "0000-00-00 00:00:00"),
      blankText("changeid", "0"),
      blankText("employeeid", "0"),
      blankText("clientid", "0"),
      blankText("objectid", "0"),
      blankText("paymentid", "0"),
      any("servicepercent"),
      any("handservicepercent", 0),
      any("discountpercent"),
      any("discountsum", 0.0),
      any("printed", 0),
      any("closed", 0),
      textField("dtclose", "0000-00-00 00:00:00"),
      textField("note"),
      any("guestcount"),
      any("totalsum", 0.0),
      any("subtotal", 0.0),
      textField("idautomated_point"),
      any("servicesum", 0.0),
      any("handservicesum", 0.0),
      any("sumfromclient", 0.0),
      textField("wpid", "0"),
      textField("discountid", "0"),
      textField("interfaceid", "0"),
      textField("barcode"),
      any("conducted", 0),
      any("emp_pay"),
      any("order_type", 0),
      textField("last_action_dt"),
  };
  return list;
}

Json fromJson(const Json& row) {
  return ServerRecord::normalise(fields(), row, "DOrderRemote");
}

}  // namespace DOrderRemote

namespace TOrderTaxRemote {

const std::vector<ServerRecordField>& fields() {
  static const std::vector<ServerRecordField> list = {
      textField("id", ""),        textField("idlink", ""),     textField("d_order_id"),   textField("t_order_id"), textField("item_id", "0"),
      textField("tax_id", "0"),   any("tax_amount"),      any("tax_percent"),   any("fee_amount"),  any("fee_percent"),
      any("included"),       textField("dt"),             any("mark_deleted", 0),
  };
  return list;
}

Json fromJson(const Json& row) {
  return ServerRecord::normalise(fields(), row, "TOrderTaxRemote");
}

}  // namespace TOrderTaxRemote

namespace TOrderCookingTimeRemote {

const std::vector<ServerRecordField>& fields() {
  static const std::vector<ServerRecordField> list = {
      textField("id", ""),
      textField("idlink", ""),
      textField("d_order_id"),
      textField("t_order_id"),
      any("cooking_status", 0, Rule::integer),
      textField("dt"),
      textField("mark_deleted", "0"),
  };
  return list;
}

Json fromJson(const Json& row) {
  return ServerRecord::normalise(fields(), row, "TOrderCookingTimeRemote");
}

Json toJson(const Json& record) {
  Json out = record;
  out["cooking_status"] = json::utf8(json::textForm(record.value("cooking_status", Json(0))));
  if (out["dt"].is_null()) {
    out["dt"] = json::utf8(Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  }
  return out;
}

}  // namespace TOrderCookingTimeRemote

const std::vector<ServerRecordField>& TOrderRemote::fields() {
  static const std::vector<ServerRecordField> list = {
      textField("id", ""),
      textField("idout", ""),
      textField("idlink", ""),
      textField("parentid", "0"),
      any("isgroup", 0),
      textField("name", ""),
      textField("orderid"),
      textField("itemid"),
      textField("employeeid"),
      any("quantity", 0.0),
      any("unit_quantity", 1.0),
      any("price", 0.0),
      any("sum", 0.0),
      textField("iddoc"),
      textField("label"),
      textField("dt", ""),
      any("printed", 0),
      textField("printerid"),
      any("complex", 0),
      textField("note"),
      any("servicepercent"),
      any("servicesum", 0.0),
      textField("discountid"),
      any("discountpercent"),
      any("discountsum", 0.0),
      any("discountamount", 0.0),
      any("salesum", 0.0),
      any("coocked", 0),
      textField("specificationid", "0"),
      textField("measure_id", "0"),
      any("print_priority", 0),
      any("cooking_priority"),
      textField("refuse_id", "0", Rule::emptyText),
      any("mark_deleted", 0),
  };
  return list;
}

TOrderRemote TOrderRemote::fromJson(const Json& row) {
  TOrderRemote line;
  line.columns = ServerRecord::normalise(fields(), row, "TOrderRemote");
  line.taxes = listOf(row, "t_order_tax", &TOrderTaxRemote::fromJson);
  line.cooking = listOf(row, "t_order_cookingtime", &TOrderCookingTimeRemote::fromJson);
  return line;
}

Json TOrderRemote::toJsonData() const {
  Json out = columns;
  Json taxList = Json::array();
  for (const Json& tax : taxes) taxList.push_back(TOrderTaxRemote::toJson(tax));
  Json cookingList = Json::array();
  for (const Json& row : cooking) cookingList.push_back(TOrderCookingTimeRemote::toJson(row));
  out["t_order_tax"] = std::move(taxList);
  out["t_order_cookingtime"] = std::move(cookingList);
  return out;
}

namespace TOrderPriceTypeRemote {

const std::vector<ServerRecordField>& fields() {
  static const std::vector<ServerRecordField> list = {
      textField("id", ""),          textField("idout", ""),        textField("idlink", ""),       blankText("parentid", "0"),
      blankAny("isgroup", 0),  textField("name", ""),         textField("email"),            textField("phone"),
      textField("orderid"),         textField("pricetypeid", "0"), any("sum", 0.0),          any("sum_client", 0.0),
      blankAny("mark_deleted", 0), blankText("tip_id", "0"), any("tip_amount", 0.0), textField("payment_data"),
      textField("note"),            textField("label"),            textField("dt"),
  };
  return list;
}

Json fromJson(const Json& row) {
  return ServerRecord::normalise(fields(), row, "TOrderPriceTypeRemote");
}

}  // namespace TOrderPriceTypeRemote

namespace TOrderDiscountRemote {

const std::vector<ServerRecordField>& fields() {
  static const std::vector<ServerRecordField> list = {
      textField("id", ""),          textField("guid", ""),           textField("idlink", ""),        textField("idout", ""),
      textField("parentid", "0"),   any("isgroup", 0),          textField("d_order_id", "0"),   textField("t_order_id", "0"),
      any("discount_amount", 0.0), any("discount_percent", 0.0), textField("discount_id", "0"), textField("comment", ""),
      textField("dt", ""),          textField("dtedit", ""),         any("mark_deleted", 0),
  };
  return list;
}

Json fromJson(const Json& row) {
  return ServerRecord::normalise(fields(), row, "TOrderDiscountRemote");
}

}  // namespace TOrderDiscountRemote

namespace RTableDetailsRemote {

const std::vector<ServerRecordField>& fields() {
  static const std::vector<ServerRecordField> list = {
      textField("id", ""),       textField("idlink", ""),   textField("table_name"),    textField("table_row_id"),
      textField("key_name"),     textField("key_value"),    any("mark_deleted", 0),
  };
  return list;
}

Json fromJson(const Json& row) {
  return ServerRecord::normalise(fields(), row, "RTableDetailsRemote");
}

}  // namespace RTableDetailsRemote

namespace SStopListRemote {

const std::vector<ServerRecordField>& fields() {
  static const std::vector<ServerRecordField> list = {
      textField("id", ""),          textField("idlink", ""),    textField("idout", ""),      any("is_group", 0),
      textField("parent_itemid"),   textField("employeeid"),    textField("apid"),           textField("menu_item_id"),
      textField("dtedit"),          any("mark_deleted", 0), textField("datefrom"),      textField("dateto"),
      any("mon"),              any("tue"),            any("wed"),             any("thu"),
      any("fri"),              any("sat"),            any("sun"),             textField("source", "back"),
      textField("stock_dt"),        any("stock_quantity"),
  };
  return list;
}

Json fromJson(const Json& row) {
  return ServerRecord::normalise(fields(), row, "SStopListRemote");
}

}  // namespace SStopListRemote
