/*
 * Brings the shift reports of two cash-register services into one FiscalReport and turns that into
 * the content and labels of a printed document. FiscalReportData::handle picks the reader by
 * service; the reader fills the struct with text, and toJson() pairs it with fixed Russian labels.
 * Optional members are read through JsonFields::at and text, so a gap prints as an empty field.
 * Missing core objects raise std::invalid_argument, which nothing here catches, so callers of
 * handle must expect it.
 */
#include "hardware/printing/receipts/fiscal_report.h"

#include <QLocale>

#include <stdexcept>

#include "hardware/fiscal/fiscal_functions.h"
#include "hardware/printing/receipts/json_fields.h"

namespace {

using JsonFields::at;
using JsonFields::text;

// The returned reference points into `object`, so the report has to outlive its use.
const Json& required(const Json& object, const char* key) {
  const Json& value = at(object, key);
  if (!value.is_object()) throw std::invalid_argument(std::string("report without ") + key);
  return value;
}

// Null is kept apart from zero: an absent sum prints as nothing and never reaches the formatter.
QString money(const Json& value) { return value.is_null() ? QString() : FiscalFunctions::billsCoinsToString(value); }

// Stricter than text(): a missing value becomes "", which does not parse as a double, so it throws
// instead of counting as 0.
double numberFiscalReport(const Json& value) {
  if (value.is_number()) return value.get<double>();
  bool ok = false;
  const double parsed = text(value).toDouble(&ok);
  if (!ok) throw std::invalid_argument("Invalid double");
  return parsed;
}

}  // namespace

Json FiscalReportSumShift::toJson() const {
  return Json{{"buy", json::utf8(buy)},
              {"returnBuy", json::utf8(returnBuy)},
              {"sell", json::utf8(sell)},
              {"returnSell", json::utf8(returnSell)}};
}

Json FiscalReportSumSale::toJson() const {
  return Json{{"cash", json::utf8(cash)},
              {"card", json::utf8(card)},
              {"count", json::utf8(count)},
              {"sum", json::utf8(sum)},
              {"change", json::utf8(change)}};
}

// The keys under "content" and "labels" are what ties this map to its template, so a rename on one
// side has to be made on the other. The odd spelling of "recieptTitle" and "recieptFooter" is part
// of those keys.
Json FiscalReport::toJson() const {
  Json content = Json::object();
  content["organization"] = json::utf8(organization);
  content["bin"] = json::utf8(bin);
  content["documentNumber"] = json::utf8(documentNumber);
  content["cashierName"] = json::utf8(cashierName);
  content["shiftNumber"] = json::utf8(shiftNumber);
  content["dateStart"] = json::utf8(dateStart);
  content["dateEnd"] = json::utf8(dateEnd);
  content["sumStartShift"] = sumStartShift.toJson();
  content["sumFinishShift"] = sumFinishShift.toJson();
  content["sell"] = sell.toJson();
  content["buy"] = buy.toJson();
  content["returnSell"] = returnSell.toJson();
  content["returnBuy"] = returnBuy.toJson();
  content["PutMoneySum"] = json::utf8(PutMoneySum);
  content["TakeMoneySum"] = json::utf8(TakeMoneySum);
  content["SumInCashbox"] = json::utf8(SumInCashbox);
  content["ControlSum"] = json::utf8(ControlSum);
  content["DocumentCount"] = json::utf8(DocumentCount);
  content["OfdName"] = json::utf8(OfdName);
  content["CashboxSN"] = json::utf8(CashboxSN);
  content["CashboxIN"] = json::utf8(CashboxIN);
  content["CashboxRN"] = json::utf8(CashboxRN);

  Json labels = Json::object();
  labels["bin"] = "БИН";
  labels["documentNumber"] = "Документ №";
  labels["cashierName"] = "Смену закрыл";
  labels["shiftNumber"] = "Смена №";
  labels["recieptTitle"] = "СМЕННЫЙ ОТЧЕТ";
  labels["sumStartShift"] = "НЕОБНУЛЯЕМАЯ СУММА НА НАЧАЛО СМЕНЫ";
  labels["sumFinishShift"] = "НЕОБНУЛЯЕМАЯ СУММА НА КОНЕЦ СМЕНЫ";
  // These keys repeat the ones FiscalReportSumShift::toJson() writes, so one set of labels serves
  // both the opening and the closing totals.
  labels["sumShift"] = Json{{"buy", "  Покупок"},
                            {"returnBuy", "  Возвратов покупок"},
                            {"sell", "  Продаж"},
                            {"returnSell", "  Возвратов продаж"}};
  // Shared by the four operation blocks, with the same keys as FiscalReportSumSale::toJson(). The
  // leading spaces indent the lines under their block title.
  labels["sum"] = Json{{"cash", "  Наличные"},
                       {"card", "  Картой"},
                       {"count", "  Количество"},
                       {"sum", "  Получено"},
                       {"change", "  Сдачи"}};
  labels["sell"] = "ПРОДАЖА";
  labels["buy"] = "ПОКУПКА";
  labels["returnSell"] = "ВОЗВРАТ ПРОДАЖИ";
  labels["returnBuy"] = "ВОЗВРАТ ПОКУПКИ";
  labels["PutMoneySum"] = "Внесения";
  labels["TakeMoneySum"] = "Изъятия";
  labels["SumInCashbox"] = "НАЛИЧНЫЕ В КАССЕ";
  labels["ControlSum"] = "Контрольное значение";
  labels["DocumentCount"] = "Количество документов";
  labels["OfdName"] = "Оператор";
  labels["CashboxSN"] = "ИНК ОФД";
  labels["CashboxIN"] = "Код ККМ КГД (РНМ)";
  labels["CashboxRN"] = "ЗНМ";
  labels["recieptFooter"] = "*** Конец отчета ***";
  return Json{{"content", content}, {"labels", labels}};
}

