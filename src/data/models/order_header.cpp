/*
 * Turns order headers and delivery records into JSON and back, and the order type into its key or
 * numeric code. Reading is delegated to the shared readers of order_fields.h, while writing is
 * spelled out here field by field, so a new stored field has to be added in both places. Writing a
 * header can change it, because an order without a guid receives one first.
 */
#include "data/models/order_header.h"

#include <QUuid>

#include <stdexcept>

#include "data/models/order_fields.h"
#include "data/models/order_record_helpers.h"

using json::utf8;
using orderjson::nullable;
using orderjson::zeroAsNull;

namespace DOrderTypes {

// The keys do not follow the enumerators' names: tableService gives "dine_in". A value outside the
// enum gives a null string.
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

// The codes are written out because they are independent of the declaration order: pickUp is 4,
// delivery 5 and quickOrder 2.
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

// Every number without a case of its own becomes quickOrder, 0 included. The code of allTypes is
// 0, so that value does not come back from its own code.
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

DOrderType fromStored(const Json& value) { return fromStoredText(json::textForm(value)); }

// Strict about the form, lenient about the number: "9" gives quickOrder, but an empty text, "null"
// or "2.5" throws. readHeader calls this, so such a text fails the reading of the whole header.
DOrderType fromStoredText(const QString& text) {
  bool ok = false;
  const qint64 parsed = text.toLongLong(&ok);
  if (!ok) throw std::invalid_argument("Invalid order_type: " + utf8(text));
  return fromCode(parsed);
}

}  // namespace DOrderTypes

DOrder DOrder::fromJson(const Json& row) {
  return orderfields::readHeader(recordfields::TreeFields(row));
}

DOrder DOrder::empty() {
  DOrder o;
  o.paymentid.clear();
  return o;
}

// Keeps the id, guid and stored sums, and resets the fee, cash and included-tax figures, which
// readHeader does not fill either. Whoever needs them on the copy must set them again.
DOrder DOrder::copy(const DOrder& other) {
  DOrder o = other;
  // Supplies the members' own defaults, so they are not repeated here.
  const DOrder fresh;
  o.feeSum = fresh.feeSum;
  o.feeSumTitle = fresh.feeSumTitle;
  o.serviceFeeSum = fresh.serviceFeeSum;
  o.serviceFeePercent = fresh.serviceFeePercent;
  o.taxesandfeesid = fresh.taxesandfeesid;
  o.cashDiscountSum = fresh.cashDiscountSum;
  o.cashDiscountPercent = fresh.cashDiscountPercent;
  o.cashDiscountSumTitle = fresh.cashDiscountSumTitle;
  o.cashTotalSum = fresh.cashTotalSum;
  o.includedTaxes.clear();
  return o;
}

// Creates the guid at most once: later calls find it set and return the same one. The result
// refers to the member itself, so it lives no longer than the order.
const QString& DOrder::ensureGuid() {
  // An order read from a row without a guid holds the text "null".
  if (guid.isEmpty() || guid == QLatin1String("null")) {
    guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
  }
  return guid;
}

Json DOrder::toJson(bool isCheckMath) {
  // Must run before the guid is written below; it is also why this method is not const.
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
  // Written as a number, while readHeader parses the field from its text form.
  j["order_type"] = DOrderTypes::code(order_type);
  j["last_action_dt"] = nullable(last_action_dt);
  j["discountamount"] = zeroAsNull(discountamount);
  j["mark_deleted"] = utf8(mark_deleted);
  // The service fee goes out only on request, under a key readHeader does not read. A header made
  // by copy has it at its default until it is set again.
  if (isCheckMath) j["svcdiscountsum"] = serviceFeeSum;
  return j;
}

// Fields read by deliveryText become empty texts when absent or null, except status_id, which
// becomes "0".
DOrderDelivery DOrderDelivery::fromJson(const Json& row) {
  return orderfields::readDelivery(recordfields::TreeFields(row));
}

// Sums and flags are texts in this record and go out as texts, unlike the header's numeric sums.
// Fields written with utf8 alone stay texts even when empty; the others go through nullable.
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
