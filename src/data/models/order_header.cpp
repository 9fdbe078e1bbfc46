#include "data/models/order_header.h"

#include <QUuid>

#include <stdexcept>

#include "data/models/order_record_helpers.h"

using json::optText;
using json::text;
using json::utf8;
using orderjson::integer;
using orderjson::nullable;
using orderjson::number;
using orderjson::zeroAsNull;

namespace {

// A delivery field: a text, the empty text when absent or null; any other
// JSON type is a type error of the whole read.
QString deliveryText(const Json& row, const char* key, const char* fallback = "") {
  auto it = row.find(key);
  if (it == row.end() || it->is_null()) return QString::fromUtf8(fallback);
  return json::qs(it->get<std::string>());
}

}  // namespace

namespace DOrderTypes {

QString key(DOrderType type) {
  switch (type) {
    case DOrderType::allTypes: return QStringLiteral("all_types");
    case DOrderType::tableService: return QStringLiteral("dine_in");
    case DOrderType::togo: return QStringLiteral("to_go");
    case DOrderType::delivery: return QStringLiteral("delivery");
    case DOrderType::pickUp: return QStringLiteral("pick_up");
    case DOrderType::quickOrder: return QStringLiteral("quick_order");
    case DOrderType::kiosk: return QStringLiteral("kiosk");
  }
  return {};
}

int code(DOrderType type) {
  switch (type) {
    case DOrderType::allTypes: return 0;
    case DOrderType::tableService: return 1;
    case DOrderType::togo: return 3;
    case DOrderType::delivery: return 5;
    case DOrderType::pickUp: return 4;
    case DOrderType::quickOrder: return 2;
    case DOrderType::kiosk: return 6;
  }
  return 0;
}

DOrderType fromCode(qint64 code) {
  switch (code) {
    case 1: return DOrderType::tableService;
    case 3: return DOrderType::togo;
    case 4: return DOrderType::pickUp;
    case 5: return DOrderType::delivery;
    case 6: return DOrderType::kiosk;
    default: return DOrderType::quickOrder;
  }
}

DOrderType fromStored(const Json& value) {
  const QString text = json::textForm(value);
  bool ok = false;
  const qint64 parsed = text.toLongLong(&ok);
  if (!ok) throw std::invalid_argument("Invalid order_type: " + utf8(text));
  return fromCode(parsed);
}

}  // namespace DOrderTypes

DOrder DOrder::fromJson(const Json& row) {
  DOrder o;
  o.id = text(row, "id");
  o.guid = text(row, "guid");
  o.idlink = text(row, "idlink");
  o.clientid = text(row, "clientid");
  o.employeeid = text(row, "employeeid");
  o.idautomated_point = text(row, "idautomated_point");
  o.wpid = text(row, "wpid");
  o.objectid = text(row, "objectid");
  o.paymentid = text(row, "paymentid");
  o.changeid = text(row, "changeid");
  o.guestcount = integer(row, "guestcount");
  o.creationdt = text(row, "creationdt");
  o.dtclose = text(row, "dtclose");
  // Not numbered yet: no number at all, never the text of a null.
  o.idout = optText(row, "idout");
  o.conducted = text(row, "conducted");
  o.closed = text(row, "closed");
  o.note = text(row, "note");
  o.printed = text(row, "printed");
  o.totalsum = number(row, "totalsum");
  o.subtotal = number(row, "subtotal");
  o.servicepercent = number(row, "servicepercent");
  o.servicesum = number(row, "servicesum");
  o.discountpercent = number(row, "discountpercent");
  o.discountamount = number(row, "discountamount");
  o.discountsum = number(row, "discountsum");
  o.discountid = text(row, "discountid");
  const auto kind = row.is_object() ? row.find("order_type") : row.end();
  o.order_type = DOrderTypes::fromStored(kind == row.end() ? Json() : *kind);
  o.last_action_dt = text(row, "last_action_dt");
  o.parentid = text(row, "parentid");
  o.mark_deleted = text(row, "mark_deleted");
  return o;
}

DOrder DOrder::empty() {
  DOrder o;
  o.paymentid.clear();
  return o;
}

DOrder DOrder::copy(const DOrder& other) {
  DOrder o = other;
  const DOrder fresh;
  o.feeSum = fresh.feeSum;
  o.feeSumTitle = fresh.feeSumTitle;
  o.serviceFeeSum = fresh.serviceFeeSum;
  o.serviceFeePercent = fresh.serviceFeePercent;
  o.taxesandfeesid = fresh.taxesandfeesid;
  o.cashDiscountSum = fresh.cashDiscountSum;
  o.cashDiscountPercent = fresh.cashDiscountPercent;
  o.cashDiscountSumTitle = fresh.cashDiscountSumTitle;
  o.includedTaxes.clear();
  return o;
}

