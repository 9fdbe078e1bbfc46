#include "domain/checkout/checkout_order_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>

#include "core/json/json.h"
#include "data/models/order_reader.h"

Json CheckoutOrderJson::write(const AOrder& order) {
  Json object = Json::object();
  DOrder header = order.dOrder;
  object["d_order"] = header.toJson();
  // The object's lines are flat: a line's modifiers follow it as rows of
  // their own naming it as parent. An order whose lines carry their
  // modifiers (as the order list holds them) would otherwise arrive without
  // them, and a refund of it would give back the lines alone.
  Json lines = Json::array();
  QSet<QString> written;
  for (const TOrder& line : order.tOrders) written.insert(line.id);
  for (const TOrder& line : order.tOrders) {
    lines.push_back(line.toJsonWithID());
    for (TOrder modifier : line.modifiers) {
      if (written.contains(modifier.id)) continue;
      written.insert(modifier.id);
      if (modifier.parentid.isEmpty() || modifier.parentid == QLatin1String("0")) modifier.parentid = line.id;
      lines.push_back(modifier.toJsonWithID());
    }
  }
  object["t_order"] = lines;
  Json payments = Json::array();
  for (const TOrderPriceType& row : order.tOrderPriceTypes) payments.push_back(row.toJson());
  object["t_order_price_type"] = payments;
  // The screens after a payment show and print the order as handed over:
  // its taxes, discounts, detail rows and delivery travel with it.
  Json taxes = Json::array();
  for (const TOrderTax& tax : order.tOrderTaxes) taxes.push_back(tax.toJsonWithID());
  object["t_order_tax"] = taxes;
  Json discounts = Json::array();
  for (const TOrderDiscounts& discount : order.tOrderDiscounts) discounts.push_back(discount.toJson());
  object["t_order_discount"] = discounts;
  Json details = Json::array();
  for (const RTableDetail& detail : order.rTableDetails) details.push_back(detail.toJson());
  object["r_table_details"] = details;
  if (order.dOrderDelivery) object["d_order_delivery"] = order.dOrderDelivery->toJson();
  return object;
}

std::optional<AOrder> CheckoutOrderJson::read(const Json& object) {
  OrderReader::Options options;
  options.registerLines = false;
  return OrderReader::read(object, options);
}

QVariant CheckoutOrderJson::toVariant(const Json& value) {
  const QByteArray text = QByteArray::fromStdString("[" + value.dump() + "]");
  return QJsonDocument::fromJson(text).array().at(0).toVariant();
}

Json CheckoutOrderJson::fromVariant(const QVariant& value) {
  const QJsonDocument document(QJsonArray{QJsonValue::fromVariant(value)});
  return json::parseOrNull(QString::fromUtf8(document.toJson(QJsonDocument::Compact))).at(0);
}
