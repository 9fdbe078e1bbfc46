/*
 * Turns an order into the plain records that the math checks work on, along two paths meant to
 * give the same values. The fromJson functions read the JSON form through the small readers of
 * MathOrderJson, which throw std::invalid_argument for a value of the wrong kind. The of functions
 * take the same fields from the model objects and adjust the few values that would change on their
 * way through JSON. A field added to one path therefore needs its counterpart in the other.
 * MathOrderRecords::of runs the second path for a whole order.
 */
#include "domain/checks/math_order_records.h"

#include <cmath>
#include <stdexcept>

#include "core/money/decimal_extension.h"
#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/order_payment.h"

namespace MathOrderJson {

namespace {

// A missing key and null both give a null pointer, so the readers treat them alike. The pointer
// leads into the given object and is valid only as long as that object is.
const Json* present(const Json& object, const char* key) {
  if (!object.is_object()) throw std::invalid_argument("a record is not a JSON map");
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// Being noreturn, it lets the readers go on after the call as if the kind were right, without an
// else.
[[noreturn]] void wrongKind(const char* key, const char* kind) {
  throw std::invalid_argument(std::string("\"") + key + "\" is not " + kind);
}

}  // namespace

// Absent text stays apart from empty text. A number is not converted to text but throws.
std::optional<QString> optText(const Json& object, const char* key) {
  const Json* value = present(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) wrongKind(key, "a text");
  return json::qs(value->get<std::string>());
}

QString text(const Json& object, const char* key, const QString& fallback) {
  return optText(object, key).value_or(fallback);
}

// Strict, unlike optNumberText: a number written as text throws here.
std::optional<double> optNumber(const Json& object, const char* key) {
  const Json* value = present(object, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) wrongKind(key, "a number");
  return value->get<double>();
}

// Takes 12.5 and " 12.5 " alike. Text that is no number counts as absent, while a bool, a list or
// a map throws.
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

// The fallback serves for unreadable text as well as for an absent value.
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
  // The payment fee goes by the name svcdiscountsum in JSON and serviceFeeSum in the model.
  order.paymentFeeSum = optNumber(header, "svcdiscountsum").value_or(0);
  // The header's JSON form writes the count as an integer, older rows as text.
  if (const auto guests = optNumberText(header, "guestcount"); guests && *guests == std::trunc(*guests)) {
    // 2 and "2" both give 2; a count of 2.5 does not get here and leaves the record's initial
    // value.
    order.guestCount = static_cast<qint64>(*guests);
  }
  (void)optText(header, "closed");
  // The value of closed is not kept; reading it only makes a value that is not text throw.
  return order;
}

DtoCheckMathTOrderTax DtoCheckMathTOrderTax::fromJson(const Json& tax) {
  DtoCheckMathTOrderTax row;
  row.taxId = text(tax, "tax_id");
  row.taxAmount = optNumber(tax, "tax_amount").value_or(0);
  row.feeAmount = optNumber(tax, "fee_amount").value_or(0);
  // Percents may come as numbers or as text, but the amounts above have to be numbers.
  row.taxPercent = numberText(tax, "tax_percent");
  // Kept optional because the checker tells an absent fee percent from 0.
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
  // Cuts toward zero, so 1.5 becomes 1 and -1.5 becomes -1.
  row.quantity = static_cast<qint64>(std::trunc(numberText(line, "quantity")));
  row.discountSum = optNumber(line, "discountsum").value_or(0);
  // The line is known to be a map here, since the reads above throw otherwise. An absent or null
  // list leaves the line without taxes.
  if (const auto taxes = line.find("t_order_tax"); taxes != line.end() && !taxes->is_null()) {
    if (!taxes->is_array()) throw std::invalid_argument("\"t_order_tax\" is not a list");
    for (const Json& tax : *taxes) row.taxes.push_back(DtoCheckMathTOrderTax::fromJson(tax));
  }
  row.refuseId = text(line, "refuse_id");
  const QString refuse = row.refuseId.trimmed();
  // A line is void when refuseId names another line. The trimmed text serves only this test; the
  // checker compares refuseId itself with the line ids, blanks included.
  row.isVoid = !(refuse.isEmpty() || refuse == QLatin1String("0") || refuse == QLatin1String("null"));
  return row;
}

// Absent values stay absent, so the checker can print null for them while it counts the amounts as
// 0.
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
  // Only the id is kept, but the reads before this still throw when one of their values has the
  // wrong kind.
  return gratuity;
}

// --- the same records read straight from the order's own values ---

