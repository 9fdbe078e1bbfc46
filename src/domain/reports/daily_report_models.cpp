/*
 * Turns the server's report rows into typed figures and those figures into captioned entries for
 * the printer. On the way in, the ReportRow readers decide per value whether a bad one becomes 0
 * or throws, so a model's fromJson either returns a full model or lets std::invalid_argument
 * through. On the way out, toPrinterJson builds either a map keyed by caption, through the money
 * and count helpers, or name and value rows. The models keep no link to the rows they were read
 * from, and the only thing shared is the caption lookup of the interface language.
 */
#include "domain/reports/daily_report_models.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"

using DecimalExtension::correctWithMark;

namespace {

QString label(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

// The value's text; null and an absent key read as empty.
QString looseText(const Json& row, const char* key) {
  if (!row.is_object() || !row.contains(key) || row[key].is_null()) return QString();
  return json::textForm(row[key]);
}

// Returns a reference into the row, so the row must outlive its use. An absent key, a null and a
// bare number all throw; only a JSON string passes.
const Json& textValue(const Json& row, const char* key) {
  static const Json none;
  if (!row.is_object() || !row.contains(key) || !row[key].is_string())
    throw std::invalid_argument(std::string("the report value \"") + key + "\" is not a text");
  return row.contains(key) ? row[key] : none;
}

// Spaces around the number are dropped first: " 12.50 " gives 12.5, while an empty text or "abc"
// gives the fallback 0.
double readNumber(const QString& text) { return json::toDouble(text.trimmed(), 0.0); }

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. Infinity and NaN have no int value and their
// cast is undefined, hence the 0. A finite value has to fit an int.
int wholePart(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::trunc(value));
}

// Zero and negative amounts leave no entry. The translated caption is the key, so captions within
// one map have to differ in every language: a second entry under the same caption replaces the
// first.
void money(Json& map, const char* key, double amount) {
  if (amount > 0) map[json::utf8(label(key))] = json::utf8(correctWithMark(amount));
}

// A figure that reads as given back (below 0 once rounded) as well as one
// above 0: no entry only when there is nothing to say.
void moneyEitherWay(Json& map, const char* key, double amount) {
  // Rounding comes before the test so that a remainder of a calculation does not print as a zero
  // amount: with two digits, -0.001 becomes 0 and is left out, while -4.5 is kept with its sign.
  const double rounded = DecimalExtension::correct(amount);
  if (rounded != 0) map[json::utf8(label(key))] = json::utf8(correctWithMark(rounded));
}

// The count goes in as a JSON number, unlike the amounts, which are written as formatted texts.
void countEntry(Json& map, const char* key, int value) {
  if (value > 0) map[json::utf8(label(key))] = value;
}

}  // namespace

namespace ReportRow {

double number(const Json& row, const char* key) { return readNumber(looseText(row, key)); }

int count(const Json& row, const char* key) { return wholePart(number(row, key)); }

double strictNumber(const Json& row, const char* key) {
  return readNumber(json::qs(textValue(row, key).get<std::string>()));
}

int strictCount(const Json& row, const char* key) { return wholePart(strictNumber(row, key)); }

QString text(const Json& row, const char* key) { return json::qs(textValue(row, key).get<std::string>()); }

// Only a null that is present reads as empty. An absent key goes on to text() and throws, so a row
// lacking the column is not mistaken for one without a name.
QString name(const Json& row, const char* key) {
  if (row.is_object() && row.contains(key) && row[key].is_null()) return QString();
  return text(row, key);
}

}  // namespace ReportRow

PaymentMethodSummaryModel PaymentMethodSummaryModel::fromJson(const Json& row) {
  PaymentMethodSummaryModel model;
  model.payment_id = ReportRow::text(row, "payment_id");
  model.payment_name = ReportRow::text(row, "payment_name");
  // Refunds come as negative amounts, so adding them gives the net: "100.00" and "-15.50" make
  // 84.50. Both are read leniently, so a payment type without refunds may have null there.
  // Rounding the sum clears the binary remainder of the addition.
  model.amount =
      DecimalExtension::correct(ReportRow::number(row, "total_sum") + ReportRow::number(row, "refund_sum"));
  return model;
}

