#pragma once

#include <QDateTime>

#include <stdexcept>
#include <string>

#include "core/checks/system_data_checker.h"
#include "data/models/order_aggregate.h"
#include "data/models/order_reader.h"
#include "data/models/record_fields.h"

// The order records read from the members of a server's order objects
// (record_fields.h), written once for every decoder of a reply: the
// records' fromJson read nlohmann's tree through these, the order searches
// read the reply's bytes.
namespace orderfields {

using recordfields::Kind;

// A payment row's date and time: "yyyy-MM-dd HH:mm:ss" or ISO 8601; none
// for an empty text, "null" or anything else.
std::optional<QDateTime> paymentDateTime(const QString& text);

// A payment field that must be a text when present.
template <class Fields>
std::optional<QString> strictText(const Fields& row, const char* key) {
  if (!row.isObject()) return std::nullopt;
  const auto value = row.get(key);
  if (value.absentOrNull()) return std::nullopt;
  if (value.kind != Kind::text)
    throw std::invalid_argument(std::string("TOrderPriceType: ") + key + " is not a text");
  return row.stringOf(value);
}

// A delivery field: a text, the empty text when absent or null; any other
// JSON type is a type error of the whole read.
template <class Fields>
QString deliveryText(const Fields& row, const char* key, const char* fallback = "") {
  const auto value = row.get(key);
  if (value.absentOrNull()) return QString::fromUtf8(fallback);
  return row.stringOf(value);
}

// The elements of a line's nested list; absent or null gives none.
template <class Fields, class Each>
void forEachNested(const Fields& row, const char* key, Each each) {
  if (!row.isObject()) return;
  const auto value = row.get(key);
  if (value.absentOrNull()) return;
  if (value.kind != Kind::list) throw std::invalid_argument(std::string("TOrder: ") + key + " is not a list");
  row.forEach(value, [key](const Fields& element) {
    if (!element.isObject()) throw std::invalid_argument(std::string("TOrder: ") + key + " holds a non-map");
  });
  row.forEach(value, each);
}

// A line snapshot's field: a text, or none where absent or null; any other
// type throws as DtoCheckOrderInUpdate::fromJson does.
template <class Fields>
std::optional<QString> snapshotText(const Fields& line, const char* key) {
  const auto value = line.get(key);
  if (value.absentOrNull()) return std::nullopt;
  if (value.kind != Kind::text) throw std::invalid_argument(std::string("\"") + key + "\" is not a text");
  return line.stringOf(value);
}

// The snapshot of one line for the order-data checker, read as
// DtoCheckOrderInUpdate::fromJson reads the line's tree; its time is left
// to the checker, which stamps what it keeps.
template <class Fields>
DtoCheckOrderInUpdate readLineSnapshot(const Fields& line) {
  DtoCheckOrderInUpdate snapshot;
  if (!line.isObject()) return snapshot;
  snapshot.id = snapshotText(line, "id");
  snapshot.note = snapshotText(line, "note");
  bool ok = false;
  const qint64 printed = snapshotText(line, "printed").value_or(QString()).trimmed().toLongLong(&ok);
  if (ok) snapshot.printed = printed;
  const double quantity = snapshotText(line, "quantity").value_or(QString()).trimmed().toDouble(&ok);
  if (ok) snapshot.quantity = quantity;
  // "refuse_id" names a line unless it is null, a zero number, or a text
  // that is empty, "0" or "null"; any other type counts as naming one.
  const auto refused = line.get("refuse_id");
  switch (refused.kind) {
    case Kind::absent:
    case Kind::null:
      break;
    case Kind::integer:
      snapshot.isVoid = refused.integer != 0;
      break;
    case Kind::unsignedInteger:
      snapshot.isVoid = refused.unsignedInteger != 0;
      break;
    case Kind::real:
      snapshot.isVoid = refused.real != 0;
      break;
    case Kind::text: {
      const QString text = line.stringOf(refused).trimmed();
      snapshot.isVoid = !(text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("null"));
      break;
    }
    default:
      snapshot.isVoid = true;
      break;
  }
  return snapshot;
}

template <class Fields>
TOrderTax readTax(const Fields& row) {
  using namespace recordfields;
  TOrderTax t;
  if (row.isObject()) {
    const auto name = row.get("name");
    if (!name.absentOrNull()) {
      if (name.kind != Kind::text) throw std::invalid_argument("TOrderTax: name is not a text");
      t.name = row.stringOf(name);
    }
  }
  t.id = text(row, "id");
  t.idlink = text(row, "idlink");
  t.d_order_id = text(row, "d_order_id");
  t.t_order_id = text(row, "t_order_id");
  t.tax_id = text(row, "tax_id");
  t.tax_amount = number(row, "tax_amount");
  t.tax_percent = number(row, "tax_percent");
  t.included = text(row, "included");
  t.dt = text(row, "dt");
  t.mark_deleted = text(row, "mark_deleted");
  t.src_tax_fee_id = text(row, "src_tax_fee_id");
  t.fee_amount = number(row, "fee_amount");
  bool ok = false;
  const double feePercent = text(row, "fee_percent").trimmed().toDouble(&ok);
  if (ok) t.fee_percent = feePercent;
  return t;
}

template <class Fields>
TOrderCookingTime readCookingTime(const Fields& row) {
  using namespace recordfields;
  TOrderCookingTime c;
  c.id = text(row, "id");
  c.d_order_id = text(row, "d_order_id");
  c.t_order_id = text(row, "t_order_id");
  c.cooking_status = integer(row, "cooking_status");
  c.dt = text(row, "dt");
  c.mark_deleted = text(row, "mark_deleted");
  return c;
}

template <class Fields>
TOrderDiscounts readDiscount(const Fields& row) {
  using namespace recordfields;
  TOrderDiscounts d;
  d.id = text(row, "id");
  d.guid = text(row, "guid");
  d.idout = text(row, "idout");
  d.idlink = text(row, "idlink");
  d.parentid = text(row, "parentid");
  d.isgroup = text(row, "isgroup");
  d.d_order_id = text(row, "d_order_id");
  d.t_order_id = text(row, "t_order_id");
  d.discount_amount = number(row, "discount_amount");
  d.discount_percent = number(row, "discount_percent");
  d.discount_id = text(row, "discount_id");
  d.comment = text(row, "comment");
  d.dt = text(row, "dt");
  d.dtedit = text(row, "dtedit");
  d.mark_deleted = text(row, "mark_deleted");
  return d;
}

template <class Fields>
TOrder readLine(const Fields& row) {
  using namespace recordfields;
  TOrder l;
  l.id = text(row, "id");
  l.idlink = text(row, "idlink");
  l.parentid = text(row, "parentid");
  l.name = text(row, "name");
  l.label = text(row, "label");
  l.orderid = text(row, "orderid");
  // A line without a void link is an ordinary line, not a refusal of "null".
  l.refuse_id = optText(row, "refuse_id").value_or(QStringLiteral("0"));
  l.note = text(row, "note");
  forEachNested(row, "t_order_tax", [&l](const Fields& t) { l.t_order_tax.push_back(readTax(t)); });
  l.t_order_cookingtime.emplace();
  forEachNested(row, "t_order_cookingtime", [&l](const Fields& c) {
    // Only live rows count; the deleted flag must be the text "0".
    const auto flag = c.get("mark_deleted");
    if (flag.kind == Kind::text && flag.text == "0") l.t_order_cookingtime->push_back(readCookingTime(c));
  });
  l.itemid = text(row, "itemid");
  l.quantity = number(row, "quantity", 1);
  l.unit_quantity = number(row, "unit_quantity", 1);
  l.dt = text(row, "dt");
  l.printerid = text(row, "printerid");
  l.printed = integer(row, "printed");
  l.print_priority = integer(row, "print_priority");
  l.mark_deleted = integer(row, "mark_deleted");
  l.employeeid = text(row, "employeeid");
  l.discountid = text(row, "discountid");
  l.measure_id = text(row, "measure_id");
  l.price = number(row, "price");
  l.sum = number(row, "sum");
  l.servicepercent = number(row, "servicepercent");
  l.servicesum = number(row, "servicesum");
  l.discountpercent = number(row, "discountpercent");
  l.discountamount = number(row, "discountamount");
  l.discountsum = number(row, "discountsum");
  l.salesum = number(row, "salesum");
  l.isgroup = text(row, "isgroup");
  l.cooking_priority = optText(row, "cooking_priority").value_or(QStringLiteral("0"));
  l.t_order_discount.emplace();
  forEachNested(row, "t_order_discount",
                [&l](const Fields& d) { l.t_order_discount->push_back(readDiscount(d)); });
  return l;
}

template <class Fields>
DOrder readHeader(const Fields& row) {
  using namespace recordfields;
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
  o.order_type = DOrderTypes::fromStoredText(text(row, "order_type"));
  o.last_action_dt = text(row, "last_action_dt");
  o.parentid = text(row, "parentid");
  o.mark_deleted = text(row, "mark_deleted");
  return o;
}

template <class Fields>
DOrderDelivery readDelivery(const Fields& row) {
  using namespace recordfields;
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

template <class Fields>
TOrderPriceType readPriceType(const Fields& row) {
  using namespace recordfields;
  TOrderPriceType p;
  p.id = text(row, "id");
  p.pricetypeid = text(row, "pricetypeid");
  p.sum = number(row, "sum");
  p.dt = paymentDateTime(text(row, "dt"));
  // A top-level row has no parent: a null or absent one stays absent rather
  // than becoming the text "null", which would read as a parent's id.
  p.parentid = optText(row, "parentid");
  p.payment_device_id = text(row, "payment_device_id");
  p.type_card = strictText(row, "type_card");
  p.operation_type = PriceTypeOperations::fromStored(text(row, "operation_type"));
  p.payment_data = strictText(row, "payment_data");
  p.sum_client = number(row, "sum_client");
  p.tip_id = text(row, "tip_id");
  p.tip_amount = number(row, "tip_amount");
  p.orderid = text(row, "orderid");
  p.note = text(row, "note");
  p.label = strictText(row, "label");
  p.discount_id = text(row, "discount_id");
  return p;
}

template <class Fields>
RTableDetail readTableDetail(const Fields& row) {
  using namespace recordfields;
  RTableDetail r;
  r.id = text(row, "id");
  r.table_name = text(row, "table_name");
  r.table_row_id = text(row, "table_row_id");
  r.key_name = text(row, "key_name");
  r.key_value = text(row, "key_value");
  r.dtedit = text(row, "dtedit");
  r.mark_deleted = text(row, "mark_deleted");
  return r;
}

// The records of the list under `key`; none where it is absent or no list.
template <class Record, class Fields, class Read>
std::vector<Record> readList(const Fields& object, const char* key, Read read) {
  std::vector<Record> records;
  const auto list = object.get(key);
  if (list.kind != Kind::list) return records;
  records.reserve(object.count(list));
  object.forEach(list, [&records, &read](const Fields& row) { records.push_back(read(row)); });
  return records;
}

// As OrderReader::read; with `snapshots`, each line's snapshot is kept
// there instead of being handed to the checker (whoever reads a whole
// reply hands them on once it has read all of it).
template <class Fields>
std::optional<AOrder> readOrder(const Fields& object, const OrderReader::Options& options,
                                std::vector<DtoCheckOrderInUpdate>* snapshots = nullptr) {
  if (!object.isObject()) return std::nullopt;
  const auto header = object.get("d_order");
  if (header.kind == Kind::absent) return std::nullopt;
  AOrder order;
  order.tOrderTaxes = readList<TOrderTax>(object, "t_order_tax", [](const Fields& r) { return readTax(r); });
  if (const auto lines = object.get("t_order"); lines.kind == Kind::list) {
    order.tOrders.reserve(object.count(lines));
    object.forEach(lines, [&order, &options, snapshots](const Fields& line) {
      if (snapshots)
        snapshots->push_back(readLineSnapshot(line));
      else if (options.registerLines)
        SystemDataChecker::instance().orderInUpdateChecker().addOrderToCache(readLineSnapshot(line));
      order.tOrders.push_back(readLine(line));
    });
  }
  order.tOrderPriceTypes = readList<TOrderPriceType>(object, "t_order_price_type",
                                                     [](const Fields& r) { return readPriceType(r); });
  order.rTableDetails =
      readList<RTableDetail>(object, "r_table_details", [](const Fields& r) { return readTableDetail(r); });
  order.tOrderDiscounts =
      readList<TOrderDiscounts>(object, "t_order_discount", [](const Fields& r) { return readDiscount(r); });
  if (options.readDelivery) {
    const auto delivery = object.get("d_order_delivery");
    if (delivery.kind != Kind::absent && delivery.kind != Kind::list && delivery.kind != Kind::null) {
      object.forValue(delivery, [&order](const Fields& d) { order.dOrderDelivery = readDelivery(d); });
    }
  }
  object.forValue(header, [&order](const Fields& h) { order.dOrder = readHeader(h); });
  return order;
}

}  // namespace orderfields