namespace RekassaKassaReportData {

// Finds the entry for one operation kind, such as "OPERATION_SELL", and copies its figures.
// Without a match every field stays empty, which differs from the Webkassa reader, where an absent
// operation gives cash and card of "0".
FiscalReportSumSale getSaleData(const Json& operations, const QString& operation) {
  FiscalReportSumSale sale;
  if (!operations.is_array()) return sale;
  const std::string wanted = json::utf8(operation);
  for (const Json& entry : operations) {
    // The kind is tested before get<std::string>(), which would throw on a null or a number.
    if (!at(entry, "operation").is_string() || at(entry, "operation").get<std::string>() != wanted) continue;
    const Json& payments = at(entry, "payments");
    if (payments.is_array()) {
      for (const Json& payment : payments) {
        const Json& kind = at(payment, "payment");
        // Comparing with a literal is simply false for null or another kind, so no type test is
        // needed here. Payment kinds other than these two leave cash and card untouched.
        if (kind == "PAYMENT_CASH") sale.cash = money(at(payment, "sum"));
        if (kind == "PAYMENT_CARD") sale.card = money(at(payment, "sum"));
      }
    }
    sale.count = text(at(entry, "ticketsCount"));
    // The total is taken as the service sends it, not added up from cash and card.
    sale.sum = money(at(entry, "ticketsSum"));
    sale.change = money(at(entry, "changeSum"));
    // The first matching entry decides; later ones for the same operation are not read.
    return sale;
  }
  return sale;
}

// Spreads a list of operation and sum pairs over the four fields. Entry order does not matter,
// unknown operations are skipped, and an operation that is not listed keeps its empty text.
FiscalReportSumShift getSumShiftData(const Json& sums) {
  FiscalReportSumShift shift;
  if (!sums.is_array()) return shift;
  for (const Json& entry : sums) {
    const Json& operation = at(entry, "operation");
    // Picks the field to fill, or null for an operation the report has no line for. An
    // "OPERATION_SELL_RETURN" entry, for example, points at returnSell.
    QString* target = operation == "OPERATION_BUY"           ? &shift.buy
                      : operation == "OPERATION_SELL"        ? &shift.sell
                      : operation == "OPERATION_BUY_RETURN"  ? &shift.returnBuy
                      : operation == "OPERATION_SELL_RETURN" ? &shift.returnSell
                                                             : nullptr;
    if (target) *target = money(at(entry, "sum"));
  }
  return shift;
}

// Reads the whole answer, since the shift's figures and the register's details sit in sibling
// objects. documentNumber, cashierName, PutMoneySum and TakeMoneySum are not set here and print
// empty.
FiscalReport handle(const Json& report) {
  const Json& data = required(report, "data");
  const Json& cashRegister = required(report, "cashRegister");
  // Not required: if it is null, the lookups below yield null again and the two texts are empty.
  const Json& organization = at(report, "organization");
  FiscalReport r;
  r.organization = text(at(organization, "businessName"));
  r.bin = text(at(organization, "businessId"));
  r.shiftNumber = text(at(report, "shiftNumber"));
  r.dateStart = text(at(cashRegister, "shiftOpenTime"));
  r.dateEnd = text(at(cashRegister, "shiftCloseTime"));
  r.SumInCashbox = money(at(data, "cashSum"));
  r.ControlSum = text(at(data, "checksum"));
  r.DocumentCount = text(at(cashRegister, "shiftDocumentNumber"));
  r.OfdName = text(at(cashRegister, "model"));
  r.CashboxSN = text(at(cashRegister, "registrationNumber"));
  r.CashboxIN = text(at(cashRegister, "registrationNumber"));
  r.CashboxRN = text(at(cashRegister, "serialNumber"));
  r.sumStartShift = getSumShiftData(at(data, "startShiftNonNullableSums"));
  r.sumFinishShift = getSumShiftData(at(data, "nonNullableSums"));
  const Json& operations = at(data, "ticketOperations");
  r.sell = getSaleData(operations, QStringLiteral("OPERATION_SELL"));
  r.buy = getSaleData(operations, QStringLiteral("OPERATION_BUY"));
  r.returnSell = getSaleData(operations, QStringLiteral("OPERATION_SELL_RETURN"));
  r.returnBuy = getSaleData(operations, QStringLiteral("OPERATION_BUY_RETURN"));
  return r;
}

}  // namespace RekassaKassaReportData

