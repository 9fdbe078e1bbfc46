#include "hardware/fiscal/rekassa.h"

#include <cmath>

#include "hardware/fiscal/fiscal_functions.h"
#include "hardware/fiscal/fiscal_service_codes.h"

namespace {

using FiscalFunctions::convertToBillCoins;

bool isMainLine(const TOrder& line) {
  return line.parentid.isEmpty() || line.parentid == QLatin1String("0");
}

qint64 thousandths(double value) {
  return static_cast<qint64>(std::trunc(value * 1000));
}

Json commodity(const TOrder& line, double quantity) {
  return Json{{"name", json::utf8(line.name)},
              {"sectionCode", "1"},
              {"quantity", thousandths(quantity)},
              {"price", convertToBillCoins(std::abs(line.price))},
              {"sum", convertToBillCoins(line.sum)}};
}

Json lineTaxes(const TOrder& line) {
  Json taxes = Json::array();
  if (line.t_order_tax.empty()) return taxes;
  const double p = line.t_order_tax.front().tax_percent;
  taxes.push_back(Json{{"sum", convertToBillCoins(std::abs(line.sum) * p / (p + 100))},
                       {"percent", thousandths(p)},
                       {"taxType", 100},
                       {"isInTotalSum", true},
                       {"taxationType", 100}});
  return taxes;
}

}  // namespace

Json Rekassa::items() const {
  Json list = Json::array();
  for (const TOrder& line : order_.tOrders) {
    if (!isMainLine(line)) continue;
    if (line.sum != 0) {
      const bool discounted = line.discountpercent != 0;
      if (discounted) {
        list.push_back(Json{
            {"type", "ITEM_TYPE_DISCOUNT"},
            {"discount", {{"name", json::utf8(line.name)}, {"sum", convertToBillCoins(line.discountsum)}}}});
      }
      Json item = commodity(line, std::abs(line.quantity));
      Json auxiliary = Json::array({Json{{"key", "UNIT_TYPE"}, {"value", "PIECE"}}});
      if (discounted) auxiliary.push_back(Json{{"key", "DISCOUNT"}, {"value", line.discountsum}});
      item["auxiliary"] = std::move(auxiliary);
      item["taxes"] = lineTaxes(line);
      list.push_back(Json{{"type", "ITEM_TYPE_COMMODITY"}, {"commodity", std::move(item)}});
    }
    for (const TOrder& modifier : order_.tOrders) {
      if (modifier.parentid != line.id || isMainLine(modifier)) continue;
      list.push_back(
          Json{{"type", "ITEM_TYPE_COMMODITY"}, {"commodity", commodity(modifier, modifier.quantity)}});
    }
  }
  return list;
}

Json Rekassa::payments(double card, double cash) const {
  Json list = Json::array();
  if (card > 0) list.push_back(Json{{"sum", convertToBillCoins(card)}, {"type", "PAYMENT_CARD"}});
  if (cash > 0) list.push_back(Json{{"sum", convertToBillCoins(cash)}, {"type", "PAYMENT_CASH"}});
  return list;
}

Json Rekassa::toJsonSale() const {
  double card = 0;
  double cash = 0;
  for (const TOrderPriceType& payment : order_.tOrderPriceTypes) {
    (payment.pricetypeid == cashId_ ? cash : card) += payment.sum.value_or(0);
  }
  const QString ticketOperation = rekassaTicketOperation(operation_);
  const double taken = ticketOperation == QLatin1String("OPERATION_SELL_RETURN") && cash <= 0 ? 0 : cash;
  const QDate date = now_.date();
  const QTime time = now_.time();
  Json body = Json::object();
  body["operation"] = json::utf8(ticketOperation);
  body["dateTime"] =
      Json{{"date",
            {{"year", json::utf8(QString::number(date.year()))},
             {"month", json::utf8(QString::number(date.month()))},
             {"day", json::utf8(QString::number(date.day()))}}},
           {"time", {{"hour", time.hour()}, {"minute", time.minute()}, {"second", time.second()}}}};
  body["domain"] = Json{{"type", "DOMAIN_SERVICES"}};
  body["items"] = items();
  body["payments"] = payments(card, cash);
  body["amounts"] = Json{{"total", convertToBillCoins(order_.dOrder.totalsum)},
                         {"change", convertToBillCoins(0)},
                         {"taken", convertToBillCoins(taken)}};
  return body;
}
