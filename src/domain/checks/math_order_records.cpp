#include "domain/checks/math_order_records.h"

#include <cmath>
#include <stdexcept>

namespace MathOrderJson {

namespace {

const Json* present(const Json& object, const char* key) {
  if (!object.is_object()) throw std::invalid_argument("a record is not a JSON map");
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

[[noreturn]] void wrongKind(const char* key, const char* kind) {
  throw std::invalid_argument(std::string("\"") + key + "\" is not " + kind);
}

}  // namespace

std::optional<QString> optText(const Json& object, const char* key) {
  const Json* value = present(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) wrongKind(key, "a text");
  return json::qs(value->get<std::string>());
}

QString text(const Json& object, const char* key, const QString& fallback) {
  return optText(object, key).value_or(fallback);
}

std::optional<double> optNumber(const Json& object, const char* key) {
  const Json* value = present(object, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) wrongKind(key, "a number");
  return value->get<double>();
}

std::optional<double> optNumberText(const Json& object, const char* key) {
  const Json* value = present(object, key);
  if (!value) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  if (!value->is_string()) wrongKind(key, "a number text");
  bool ok = false;
  const double number = json::qs(value->get<std::string>()).trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return number;
}

double numberText(const Json& object, const char* key, double fallback) {
  return optNumberText(object, key).value_or(fallback);
}

}  // namespace MathOrderJson

using namespace MathOrderJson;

DtoCheckMathDOrder DtoCheckMathDOrder::fromJson(const Json& header) {
  DtoCheckMathDOrder order;
  order.id = text(header, "id");
  order.idout = optText(header, "idout");
  order.creationdt = text(header, "creationdt");
  order.subtotal = optNumber(header, "subtotal").value_or(0);
  order.totalSum = optNumber(header, "totalsum").value_or(0);
  order.discountSum = optNumber(header, "discountsum").value_or(0);
  order.serviceSum = optNumber(header, "servicesum").value_or(0);
  order.paymentFeeSum = optNumber(header, "svcdiscountsum").value_or(0);
  // The header's JSON form writes the count as an integer, older rows as text.
  if (const auto guests = optNumberText(header, "guestcount"); guests && *guests == std::trunc(*guests)) {
    order.guestCount = static_cast<qint64>(*guests);
  }
  (void)optText(header, "closed");
  return order;
}

DtoCheckMathTOrderTax DtoCheckMathTOrderTax::fromJson(const Json& tax) {
  DtoCheckMathTOrderTax row;
  row.taxId = text(tax, "tax_id");
  row.taxAmount = optNumber(tax, "tax_amount").value_or(0);
  row.feeAmount = optNumber(tax, "fee_amount").value_or(0);
  row.taxPercent = numberText(tax, "tax_percent");
  row.feePercent = optNumberText(tax, "fee_percent");
  row.markDeleted = text(tax, "mark_deleted");
  row.tOrderId = text(tax, "t_order_id");
  row.included = text(tax, "included");
  row.srcTaxFeeId = text(tax, "src_tax_fee_id");
  return row;
}

DtoCheckMathTOrder DtoCheckMathTOrder::fromJson(const Json& line) {
  DtoCheckMathTOrder row;
  row.id = text(line, "id");
  row.name = text(line, "name");
  row.itemId = text(line, "itemid");
  row.dt = text(line, "dt");
  row.sum = numberText(line, "sum");
  row.serviceSum = numberText(line, "servicesum");
  row.saleSum = numberText(line, "salesum");
  row.quantity = static_cast<qint64>(std::trunc(numberText(line, "quantity")));
  row.discountSum = optNumber(line, "discountsum").value_or(0);
  if (const auto taxes = line.find("t_order_tax"); taxes != line.end() && !taxes->is_null()) {
    if (!taxes->is_array()) throw std::invalid_argument("\"t_order_tax\" is not a list");
    for (const Json& tax : *taxes) row.taxes.push_back(DtoCheckMathTOrderTax::fromJson(tax));
  }
  row.refuseId = text(line, "refuse_id");
  const QString refuse = row.refuseId.trimmed();
  row.isVoid = !(refuse.isEmpty() || refuse == QLatin1String("0") || refuse == QLatin1String("null"));
  return row;
}

DtoCheckMathTOrderPriceType DtoCheckMathTOrderPriceType::fromJson(const Json& payment) {
  DtoCheckMathTOrderPriceType row;
  row.tipAmount = optNumber(payment, "tip_amount");
  row.sum = optNumber(payment, "sum");
  row.tipId = optText(payment, "tip_id");
  row.paymentData = optText(payment, "payment_data");
  return row;
}

DtoRTableDetails DtoRTableDetails::fromJson(const Json& detail) {
  return DtoRTableDetails{text(detail, "id"), text(detail, "key_value")};
}

DtoAutoGratuity DtoAutoGratuity::fromJson(const Json& type) {
  DtoAutoGratuity gratuity;
  gratuity.id = text(type, "id");
  (void)optText(type, "mark_deleted");
  (void)optNumber(type, "value");
  (void)optText(type, "type");
  return gratuity;
}
