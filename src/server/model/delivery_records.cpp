/*
 * Brings loosely typed JSON rows into fixed record shapes. Each shape is a list of fields, built
 * once on first use and shared read-only afterwards; ServerRecord::normalise() walks such a list
 * rather than the row. The result therefore has every listed key, in the list's order, and drops
 * keys of the row that the list does not name.
 */
#include "server/model/delivery_records.h"

#include <cmath>
#include <stdexcept>

#include "core/utils/extensions.h"

namespace {

// A value that is present must be a string, or normalise() throws. Without a fallback an absent
// field comes out as null.
ServerRecordField textField(const char* key, Json fallback = Json()) {
  return ServerRecordField{key, true, std::move(fallback)};
}
// Takes a present value of whatever JSON type, unchanged.
ServerRecordField any(const char* key, Json fallback = Json()) {
  return ServerRecordField{key, false, std::move(fallback)};
}

}  // namespace

namespace ServerRecord {

// Never throws: what is not a whole number becomes 0. So 12.0 and "12" give 12, while 12.5, "abc",
// true and null give 0.
Json integerOf(const Json& value) {
  if (value.is_number_integer()) return value;
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // The bound lies below the largest qint64, about 9.22e18, so the cast cannot overflow: 1e19
    // gives 0.
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.0e18) {
      return static_cast<qint64>(number);
    }
    return 0;
  }
  if (!value.is_string()) return 0;
  bool ok = false;
  const qint64 number = json::textForm(value).toLongLong(&ok);
  return ok ? Json(number) : Json(0);
}

// Throws std::invalid_argument for a row that is not an object and for a text field of another
// type; `record` only names the record in the message. The fields of one list must have distinct
// keys.
Json normalise(const std::vector<ServerRecordField>& fields, const Json& row, const char* record) {
  if (!row.is_object()) throw std::invalid_argument(std::string(record) + " must be an object");
  Json out = Json::object();
  // Keys are new and in order: appended without a look-up each.
  auto& object = out.get_ref<Json::object_t&>();
  object.reserve(fields.size());
  for (const ServerRecordField& field : fields) {
    const auto found = row.find(field.key);
    // Handled ahead of the checks below, so an integer field ignores its fallback and its text
    // flag: missing or null gives 0.
    if (field.rule == ServerRecordField::Rule::integer) {
      object.emplace_back(field.key, found == row.end() ? Json(0) : integerOf(*found));
      continue;
    }
    // An explicit null counts as missing, so it takes the fallback and is not refused as a
    // non-text.
    bool absent = found == row.end() || found->is_null();
    if (!absent && field.rule == ServerRecordField::Rule::blank) absent = ObjectExtension::isNullOrEmpty(*found);
    // Only the exact empty string counts as absent under this rule; " " and 0 are kept or checked
    // as values.
    if (!absent && field.rule == ServerRecordField::Rule::emptyText) absent = *found == Json("");
    // Numbers are not converted: an "id" of 5 is refused, "5" passes.
    if (!absent && field.text && !found->is_string()) {
      throw std::invalid_argument(std::string(record) + "." + field.key + " must be a text");
    }
    object.emplace_back(field.key, absent ? field.fallback : *found);
  }
  return out;
}

}  // namespace ServerRecord

namespace DfRequestRemote {

const std::vector<ServerRecordField>& fields() {
  // The type of a fallback matters to the reader of the record: a missing "parentid" gives the
  // text "0", "cooktime" the integer 0, "totalsum" the float 0.0 and "emp_id" null.
  static const std::vector<ServerRecordField> list = {
      textField("id", ""),           textField("idout", ""),         textField("idlink", ""),
      textField("parentid", "0"),    any("isgroup", "0"),       textField("emp_id"),
      textField("objectid", "0"),    any("cooktime", 0),        textField("name", ""),
      textField("client_id"),        textField("ap_id"),             textField("tel"),
      textField("adress"),           textField("note"),              textField("create_ap_id"),
      any("create_dt"),         any("closed"),             textField("order_id"),
      textField("idlink_order_id"),  any("status_id"),          textField("dtedit"),
      textField("dt"),               textField("foreign_order_id"),  textField("foreign_system_name"),
      any("totalsum", 0.0),     any("discountsum", 0.0),   any("servicesum", 0.0),
      textField("courier_id", "0"),  textField("paymentid_order", "0"), textField("paymentid_delivery", "0"),
      any("delivery_sum", 0.0), any("use_delivery", 0),    textField("request_type_id", "0"),
      any("is_payed", 0),       textField("cancel_reason"),     textField("tracking_url"),
      any("tip_amount"),        textField("source_name"),       textField("asap_dt"),
  };
  return list;
}

}  // namespace DfRequestRemote

namespace TfRequestRemote {

const std::vector<ServerRecordField>& fields() {
  // "quantity", "price" and "sum" have no fallback, so a missing amount stays null and can be told
  // from zero.
  static const std::vector<ServerRecordField> list = {
      textField("id", ""),      textField("idout", ""),  textField("idlink", ""),    textField("parentid", "0"), textField("isgroup", "0"),
      textField("name", ""),    textField("request_id"), textField("itemid"),        any("quantity"),       any("price"),
      any("sum"),          textField("note"),       textField("dtedit"),        textField("complex", "0"),
  };
  return list;
}

}  // namespace TfRequestRemote

namespace TfRequestTaxRemote {

const std::vector<ServerRecordField>& fields() {
  // Only "id" and "tax_id" have a fallback; the other fields give null when absent.
  static const std::vector<ServerRecordField> list = {
      textField("id", ""),        textField("idlink"),     textField("df_request_id"), textField("tf_request_id"),
      textField("tax_id", "0"),   any("tax_amount"),  any("tax_percent"),    any("fee_amount"),
      any("fee_percent"),    any("included"),    textField("dt"),            any("mark_deleted"),
  };
  return list;
}

}  // namespace TfRequestTaxRemote
