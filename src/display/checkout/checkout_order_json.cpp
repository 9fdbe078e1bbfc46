#include "display/checkout/checkout_order_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include "core/json/json.h"
#include "data/sources/remote/order_reader.h"

Json CheckoutOrderJson::write(const AOrder& order) {
  Json object = Json::object();
  DOrder header = order.dOrder;
  object["d_order"] = header.toJson();
  Json lines = Json::array();
  for (const TOrder& line : order.tOrders) lines.push_back(line.toJsonWithID());
  object["t_order"] = lines;
  Json payments = Json::array();
  for (const TOrderPriceType& row : order.tOrderPriceTypes) payments.push_back(row.toJson());
  object["t_order_price_type"] = payments;
  return object;
}

std::optional<AOrder> CheckoutOrderJson::read(const Json& object) {
  OrderReader::Options options;
  options.registerLines = false;
  options.readDelivery = false;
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
