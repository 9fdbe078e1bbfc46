#include "server/model/delivery_records.h"

#include <cmath>
#include <stdexcept>

#include "core/utils/extensions.h"

namespace {

ServerRecordField text(const char* key, Json fallback = Json()) {
  return ServerRecordField{key, true, std::move(fallback)};
}
ServerRecordField any(const char* key, Json fallback = Json()) {
  return ServerRecordField{key, false, std::move(fallback)};
}

}  // namespace

namespace ServerRecord {

Json integerOf(const Json& value) {
  if (value.is_number_integer()) return value;
  if (value.is_number_float()) {
    const double number = value.get<double>();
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

Json normalise(const std::vector<ServerRecordField>& fields, const Json& row, const char* record) {
  if (!row.is_object()) throw std::invalid_argument(std::string(record) + " must be an object");
  Json out = Json::object();
  // Keys are new and in order: appended without a look-up each.
  auto& object = out.get_ref<Json::object_t&>();
  object.reserve(fields.size());
  for (const ServerRecordField& field : fields) {
    const auto found = row.find(field.key);
    if (field.rule == ServerRecordField::Rule::integer) {
      object.emplace_back(field.key, found == row.end() ? Json(0) : integerOf(*found));
      continue;
    }
    bool absent = found == row.end() || found->is_null();
    if (!absent && field.rule == ServerRecordField::Rule::blank) absent = ObjectExtension::isNullOrEmpty(*found);
    if (!absent && field.rule == ServerRecordField::Rule::emptyText) absent = *found == Json("");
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
  static const std::vector<ServerRecordField> list = {
      text("id", ""),           text("idout", ""),         text("idlink", ""),
      text("parentid", "0"),    any("isgroup", "0"),       text("emp_id"),
      text("objectid", "0"),    any("cooktime", 0),        text("name", ""),
      text("client_id"),        text("ap_id"),             text("tel"),
      text("adress"),           text("note"),              text("create_ap_id"),
      any("create_dt"),         any("closed"),             text("order_id"),
      text("idlink_order_id"),  any("status_id"),          text("dtedit"),
      text("dt"),               text("foreign_order_id"),  text("foreign_system_name"),
      any("totalsum", 0.0),     any("discountsum", 0.0),   any("servicesum", 0.0),
      text("courier_id", "0"),  text("paymentid_order", "0"), text("paymentid_delivery", "0"),
      any("delivery_sum", 0.0), any("use_delivery", 0),    text("request_type_id", "0"),
      any("is_payed", 0),       text("cancel_reason"),     text("tracking_url"),
      any("tip_amount"),        text("source_name"),       text("asap_dt"),
  };
  return list;
}

}  // namespace DfRequestRemote

namespace TfRequestRemote {

const std::vector<ServerRecordField>& fields() {
  static const std::vector<ServerRecordField> list = {
      text("id", ""),      text("idout", ""),  text("idlink", ""),    text("parentid", "0"), text("isgroup", "0"),
      text("name", ""),    text("request_id"), text("itemid"),        any("quantity"),       any("price"),
      any("sum"),          text("note"),       text("dtedit"),        text("complex", "0"),
  };
  return list;
}

}  // namespace TfRequestRemote

namespace TfRequestTaxRemote {

const std::vector<ServerRecordField>& fields() {
  static const std::vector<ServerRecordField> list = {
      text("id", ""),        text("idlink"),     text("df_request_id"), text("tf_request_id"),
      text("tax_id", "0"),   any("tax_amount"),  any("tax_percent"),    any("fee_amount"),
      any("fee_percent"),    any("included"),    text("dt"),            any("mark_deleted"),
  };
  return list;
}

}  // namespace TfRequestTaxRemote