// Gives a row for a zero or negative amount too; leaving such rows out is up to the caller.
Json PaymentMethodSummaryModel::toPrinterJson() const {
  return Json{{"name", json::utf8(payment_name)}, {"value", json::utf8(correctWithMark(amount))}};
}

// All four values must be texts. A null in one of them throws, and since
// EmployeeSummaryModel::fromJson does not catch it, the whole employee summary fails with it.
EmployeePaymentMehtodModel EmployeePaymentMehtodModel::fromJson(const Json& row) {
  EmployeePaymentMehtodModel model;
  model.employeeid = ReportRow::text(row, "employeeid");
  model.paymentId = ReportRow::text(row, "payment_id");
  model.paymentName = ReportRow::text(row, "payment_name");
  model.totalSum = ReportRow::strictNumber(row, "total_sum");
  return model;
}

// Besides copying the row's figures, derives two that the server does not send: the tips left
// after the deduction, and the cash the employee hands in once those tips are taken from it. The
// deduction has to be known before the cash drop can be worked out.
EmployeeSummaryModel EmployeeSummaryModel::fromJson(const Json& row, const Json& paymentRows,
                                                    const Json& orderSettings, const QString& cashId) {
  EmployeeSummaryModel model;
  model.employeeid = ReportRow::text(row, "employeeid");
  model.fio = ReportRow::text(row, "fio");
  model.orderCount = ReportRow::strictCount(row, "count_orders");
  model.netSales = ReportRow::strictNumber(row, "net_sales_sum");
  model.averageCheck = ReportRow::strictNumber(row, "avg_check");
  model.grossSales = ReportRow::strictNumber(row, "gross_sum");
  model.tips = ReportRow::strictNumber(row, "tips_sum");
  model.gratuity = ReportRow::strictNumber(row, "gratuity_sum");
  model.guestCount = ReportRow::strictCount(row, "guest_count");

  // Without the setting nothing is deducted and the tips are paid out in full.
  QString percentText = QStringLiteral("0");
  if (orderSettings.is_object() && orderSettings.contains("tips_deduction"))
    percentText = json::textForm(orderSettings["tips_deduction"]).trimmed();
  bool numeric = false;
  const double percent = percentText.toDouble(&numeric);
  if (!numeric) throw std::invalid_argument("the tips deduction is not a number: " + percentText.toStdString());
  // The percent is the part held back: tips of 80 with a deduction of 5 leave 80 - 80 * 5 / 100 =
  // 76.
  model.tipsOut = model.tips - model.tips * percent / 100.0;

  // Stays 0 when the sales point has no cash payment type or the employee took no cash; the drop
  // is then the tips out with a minus sign.
  double cash = 0;
  if (paymentRows.is_array()) {
    for (const Json& paymentRow : paymentRows) {
      const EmployeePaymentMehtodModel method = EmployeePaymentMehtodModel::fromJson(paymentRow);
      PaymentMethodSummaryModel shown;
      shown.payment_id = method.paymentId;
      shown.payment_name = method.paymentName;
      shown.amount = method.totalSum;
      model.paymentMethods.push_back(shown);
      // The amount is assigned, not added, so this relies on one row per payment type; with
      // several cash rows the last one would count.
      if (!cashId.isEmpty() && method.paymentId == cashId) cash = method.totalSum;
    }
  }
  // Negative when the tips out exceed the cash taken. With tips out of 76, cash of 300 gives a
  // drop of 224, and cash of 50 gives -26.
  model.cashDrop = cash - model.tipsOut;
  return model;
}