namespace WebkassaKassaReportData {

// Adds up the payments of one operation. Entries of 100 with type 0 and of 50 and 25.5 with type 1
// give cash "100", card "75.5" and a sum built from 175.5.
FiscalReportSumSale getSaleData(const Json& operation) {
  FiscalReportSumSale sale;
  // A null operation gives null payments as well, which passes the check below and leaves both
  // totals at 0.
  const Json& payments = at(operation, "PaymentsByTypesApiModel");
  // An operation the service leaves out had none in the shift; one that is
  // there without its payments is no report to print.
  if (!operation.is_null() && !payments.is_array()) throw std::invalid_argument("operation without payments");
  double cash = 0;
  double card = 0;
  if (payments.is_array()) {
    for (const Json& payment : payments) {
      const double sum = numberFiscalReport(at(payment, "Sum"));
      // The type comes as a text or as a number; several entries of a side
      // add up.
      if (text(at(payment, "Type")) == QLatin1String("0")) {
        cash += sum;
      } else {
        // Every type but "0" counts as card, an entry without a type included.
        card += sum;
      }
    }
  }
  // The shortest form keeps just the digits the value needs, so 75.5 does not become "75.500000".
  sale.cash = QString::number(cash, 'f', QLocale::FloatingPointShortest);
  sale.card = QString::number(card, 'f', QLocale::FloatingPointShortest);
  sale.sum = json::doubleText(cash + card);
  // textForm is called directly here, without the null check that text() puts in front of it.
  sale.count = json::textForm(at(operation, "Count"));
  sale.change = json::textForm(at(operation, "Change"));
  return sale;
}

// Takes the inner "Data" object, not the full answer. Amounts are copied in the text form they
// were sent in, without the money formatting the other reader applies.
FiscalReport handle(const Json& data) {
  if (!data.is_object()) throw std::invalid_argument("report without Data");
  FiscalReport r;
  r.organization = text(at(data, "TaxPayerName"));
  r.bin = text(at(data, "TaxPayerIN"));
  r.documentNumber = text(at(data, "ReportNumber"));
  r.cashierName = text(at(data, "CashierName"));
  r.shiftNumber = text(at(data, "ShiftNumber"));
  r.dateStart = text(at(data, "StartOn"));
  r.dateEnd = text(at(data, "ReportOn"));
  r.PutMoneySum = text(at(data, "PutMoneySum"));
  r.TakeMoneySum = text(at(data, "TakeMoneySum"));
  r.SumInCashbox = text(at(data, "SumInCashbox"));
  r.ControlSum = text(at(data, "ControlSum"));
  r.DocumentCount = text(at(data, "DocumentCount"));
  r.CashboxSN = text(at(data, "CashboxSN"));
  r.CashboxIN = text(at(data, "CashboxIN"));
  r.CashboxRN = text(at(data, "CashboxRN"));
  // The nested lookup tolerates an answer without "Ofd": the inner call returns null and the name
  // stays empty.
  r.OfdName = text(at(at(data, "Ofd"), "Name"));
  // Both blocks have the same four members, so one loop fills the opening and the closing totals
  // through pointers into r.
  for (auto [key, target] : {std::pair{"StartNonNullable", &r.sumStartShift}, {"EndNonNullable", &r.sumFinishShift}}) {
    const Json& sums = at(data, key);
    target->buy = text(at(sums, "Buy"));
    target->returnBuy = text(at(sums, "ReturnBuy"));
    target->sell = text(at(sums, "Sell"));
    target->returnSell = text(at(sums, "ReturnSell"));
  }
  r.sell = getSaleData(at(data, "Sell"));
  r.buy = getSaleData(at(data, "Buy"));
  r.returnSell = getSaleData(at(data, "ReturnSell"));
  r.returnBuy = getSaleData(at(data, "ReturnBuy"));
  return r;
}

}  // namespace WebkassaKassaReportData

namespace FiscalReportData {

// Services without a reader get an empty object with neither "content" nor "labels", so a caller
// can tell by emptiness that there is nothing to print.
Json handle(const Json& report, AppFiscalName service) {
  switch (service) {
    case AppFiscalName::webKassa:
      // A missing "Data" arrives in the reader as null and is rejected there.
      return WebkassaKassaReportData::handle(at(report, "Data")).toJson();
    case AppFiscalName::reKassa:
      return RekassaKassaReportData::handle(report).toJson();
    default:
      return Json::object();
  }
}

}  // namespace FiscalReportData
