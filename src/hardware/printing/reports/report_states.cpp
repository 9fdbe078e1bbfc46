/*
 * Turns the summaries of the report screens into printable JSON, translating captions and writing
 * amounts through correctWithMark. Most summaries become one object with the caption as key,
 * filled by two helpers that leave out figures not above zero. Payment, card and tax rows use name
 * and value pairs instead.
 */
#include "hardware/printing/reports/report_states.h"

#include <cmath>

#include "core/money/decimal_extension.h"
#include "hardware/printing/reports/report_frame.h"

using DecimalExtension::correctWithMark;
using ReportFrame::tr;

namespace {

// Only an amount above zero gets an entry; zero and negative ones leave the map untouched. The
// translated caption is the key, so captions must differ within one map.
void moneyReportStates(Json& map, const char* key, double amount) {
  if (amount > 0) map[json::utf8(tr(key))] = json::utf8(correctWithMark(amount));
}

void count(Json& map, const char* key, int value) {
  if (value > 0) map[json::utf8(tr(key))] = json::utf8(QString::number(value));
}

}  // namespace

// Unlike the object summaries, this row is made even for a zero amount; leaving it out is up to
// the caller.
Json PaymentMethodSummaryModel::toPrinterJson() const {
  return Json{{"name", json::utf8(payment_name)}, {"value", json::utf8(correctWithMark(amount))}};
}

Json CardTypeSummary::toPrinterJson() const {
  return Json{{"name", json::utf8(name)}, {"value", json::utf8(correctWithMark(sum))}};
}

Json EmployeeSummaryModel::toPrinterJson() const {
  Json map = Json::object();
  map[json::utf8(tr("reportsContentEmployeeName"))] = json::utf8(fio);
  count(map, "reportsContentOrderCount", orderCount);
  moneyReportStates(map, "reportsContentTotalNetSales", netSales);
  moneyReportStates(map, "reportsContentAvgCheck", averageCheck);
  moneyReportStates(map, "reportsContentGrossSales", grossSales);
  moneyReportStates(map, "reportsContentTips", tips);
  moneyReportStates(map, "reportsContentGratuity", gratuity);
  count(map, "reportsContentGuestCount", guestCount);
  // Here the method's own name is the caption, so it is not translated.
  for (const PaymentMethodSummaryModel& method : paymentMethods)
    if (method.amount > 0) map[json::utf8(method.payment_name)] = json::utf8(correctWithMark(method.amount));
  moneyReportStates(map, "reportsContentTipsOut", tipsOut);
  // The sign picks the caption and the amount is printed without it: 40 gives a cash drop of 40,
  // -25 a cash payout of 25, and 0 no entry.
  if (cashDrop > 0) map[json::utf8(tr("reportsContentCashDrop"))] = json::utf8(correctWithMark(cashDrop));
  if (cashDrop < 0)
    map[json::utf8(tr("reportsContentCashPayout"))] = json::utf8(correctWithMark(std::fabs(cashDrop)));
  return map;
}

Json SalesTaxesSummaryModel::toPrinterJson() const {
  Json map = Json::object();
  moneyReportStates(map, "reportsContentTotalNetSales", netSales);
  moneyReportStates(map, "reportsContentGrossSales", grossSales);
  moneyReportStates(map, "reportsContentTips", tips);
  moneyReportStates(map, "reportsContentTipsRefund", tipsRefund);
  moneyReportStates(map, "reportsContentTaxes", taxes);
  return map;
}

// Each count and its amount are tested apart, so one can be printed without the other.
Json AuditSummaryModel::toPrinterJson() const {
  Json map = Json::object();
  count(map, "reportsContentOpenOrdersCount", openOrdersCount);
  moneyReportStates(map, "reportsContentOpenOrders", openOrdersSum);
  count(map, "reportsContentOrderCount", orderCount);
  moneyReportStates(map, "reportsContentAvgCheck", averageCheck);
  count(map, "reportsContentGuestCount", guestCount);
  count(map, "tableServiceQuendaTransactions", transactionCount);
  count(map, "reportsContentComps", compsCount);
  moneyReportStates(map, "reportsContentCompsAmount", compedAmount);
  return map;
}

Json VoidsDiscountsModel::toPrinterJson() const {
  Json map = Json::object();
  count(map, "reportsContentRefundOrders", refundCount);
  // The refund sum and the removed items are compared with zero instead of going through the
  // helpers, so negative figures are printed too.
  if (refundSum != 0) map[json::utf8(tr("reportsContentRefundOrdersAmount"))] = json::utf8(correctWithMark(refundSum));
  if (removedItems != 0) map[json::utf8(tr("reportsContentRemovedItems"))] = json::utf8(QString::number(removedItems));
  if (removedItemsAmount != 0)
    map[json::utf8(tr("reportsContentRemovedItemsAmount"))] = json::utf8(correctWithMark(removedItemsAmount));
  count(map, "reportsContentDiscounts", discountCount);
  moneyReportStates(map, "reportsContentDiscountAmount", discountAmount);
  count(map, "reportsContentCashDiscount", cashDiscountCount);
  moneyReportStates(map, "reportsContentCashDiscountAmount", cashDiscountAmount);
  return map;
}

// An array keeps the rows in the order they are added and lets two taxes share a name, which an
// object keyed by caption could not.
Json TaxesFeesSummaryModel::toPrinterJson(bool withExempt) const {
  Json rows = Json::array();
  const auto row = [&rows](const QString& name, const QString& value) {
    rows.push_back(Json{{"name", json::utf8(name)}, {"value", json::utf8(value)}});
  };
  for (const TaxSum& tax : taxes)
    if (tax.sum > 0) row(tax.name, correctWithMark(tax.sum));
  // The exempt rows come last and only on request; without them the list holds just the taxes
  // above zero.
  if (!withExempt) return rows;
  if (taxExemptCount > 0) row(tr("reportsContentTaxExemptCount"), QString::number(taxExemptCount));
  if (taxExemptAmount > 0) row(tr("reportsContentTaxExemptAmount"), correctWithMark(taxExemptAmount));
  return rows;
}