namespace {

// An amount as its JSON text form reads back: exactly itself while it is
// finite, and what "NaN" or "Infinity" read as otherwise.
double mathOrderViaText(double value) {
  if (std::isfinite(value)) return value;
  bool ok = false;
  const double read = json::doubleText(value).trimmed().toDouble(&ok);
  return ok ? read : 0;
}

DtoCheckMathTOrderTax mathOrderTaxOf(const TOrderTax& tax, bool withLineId) {
  DtoCheckMathTOrderTax row;
  row.taxId = tax.tax_id;
  // The JSON form writes the tax amount rounded.
  row.taxAmount = DecimalExtension::correct(tax.tax_amount);
  // Unlike the tax amount, the fee amount is not rounded, so extra digits in it reach the
  // checker's rounding test.
  row.feeAmount = tax.fee_amount;
  row.taxPercent = mathOrderViaText(tax.tax_percent);
  row.feePercent = tax.fee_percent;
  row.markDeleted = tax.mark_deleted;
  // A line without an id goes out in the form that names no line.
  if (withLineId) row.tOrderId = tax.t_order_id;
  row.included = tax.included;
  // An absent source id becomes empty text, which the checker takes as no source.
  row.srcTaxFeeId = tax.src_tax_fee_id.value_or(QString());
  return row;
}

}  // namespace

DtoCheckMathDOrder DtoCheckMathDOrder::of(const DOrder& header) {
  DtoCheckMathDOrder order;
  order.id = header.id;
  order.idout = header.idout;
  order.creationdt = header.creationdt;
  order.subtotal = header.subtotal;
  order.totalSum = header.totalsum;
  order.discountSum = header.discountsum;
  order.serviceSum = header.servicesum;
  order.paymentFeeSum = header.serviceFeeSum;
  order.guestCount = header.guestcount;
  return order;
}

DtoCheckMathTOrder DtoCheckMathTOrder::of(const TOrder& line) {
  DtoCheckMathTOrder row;
  row.id = line.id;
  row.name = line.name;
  row.itemId = line.itemid;
  row.dt = line.dt;
  // These three and the quantity may be text in JSON, so they go through mathOrderViaText. The
  // discount is read as a plain number there and is copied directly.
  row.sum = mathOrderViaText(line.sum);
  row.serviceSum = mathOrderViaText(line.servicesum);
  row.saleSum = mathOrderViaText(line.salesum);
  row.quantity = static_cast<qint64>(std::trunc(mathOrderViaText(line.quantity)));
  row.discountSum = line.discountsum;
  row.taxes.reserve(line.t_order_tax.size());
  for (const TOrderTax& tax : line.t_order_tax) row.taxes.push_back(mathOrderTaxOf(tax, !line.id.isEmpty()));
  row.refuseId = line.refuse_id;
  const QString refuse = row.refuseId.trimmed();
  // Has to stay the same test as in fromJson, or a line could be void on one path and not on the
  // other.
  row.isVoid = !(refuse.isEmpty() || refuse == QLatin1String("0") || refuse == QLatin1String("null"));
  return row;
}

DtoCheckMathTOrderPriceType DtoCheckMathTOrderPriceType::of(const TOrderPriceType& payment) {
  DtoCheckMathTOrderPriceType row;
  row.tipAmount = payment.tip_amount;
  row.sum = payment.sum;
  row.tipId = payment.tip_id;
  row.paymentData = payment.payment_data;
  return row;
}

DtoRTableDetails DtoRTableDetails::of(const RTableDetail& detail) { return DtoRTableDetails{detail.id, detail.key_value}; }

// Builds records of their own from the order's values, so the order may change while a check is
// still waiting for a hook.
MathOrderRecords MathOrderRecords::of(const DOrder& header, const std::vector<TOrder>& lines,
                                      const std::vector<TOrderPriceType>& payments,
                                      const std::vector<TOrderTax>& taxes, QString reply, bool isTaxExempt,
                                      const std::optional<RTableDetail>& autoGratuity, bool isTemp) {
  MathOrderRecords records;
  records.header = DtoCheckMathDOrder::of(header);
  records.orderTaxes.reserve(taxes.size());
  // The line id is kept in the order's own list, because the checker uses it to leave out rows
  // that belong to a line.
  for (const TOrderTax& tax : taxes) records.orderTaxes.push_back(mathOrderTaxOf(tax, true));
  records.payments.reserve(payments.size());
  for (const TOrderPriceType& payment : payments) records.payments.push_back(DtoCheckMathTOrderPriceType::of(payment));
  records.lines.reserve(lines.size());
  for (const TOrder& line : lines) records.lines.push_back(DtoCheckMathTOrder::of(line));
  records.reply = std::move(reply);
  records.isTaxExempt = isTaxExempt;
  // Without a gratuity the details stay unset, as they do when read gets JSON that is not a map.
  if (autoGratuity) records.autoGratuityDetails = DtoRTableDetails::of(*autoGratuity);
  records.isTemp = isTemp;
  return records;
}