const QString& DOrder::ensureGuid() {
  // An order read from a row without a guid holds the text "null".
  if (guid.isEmpty() || guid == QLatin1String("null")) {
    guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
  }
  return guid;
}

Json DOrder::toJson(bool isCheckMath) {
  ensureGuid();
  Json j = Json::object();
  j["id"] = utf8(id);
  j["guid"] = utf8(guid);
  j["idout"] = nullable(idout);
  j["idlink"] = utf8(idlink);
  j["parentid"] = utf8(parentid);
  j["clientid"] = utf8(clientid);
  j["employeeid"] = utf8(employeeid);
  j["idautomated_point"] = utf8(idautomated_point);
  j["wpid"] = utf8(wpid);
  j["objectid"] = utf8(objectid);
  j["paymentid"] = utf8(paymentid);
  j["servicepercent"] = servicepercent;
  j["servicesum"] = servicesum;
  j["discountpercent"] = zeroAsNull(discountpercent);
  j["discountsum"] = zeroAsNull(discountsum);
  j["changeid"] = utf8(changeid);
  j["guestcount"] = guestcount;
  j["creationdt"] = utf8(creationdt);
  j["dtclose"] = utf8(dtclose);
  j["closed"] = utf8(closed);
  j["note"] = utf8(note);
  j["totalsum"] = totalsum;
  j["subtotal"] = subtotal;
  j["discountid"] = utf8(discountid);
  j["printed"] = utf8(printed);
  j["conducted"] = utf8(conducted);
  j["order_type"] = DOrderTypes::code(order_type);
  j["last_action_dt"] = nullable(last_action_dt);
  j["discountamount"] = zeroAsNull(discountamount);
  j["mark_deleted"] = utf8(mark_deleted);
  if (isCheckMath) j["svcdiscountsum"] = serviceFeeSum;
  return j;
}

DOrderDelivery DOrderDelivery::fromJson(const Json& row) {
  DOrderDelivery d;
  d.d_order_id = text(row, "d_order_id");
  d.client_id = deliveryText(row, "client_id");
  d.create_ap_id = deliveryText(row, "create_ap_id");
  d.idlink_order_id = deliveryText(row, "idlink_order_id");
  d.request_type_id = deliveryText(row, "request_type_id");
  d.foreign_order_id = deliveryText(row, "foreign_order_id");
  d.courier_id = deliveryText(row, "courier_id");
  d.status_id = deliveryText(row, "status_id", "0");
  d.create_dt = deliveryText(row, "create_dt");
  d.dtedit = deliveryText(row, "dtedit");
  d.dt = deliveryText(row, "dt");
  d.asap_dt = deliveryText(row, "asap_dt");
  d.delivery_sum = deliveryText(row, "delivery_sum");
  d.tip_amount = deliveryText(row, "tip_amount");
  d.paymentid_order = deliveryText(row, "paymentid_order");
  d.paymentid_delivery = deliveryText(row, "paymentid_delivery");
  d.tel = deliveryText(row, "tel");
  d.adress = deliveryText(row, "adress");
  d.cooktime = deliveryText(row, "cooktime");
  d.cancel_reason = deliveryText(row, "cancel_reason");
  d.tracking_url = deliveryText(row, "tracking_url");
  d.use_delivery = deliveryText(row, "use_delivery");
  d.is_payed = deliveryText(row, "is_payed");
  d.foreign_system_name = deliveryText(row, "foreign_system_name");
  d.source_name = deliveryText(row, "source_name");
  return d;
}

Json DOrderDelivery::toJson() const {
  Json j = Json::object();
  j["d_order_id"] = utf8(d_order_id);
  j["cooktime"] = nullable(cooktime);
  j["client_id"] = utf8(client_id);
  j["tel"] = nullable(tel);
  j["adress"] = nullable(adress);
  j["create_ap_id"] = utf8(create_ap_id);
  j["create_dt"] = utf8(create_dt);
  j["idlink_order_id"] = nullable(idlink_order_id);
  j["status_id"] = utf8(status_id);
  j["dtedit"] = utf8(dtedit);
  j["dt"] = utf8(dt);
  j["delivery_sum"] = utf8(delivery_sum);
  j["use_delivery"] = utf8(use_delivery);
  j["request_type_id"] = nullable(request_type_id);
  j["is_payed"] = utf8(is_payed);
  j["foreign_order_id"] = nullable(foreign_order_id);
  j["foreign_system_name"] = nullable(foreign_system_name);
  j["courier_id"] = nullable(courier_id);
  j["paymentid_order"] = utf8(paymentid_order);
  j["paymentid_delivery"] = utf8(paymentid_delivery);
  j["cancel_reason"] = nullable(cancel_reason);
  j["tracking_url"] = nullable(tracking_url);
  j["tip_amount"] = utf8(tip_amount);
  j["source_name"] = utf8(source_name);
  j["asap_dt"] = nullable(asap_dt);
  return j;
}
