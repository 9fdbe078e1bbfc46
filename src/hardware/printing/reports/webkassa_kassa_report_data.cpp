/*
 * Reads a Webkassa shift report from JSON into a FiscalReport. handle() walks the reply and picks
 * a helper by how strict an entry is: some must be texts or objects and throw otherwise, others
 * are taken in whatever form they come. The four operations go through getSaleData, which adds up
 * their payments. An exception leaves handle() without a report, so callers never get a
 * half-filled one.
 */
#include "hardware/printing/reports/webkassa_kassa_report_data.h"

#include <QLocale>

#include <stdexcept>

namespace {

// A missing key, or a parent that is no object, gives one shared null, so callers need only check
// the value's type. Otherwise the reference points into the argument and is valid no longer than
// it.
const Json& member(const Json& object, const char* key) {
  static const Json null;
  if (!object.is_object()) return null;
  auto it = object.find(key);
  return it == object.end() ? null : *it;
}

// A missing key reads as null and therefore throws too; the message names the key.
QString textEntry(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_string()) throw std::runtime_error(std::string("the report's ") + key + " is not a text");
  return json::qs(value.get<std::string>());
}

// For entries whose type may vary; a missing one is passed on as null and does not throw here.
QString anyEntry(const Json& object, const char* key) { return json::textForm(member(object, key)); }

const Json& objectEntry(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_object()) throw std::runtime_error(std::string("the report's ") + key + " is not an object");
  return value;
}

FiscalReportSumShift sums(const Json& object) {
  return {.buy = anyEntry(object, "Buy"),
          .returnBuy = anyEntry(object, "ReturnBuy"),
          .sell = anyEntry(object, "Sell"),
          .returnSell = anyEntry(object, "ReturnSell")};
}

QString amountText(double amount) { return QString::number(amount, 'f', QLocale::FloatingPointShortest); }

// An operation the service leaves out had none in the shift.
FiscalReportSumSale operation(const Json& data, const char* key) {
  const Json& value = member(data, key);
  // An explicit null counts as left out as well. The empty payment list takes the usual path and
  // gives cash and card of 0.
  if (value.is_null()) return WebkassaKassaReportData::getSaleData(Json{{"PaymentsByTypesApiModel", Json::array()}});
  if (!value.is_object()) throw std::runtime_error(std::string("the report's ") + key + " is not an object");
  return WebkassaKassaReportData::getSaleData(value);
}

}  // namespace

namespace WebkassaKassaReportData {

// Type 0 is cash and any other type counts as card: 1000 of type 0 and 500.5 of type 1 give cash
// 1000, card 500.5 and a sum of 1500.5. An empty list is fine, a missing one throws.
FiscalReportSumSale getSaleData(const Json& op) {
  const Json& payments = member(op, "PaymentsByTypesApiModel");
  if (!payments.is_array()) throw std::runtime_error("the operation has no payment list");
  double cash = 0;
  double card = 0;
  double total = 0;
  for (const Json& payment : payments) {
    bool ok = false;
    const double sum = anyEntry(payment, "Sum").trimmed().toDouble(&ok);
    // One unreadable sum gives up the whole report, since skipping it would leave the totals
    // short.
    if (!ok) throw std::invalid_argument("Invalid double");
    // The service sends the type as a text or as a number.
    const QString type = anyEntry(payment, "Type");
    if (type == QLatin1String("0")) {
      cash += sum;
    } else {
      card += sum;
    }
    total += sum;
  }
  return {.cash = amountText(cash),
          .card = amountText(card),
          .count = anyEntry(op, "Count"),
          .sum = json::doubleText(total),
          .change = anyEntry(op, "Change")};
}

FiscalReport handle(const Json& data) {
  FiscalReport report;
  report.sumStartShift = sums(objectEntry(data, "StartNonNullable"));
  report.sumFinishShift = sums(objectEntry(data, "EndNonNullable"));
  report.organization = textEntry(data, "TaxPayerName");
  report.bin = textEntry(data, "TaxPayerIN");
  report.documentNumber = anyEntry(data, "ReportNumber");
  report.cashierName = textEntry(data, "CashierName");
  report.shiftNumber = anyEntry(data, "ShiftNumber");
  report.dateStart = textEntry(data, "StartOn");
  report.dateEnd = textEntry(data, "ReportOn");
  report.putMoneySum = anyEntry(data, "PutMoneySum");
  report.takeMoneySum = anyEntry(data, "TakeMoneySum");
  report.sumInCashbox = anyEntry(data, "SumInCashbox");
  report.controlSum = anyEntry(data, "ControlSum");
  report.documentCount = anyEntry(data, "DocumentCount");
  // Both levels are required: the object itself and the text inside it.
  report.ofdName = textEntry(objectEntry(data, "Ofd"), "Name");
  report.cashboxSN = textEntry(data, "CashboxSN");
  report.cashboxIN = anyEntry(data, "CashboxIN");
  report.cashboxRN = anyEntry(data, "CashboxRN");
  // Unlike the texts above, these four may be absent.
  report.sell = operation(data, "Sell");
  report.buy = operation(data, "Buy");
  report.returnSell = operation(data, "ReturnSell");
  report.returnBuy = operation(data, "ReturnBuy");
  return report;
}

}  // namespace WebkassaKassaReportData
