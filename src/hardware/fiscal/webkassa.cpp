#include "hardware/fiscal/webkassa.h"

#include <cmath>

#include "hardware/fiscal/fiscal_service_codes.h"

namespace {

bool isMainLineWebkassa(const TOrder& line) {
  return line.parentid.isEmpty() || line.parentid == QLatin1String("0");
}

Json position(const TOrder& line, double price) {
  Json p = Json::object();
  p["Count"] = line.quantity;
  p["Price"] = price;
  return p;
}

void finish(Json& p, const TOrder& line) {
  p["PositionName"] = json::utf8(line.name);
  p["Discount"] = line.discountsum;
  p["Markup"] = line.servicesum;
  p["UnitCode"] = 0;
  p["Mark"] = "340022";
}

}  // namespace

Json Webkassa::toJson(const AOrder& order) const {
  Json positions = Json::array();
  for (const TOrder& line : order.tOrders) {
    if (!isMainLineWebkassa(line)) continue;
    Json p = position(line, std::abs(line.price));
    const double percent = line.t_order_tax.empty() ? 0 : line.t_order_tax.front().tax_percent;
    const double tax = line.sum * percent / (percent + 100);
    if (tax > 0) {
      p["TaxPercent"] = static_cast<qint64>(std::trunc(percent));
      p["Tax"] = json::utf8(QString::number(tax, 'f', 2));
      p["TaxType"] = "100";
    }
    finish(p, line);
    positions.push_back(std::move(p));
    for (const TOrder& modifier : order.tOrders) {
      if (modifier.parentid != line.id || isMainLineWebkassa(modifier)) continue;
      Json m = position(modifier, modifier.price);
      finish(m, modifier);
      positions.push_back(std::move(m));
    }
  }
  Json payments = Json::array();
  for (const TOrderPriceType& payment : order.tOrderPriceTypes) {
    payments.push_back(Json{{"Sum", std::abs(payment.sum.value_or(0))},
                            {"PaymentType", payment.pricetypeid == cardId_ ? 1 : 0}});
  }
  Json body = Json::object();
  body["Token"] = json::utf8(token_);
  body["CashboxUniqueNumber"] = entry_.value("serial", Json(""));
  body["OperationType"] = webkassaOperationType(operation_);
  body["Positions"] = std::move(positions);
  body["Payments"] = std::move(payments);
  body["Change"] = 0;
  body["RoundType"] = 0;
  body["ExternalCheckNumber"] = json::utf8(order.dOrder.guid);
  return body;
}

Json Webkassa::toJsonReport() const {
  return Json{{"Token", json::utf8(token_)}, {"CashboxUniqueNumber", entry_.value("serial", Json(""))}};
}