Json EmployeeSummaryModel::toPrinterJson() const {
  Json map = Json::object();
  map[json::utf8(label("reportsContentName"))] = json::utf8(fio);
  countEntry(map, "reportsContentOrderCount", orderCount);
  money(map, "reportsContentTotalNetSales", netSales);
  money(map, "reportsContentAvgCheck", averageCheck);
  money(map, "reportsContentGrossSales", grossSales);
  money(map, "reportsContentTips", tips);
  money(map, "reportsContentGratuity", gratuity);
  countEntry(map, "reportsContentGuestCount", guestCount);
  // Payment names are keys in the same map as the captions, so a name equal to a caption, or to
  // another payment name, replaces the earlier entry.
  for (const PaymentMethodSummaryModel& method : paymentMethods)
    if (method.amount > 0) map[json::utf8(method.payment_name)] = json::utf8(correctWithMark(method.amount));
  money(map, "reportsContentTipsOut", tipsOut);
  // Rounded first: a drop below half a cent is no entry and no minus.
  const double drop = DecimalExtension::correct(cashDrop);
  if (drop > 0) map[json::utf8(label("reportsContentCashDrop"))] = json::utf8(correctWithMark(drop));
  // At most one of the two entries appears. The payout caption already tells the direction, so a
  // drop of -26 is printed there as 26.
  if (drop < 0) map[json::utf8(label("reportsContentCashPayout"))] = json::utf8(correctWithMark(std::fabs(drop)));
  return map;
}

// The name column must be present, though it may be null; a null or absent sum reads as 0.
CardTypeSummary CardTypeSummary::fromJson(const Json& row) {
  CardTypeSummary model;
  model.name = ReportRow::name(row, "type_card_name");
  model.sum = ReportRow::number(row, "type_card_sum");
  return model;
}

Json CardTypeSummary::toPrinterJson() const {
  return Json{{"name", json::utf8(name)}, {"value", json::utf8(correctWithMark(sum))}};
}

// All five figures are read strictly, so a null in one of them, not just a missing column, throws
// instead of printing as nothing.
SalesTaxesSummaryModel SalesTaxesSummaryModel::fromJson(const Json& row) {
  SalesTaxesSummaryModel model;
  model.netSales = ReportRow::strictNumber(row, "total_net");
  model.grossSales = ReportRow::strictNumber(row, "gross_sum");
  model.tips = ReportRow::strictNumber(row, "tips_sum");
  model.tipsRefund = ReportRow::strictNumber(row, "tips_refund_sum");
  model.taxes = ReportRow::strictNumber(row, "tax_sum");
  return model;
}

Json SalesTaxesSummaryModel::toPrinterJson() const {
  Json map = Json::object();
  money(map, "reportsContentTotalNetSales", netSales);
  money(map, "reportsContentGrossSales", grossSales);
  money(map, "reportsContentTips", tips);
  // Tips given back are stored below 0 on the refunds' rows.
  moneyEitherWay(map, "reportsContentTipsRefund", tipsRefund);
  money(map, "reportsContentTaxes", taxes);
  return map;
}

// The comps figures are not in the row and come from the caller. The rest is read leniently, so an
// empty object gives zeros and no exception.
AuditSummaryModel AuditSummaryModel::fromJson(const Json& row, int compsCount, double compedAmount) {
  AuditSummaryModel model;
  model.openOrdersCount = ReportRow::count(row, "open_order_count");
  model.openOrdersSum = ReportRow::number(row, "open_order_sum");
  model.orderCount = ReportRow::count(row, "order_count");
  model.averageCheck = ReportRow::number(row, "average_check_sum");
  model.guestCount = ReportRow::count(row, "guest_count");
  model.transactionCount = ReportRow::count(row, "transaction_count");
  model.compsCount = compsCount;
  model.compedAmount = compedAmount;
  return model;
}

Json AuditSummaryModel::toPrinterJson() const {
  Json map = Json::object();
  countEntry(map, "reportsContentOpenOrdersCount", openOrdersCount);
  money(map, "reportsContentOpenOrders", openOrdersSum);
  countEntry(map, "reportsContentOrderCount", orderCount);
  money(map, "reportsContentAvgCheck", averageCheck);
  countEntry(map, "reportsContentGuestCount", guestCount);
  countEntry(map, "tableServiceQuendaTransactions", transactionCount);
  countEntry(map, "reportsContentComps", compsCount);
  money(map, "reportsContentCompsAmount", compedAmount);
  return map;
}

