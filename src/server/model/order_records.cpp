#include "server/model/order_records.h"

#include <stdexcept>

#include "core/clock.h"

namespace {

using Rule = ServerRecordField::Rule;

ServerRecordField textFieldOrderRecords(const char* key, Json fallback = Json(), Rule rule = Rule::plain) {
  return ServerRecordField{key, true, std::move(fallback), rule};
}
ServerRecordField anyOrderRecords(const char* key, Json fallback = Json(), Rule rule = Rule::plain) {
  return ServerRecordField{key, false, std::move(fallback), rule};
}
ServerRecordField blankText(const char* key, Json fallback) {
  return textFieldOrderRecords(key, std::move(fallback), Rule::blank);
}
ServerRecordField blankAny(const char* key, Json fallback) {
  return anyOrderRecords(key, std::move(fallback), Rule::blank);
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
      textFieldOrderRecords("id", ""),
      textFieldOrderRecords("guid", ""),
      textFieldOrderRecords("idout", ""),
      textFieldOrderRecords("idlink", ""),
      blankText("parentid", "0"),
      blankAny("isgroup", 0),
      textFieldOrderRecords("name", ""),
      textFieldOrderRecords("creationdt", "0000-00-00 00:00:00"),
      blankText("changeid", "0"),
      blankText("employeeid", "0"),
      blankText("clientid", "0"),
      blankText("objectid", "0"),
      blankText("paymentid", "0"),
      anyOrderRecords("servicepercent"),
      anyOrderRecords("handservicepercent", 0),
      anyOrderRecords("discountpercent"),
      // The order discount's amount: without it a reload gives the order
      // its total before that discount.
      anyOrderRecords("discountamount"),
      anyOrderRecords("discountsum", 0.0),
      anyOrderRecords("printed", 0),
      anyOrderRecords("closed", 0),
      textFieldOrderRecords("dtclose", "0000-00-00 00:00:00"),
      textFieldOrderRecords("note"),
      anyOrderRecords("guestcount"),
      anyOrderRecords("totalsum", 0.0),
      anyOrderRecords("subtotal", 0.0),
      textFieldOrderRecords("idautomated_point"),
      anyOrderRecords("servicesum", 0.0),
      anyOrderRecords("handservicesum", 0.0),
      anyOrderRecords("sumfromclient", 0.0),
      textFieldOrderRecords("wpid", "0"),
      textFieldOrderRecords("discountid", "0"),
      textFieldOrderRecords("interfaceid", "0"),
      textFieldOrderRecords("barcode"),
      anyOrderRecords("conducted", 0),
      anyOrderRecords("emp_pay"),
      anyOrderRecords("order_type", 0),
      textFieldOrderRecords("last_action_dt"),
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
      textFieldOrderRecords("id", ""),       textFieldOrderRecords("idlink", ""),
      textFieldOrderRecords("d_order_id"),   textFieldOrderRecords("t_order_id"),
      textFieldOrderRecords("item_id", "0"), textFieldOrderRecords("tax_id", "0"),
      anyOrderRecords("tax_amount"),         anyOrderRecords("tax_percent"),
      anyOrderRecords("fee_amount"),         anyOrderRecords("fee_percent"),
      anyOrderRecords("included"),           textFieldOrderRecords("dt"),
      anyOrderRecords("mark_deleted", 0),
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
      textFieldOrderRecords("id", ""),
      textFieldOrderRecords("idlink", ""),
      textFieldOrderRecords("d_order_id"),
      textFieldOrderRecords("t_order_id"),
      anyOrderRecords("cooking_status", 0, Rule::integer),
      textFieldOrderRecords("dt"),
      textFieldOrderRecords("mark_deleted", "0"),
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
      textFieldOrderRecords("id", ""),
      textFieldOrderRecords("idout", ""),
      textFieldOrderRecords("idlink", ""),
      textFieldOrderRecords("parentid", "0"),
      anyOrderRecords("isgroup", 0),
      textFieldOrderRecords("name", ""),
      textFieldOrderRecords("orderid"),
      textFieldOrderRecords("itemid"),
      textFieldOrderRecords("employeeid"),
      anyOrderRecords("quantity", 0.0),
      anyOrderRecords("unit_quantity", 1.0),
      anyOrderRecords("price", 0.0),
      anyOrderRecords("sum", 0.0),
      textFieldOrderRecords("iddoc"),
      textFieldOrderRecords("label"),
      textFieldOrderRecords("dt", ""),
      anyOrderRecords("printed", 0),
      textFieldOrderRecords("printerid"),
      anyOrderRecords("complex", 0),
      textFieldOrderRecords("note"),
      anyOrderRecords("servicepercent"),
      anyOrderRecords("servicesum", 0.0),
      textFieldOrderRecords("discountid"),
      anyOrderRecords("discountpercent"),
      anyOrderRecords("discountsum", 0.0),
      anyOrderRecords("discountamount", 0.0),
      anyOrderRecords("salesum", 0.0),
      anyOrderRecords("coocked", 0),
      textFieldOrderRecords("specificationid", "0"),
      textFieldOrderRecords("measure_id", "0"),
      anyOrderRecords("print_priority", 0),
      anyOrderRecords("cooking_priority"),
      textFieldOrderRecords("refuse_id", "0", Rule::emptyText),
      anyOrderRecords("mark_deleted", 0),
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

Json TOrderRemote::toJsonData() const& {
  TOrderRemote copy = *this;
  return std::move(copy).toJsonData();
}

Json TOrderRemote::toJsonData() && {
  Json out = std::move(columns);
  Json taxList = Json::array();
  for (Json& tax : taxes) taxList.push_back(TOrderTaxRemote::toJson(std::move(tax)));
  Json cookingList = Json::array();
  for (const Json& row : cooking) cookingList.push_back(TOrderCookingTimeRemote::toJson(row));
  out["t_order_tax"] = std::move(taxList);
  out["t_order_cookingtime"] = std::move(cookingList);
  return out;
}

namespace TOrderPriceTypeRemote {

const std::vector<ServerRecordField>& fields() {
  static const std::vector<ServerRecordField> list = {
      textFieldOrderRecords("id", ""),
      textFieldOrderRecords("idout", ""),
      textFieldOrderRecords("idlink", ""),
      blankText("parentid", "0"),
      blankAny("isgroup", 0),
      textFieldOrderRecords("name", ""),
      textFieldOrderRecords("email"),
      textFieldOrderRecords("phone"),
      textFieldOrderRecords("orderid"),
      textFieldOrderRecords("pricetypeid", "0"),
      anyOrderRecords("sum", 0.0),
      anyOrderRecords("sum_client", 0.0),
      blankAny("mark_deleted", 0),
      blankText("tip_id", "0"),
      anyOrderRecords("tip_amount", 0.0),
      textFieldOrderRecords("payment_data"),
      textFieldOrderRecords("note"),
      textFieldOrderRecords("label"),
      textFieldOrderRecords("dt"),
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
      textFieldOrderRecords("id", ""),           textFieldOrderRecords("guid", ""),
      textFieldOrderRecords("idlink", ""),       textFieldOrderRecords("idout", ""),
      textFieldOrderRecords("parentid", "0"),    anyOrderRecords("isgroup", 0),
      textFieldOrderRecords("d_order_id", "0"),  textFieldOrderRecords("t_order_id", "0"),
      anyOrderRecords("discount_amount", 0.0),   anyOrderRecords("discount_percent", 0.0),
      textFieldOrderRecords("discount_id", "0"), textFieldOrderRecords("comment", ""),
      textFieldOrderRecords("dt", ""),           textFieldOrderRecords("dtedit", ""),
      anyOrderRecords("mark_deleted", 0),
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
      textFieldOrderRecords("id", ""),     textFieldOrderRecords("idlink", ""),
      textFieldOrderRecords("table_name"), textFieldOrderRecords("table_row_id"),
      textFieldOrderRecords("key_name"),   textFieldOrderRecords("key_value"),
      anyOrderRecords("mark_deleted", 0),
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
      textFieldOrderRecords("id", ""),
      textFieldOrderRecords("idlink", ""),
      textFieldOrderRecords("idout", ""),
      anyOrderRecords("is_group", 0),
      textFieldOrderRecords("parent_itemid"),
      textFieldOrderRecords("employeeid"),
      textFieldOrderRecords("apid"),
      textFieldOrderRecords("menu_item_id"),
      textFieldOrderRecords("dtedit"),
      anyOrderRecords("mark_deleted", 0),
      textFieldOrderRecords("datefrom"),
      textFieldOrderRecords("dateto"),
      anyOrderRecords("mon"),
      anyOrderRecords("tue"),
      anyOrderRecords("wed"),
      anyOrderRecords("thu"),
      anyOrderRecords("fri"),
      anyOrderRecords("sat"),
      anyOrderRecords("sun"),
      textFieldOrderRecords("source", "back"),
      textFieldOrderRecords("stock_dt"),
      anyOrderRecords("stock_quantity"),
  };
  return list;
}

Json fromJson(const Json& row) {
  return ServerRecord::normalise(fields(), row, "SStopListRemote");
}

}  // namespace SStopListRemote