VoidsDiscountsModel VoidsDiscountsModel::fromJson(const Json& row) {
  VoidsDiscountsModel model;
  model.refundCount = ReportRow::count(row, "refund_quantity");
  model.refundSum = ReportRow::number(row, "refund_sum");
  // A removal is stored as a counter-line of negative quantity and amount;
  // the report counts what was removed.
  model.removedItems = std::abs(ReportRow::count(row, "remove_quantity"));
  // The sign is dropped here for good: a quantity of "-3.0" and an amount of "-24.00" become 3 and
  // 24. The refund sum above keeps its sign.
  model.removedItemsAmount = std::fabs(ReportRow::number(row, "remove_sum"));
  model.discountCount = ReportRow::count(row, "discount_quantity");
  model.discountAmount = ReportRow::number(row, "discount_sum");
  model.cashDiscountCount = ReportRow::count(row, "cash_discount_quantity");
  model.cashDiscountAmount = ReportRow::number(row, "cash_discount_sum");
  return model;
}

Json VoidsDiscountsModel::toPrinterJson() const {
  Json map = Json::object();
  countEntry(map, "reportsContentRefundCount", refundCount);
  // Refunds are negative amounts, so any amount but nothing is printed.
  if (refundSum != 0) map[json::utf8(label("reportsContentRefundSum"))] = json::utf8(correctWithMark(refundSum));
  // Testing for nonzero is enough because fromJson has already made both removal figures
  // non-negative.
  if (removedItems != 0) map[json::utf8(label("reportsContentRemovedItems"))] = removedItems;
  if (removedItemsAmount != 0)
    map[json::utf8(label("reportsContentRemovedItemsAmount"))] = json::utf8(correctWithMark(removedItemsAmount));
  countEntry(map, "reportsContentDiscounts", discountCount);
  money(map, "reportsContentDiscountAmount", discountAmount);
  countEntry(map, "reportsContentCashDiscount", cashDiscountCount);
  money(map, "reportsContentCashDiscountAmount", cashDiscountAmount);
  return map;
}

TaxSum TaxSum::fromJson(const Json& row) {
  // The type is checked but not kept in the model. Absent, null and text pass; a number or an
  // object throws.
  if (row.is_object() && row.contains("nds_type_type") && !row["nds_type_type"].is_null() &&
      !row["nds_type_type"].is_string())
    throw std::invalid_argument("the report value \"nds_type_type\" is not a text");
  TaxSum model;
  model.name = ReportRow::name(row, "nds_type_name");
  model.sum = ReportRow::number(row, "nds_type_sum");
  return model;
}

// Rows that are not an array give no taxes instead of an error, but one bad row inside an array
// throws and no model is returned.
TaxesFeesSummaryModel TaxesFeesSummaryModel::fromJson(const Json& exemptRow, const Json& rows) {
  TaxesFeesSummaryModel model;
  if (rows.is_array())
    for (const Json& row : rows) model.taxes.push_back(TaxSum::fromJson(row));
  model.taxExemptCount = ReportRow::count(exemptRow, "tax_exempt_count");
  model.taxExemptAmount = ReportRow::number(exemptRow, "tax_exempt_sum");
  return model;
}

// Builds an array and not a map, so two taxes of the same name both stay and the server's order is
// kept.
Json TaxesFeesSummaryModel::toPrinterJson(bool withExempt) const {
  Json rows = Json::array();
  // The value is taken as Json so that one helper serves both the formatted amounts and the plain
  // number of the exempt count.
  const auto row = [&rows](const QString& name, const Json& value) {
    rows.push_back(Json{{"name", json::utf8(name)}, {"value", value}});
  };
  for (const TaxSum& tax : taxes)
    if (tax.sum > 0) row(tax.name, json::utf8(correctWithMark(tax.sum)));
  if (!withExempt) return rows;
  if (taxExemptCount > 0) row(label("reportsContentTaxExemptCount"), taxExemptCount);
  if (taxExemptAmount > 0) row(label("reportsContentTaxExemptAmount"), json::utf8(correctWithMark(taxExemptAmount)));
  return rows;
}
