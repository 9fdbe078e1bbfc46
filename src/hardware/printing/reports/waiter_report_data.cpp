/*
 * Works out one employee's waiter report and lays it out as a map with "labels" and "content".
 * toJson first derives the tips out, the cash and card sums and the cash drop or payout, then
 * writes the values with show flags beside many of them, and last the captions. It changes no
 * member, so it can be called again with the same figures.
 */
#include "hardware/printing/reports/waiter_report_data.h"

#include <cmath>
#include <stdexcept>

#include "core/money/decimal_extension.h"

using DecimalExtension::correctWithMark;
using ReportFrame::parsedAmount;
using ReportFrame::priceText;
using ReportFrame::tr;

namespace {

// A setting without the key means 0 percent. Blanks around the number are accepted, but an empty
// or wordy value throws, because a guessed percentage would print a wrong cash drop.
double tipsDeductionPercent(const Json& orderSettings) {
  QString percent = QStringLiteral("0");
  if (orderSettings.is_object() && orderSettings.contains("tips_deduction"))
    percent = json::text(orderSettings, "tips_deduction");
  bool ok = false;
  const double value = percent.trimmed().toDouble(&ok);
  if (!ok) throw std::runtime_error("the tips deduction is not a number");
  return value;
}

// Brings fees and taxes to the same two keys, name and sum, so a template can treat them alike.
// Input that is not an array gives no rows; zero sums are kept.
Json nameSumRows(const Json& rows, const char* nameKey, const char* sumKey) {
  Json out = Json::array();
  if (!rows.is_array()) return out;
  for (const Json& row : rows)
    out.push_back(Json{{"name", json::utf8(json::text(row, nameKey))},
                       {"sum", json::utf8(priceText(json::text(row, sumKey)))}});
  return out;
}

}  // namespace

WaiterReportData::WaiterReportData(WaiterReportState state, ReportEnvironment environment)
    : state_(std::move(state)), env_(std::move(environment)) {}

Json WaiterReportData::toJson() const {
  const EmployeeSummaryModel summary = state_.employeeSummary.value_or(EmployeeSummaryModel{});
  const double percent = tipsDeductionPercent(env_.orderSettings);
  // What is left of the tips after the deduction: tips of 80 at 10 percent give 72.
  const double tipsOut = summary.tips - summary.tips * percent / 100;

  // Without a sales point both ids stay empty. The isEmpty checks in the loop then keep a method
  // with an empty id from being counted as cash or card.
  const QString cashId = env_.salesPoint ? env_.salesPoint->cashid : QString();
  const QString cardId = env_.salesPoint ? env_.salesPoint->slipid : QString();
  double cash = 0;
  double card = 0;
  Json sales = Json::array();
  for (const PaymentMethodSummaryModel& method : state_.paymentMethods) {
    // A method without a name is skipped altogether: it gets no row and does not count towards
    // cash or card either.
    if (method.payment_name.isEmpty()) continue;
    // A venue may keep several cash payment types; the drawer holds them all.
    if (!cashId.isEmpty() && method.payment_id == cashId) {
      cash = DecimalExtension::correct(cash + method.amount);
    } else if (!cardId.isEmpty() && method.payment_id == cardId) {
      card = DecimalExtension::correct(card + method.amount);
    }
    // Every named method gets its row, including those with a zero amount and those that are
    // neither cash nor card.
    sales.push_back(Json{{"name", json::utf8(method.payment_name)},
                         {"quantity", json::utf8(correctWithMark(method.amount))}});
  }
  // The tips out are paid from the cash taken. With tips out of 72, cash of 100 leaves a drop of
  // 28, while cash of 50 gives -22 and so a payout of 22. Exactly zero counts as a drop, so the
  // object holds one entry in every case.
  const double cashDrop = cash - tipsOut;
  Json tipsDeduction = Json::object();
  if (cashDrop >= 0) {
    tipsDeduction[json::utf8(tr("reportsContentCashDrop"))] = json::utf8(correctWithMark(cashDrop));
  } else {
    tipsDeduction[json::utf8(tr("reportsContentCashPayout"))] = json::utf8(correctWithMark(std::fabs(cashDrop)));
  }

  const auto text = [](const QString& value) { return json::utf8(value); };
  // These amounts arrive as text, so they are parsed before the comparison; that way the way a
  // zero is written does not matter.
  const auto shown = [](const QString& amount) { return parsedAmount(amount) != 0; };
  const QString absent = QStringLiteral("--:--");
  // A report without an end date takes the database time as its end; if that is missing too, the
  // dashes are printed.
  const std::optional<QDateTime> to = state_.dateTo ? state_.dateTo : state_.dbDateTime;

  Json content = Json::object();
  content["employee"] = text(summary.fio);
  // Without a company name the key is left out instead of being set to an empty text.
  if (const auto title = env_.companyName()) content["report_title"] = text(*title);
  content["date_report"] = text(env_.dateTime(state_.dbDateTime.value_or(env_.now)));
  // The flag follows the presence of rows, not their sums, so a fee of zero still opens the
  // section.
  content["showFee"] = state_.feesMap.is_array() && !state_.feesMap.empty();
  content["includedFees"] = nameSumRows(state_.feesMap, "fee_name", "fee_sum");
  content["showTax"] = state_.taxesMap.is_array() && !state_.taxesMap.empty();
  content["includedTaxes"] = nameSumRows(state_.taxesMap, "tax_name", "tax_sum");
  content["from"] = text(env_.dateTimeOr(state_.dateFrom, absent));
  content["to"] = text(env_.dateTimeOr(to, absent));
  // A shift without an end time is still running, and its end is printed as dashes.
  content["showCurrentShiftInfo"] = !state_.endShiftTime.has_value();
  content["start_shift_time"] = text(env_.dateTimeOr(state_.startShiftTime, absent));
  content["end_shift_time"] = text(env_.dateTimeOr(state_.endShiftTime, absent));
  content["tipsDeductionData"] = tipsDeduction;
  content["totalHours"] = text(state_.totalHours);
  // Compares the exact text, so a change in how the hours are written must be carried over here.
  content["showTotalHours"] = state_.totalHours != QLatin1String("0:00");
  content["lastShiftHours"] = text(state_.lastShiftHours);
  content["showTotal_sales"] = summary.grossSales != 0;
  content["total_sales"] = text(correctWithMark(summary.grossSales));
  content["showTotal_net_sales"] = summary.netSales != 0;
  content["total_net_sales"] = text(correctWithMark(summary.netSales));
  content["tipsOut"] = tipsOut;
  // The tips out and the full tips exclude each other: a deduction of 10 percent shows the first,
  // one of 0 shows the second, provided there were tips.
  content["showTipsOut"] = percent > 0;
  content["showTips"] = summary.tips != 0 && !(percent > 0);
  content["tips"] = text(correctWithMark(summary.tips));
  content["showOpened_orders"] = shown(state_.unpaidChecks);
  content["opened_orders"] = text(priceText(state_.unpaidChecks));
  content["showAverage_checks"] = summary.averageCheck != 0;
  content["average_checks"] = text(correctWithMark(summary.averageCheck));
  content["transactions"] = text(state_.transactionsCount);
  content["order_count"] = summary.orderCount;
  content["guest_count"] = summary.guestCount;
  // The void, refund, discount and tax exempt counts have no show flag; only their amounts do.
  content["voids"] = text(state_.refuseDatacount);
  content["showVoid_amount"] = shown(state_.voidAmount);
  content["void_amount"] = text(priceText(state_.voidAmount));
  content["refund_count"] = text(state_.refundDataCount);
  content["showRefund_amount"] = shown(state_.refundDataSum);
  content["refund_amount"] = text(priceText(state_.refundDataSum));
  content["discounts"] = text(state_.discountCount);
  content["showDiscounts_amount"] = shown(state_.discountSum);
  content["discounts_amount"] = text(priceText(state_.discountSum));
  content["cash_discount_count"] = text(state_.cashDiscountCount);
  content["showCash_discount_amount"] = shown(state_.cashDiscountAmount);
  content["cash_discount_amount"] = text(priceText(state_.cashDiscountAmount));
  content["tax_exempt_count"] = text(state_.taxExemptCount);
  content["showTax_exempt_amount"] = shown(state_.taxExemptAmount);
  content["tax_exempt_amount"] = text(priceText(state_.taxExemptAmount));
  // The card sum is used only here, and the cash sum only for the drop or payout above.
  content["total_card_sum"] = text(correctWithMark(card));
  content["sales"] = sales;
  content["lastBuild"] = text(env_.lastBuild());

  Json labels = Json::object();
  // Captions sit in an object of their own, so keys such as "employee" and "tips" can stand in
  // both halves without clashing.
  const auto label = [&labels](const char* key, const char* message) { labels[key] = json::utf8(tr(message)); };
  label("report", "reportsContentWaiterReport");
  label("employee", "orderDetailEmployee");
  label("dateReport", "reportsContentDateOfReport");
  label("dateFrom", "reportsContentDateFrom");
  label("dateTo", "reportsContentDateTo");
  label("total_hours", "reportsContentTotalHours");
  label("current_shift_start", "reportsContentCurrentShiftStart");
  label("current_shift_end", "reportsContentCurrentShiftEnd");
  label("current_shift_hours", "reportsContentCurrentShiftHours");
  label("sales_and_taxes", "reportsContentSalesAndTaxesSummary");
  label("total_net_sales", "reportsContentTotalNetSales");
  label("gross_sales", "reportsContentGrossSales");
  label("tips", "reportsContentTips");
  label("total_card", "printingPaymentReceiptTotalSumCardTitle");
  label("tips_out", "reportsContentTipsOut");
  label("tax_exempt_count", "reportsContentTaxExemptCount");
  label("tax_exempt_amount", "reportsContentTaxExemptAmount");
  label("audit", "reportsContentAudit");
  label("open_orders", "reportsContentOpenOrders");
  label("order_count", "reportsContentOrderCount");
  label("avg_check", "reportsContentAvgCheck");
  label("guest_count", "reportsContentGuestCount");
  label("transactions", "tableServiceQuendaTransactions");
  label("voids_and_discounts", "reportsContentVoidsAndDiscounts");
  label("refund_orders", "reportsContentRefundOrders");
  label("refund_orders_amount", "reportsContentRefundOrdersAmount");
  label("discounts", "reportsContentDiscounts");
  label("discount_amount", "reportsContentDiscountAmount");
  label("cash_discount", "reportsContentCashDiscount");
  label("cash_discount_amount", "reportsContentCashDiscountAmount");
  label("voids", "reportsContentVoids");
  label("voids_amount", "reportsContentVoidsAmount");
  // A fixed text, not translated like the captions above.
  labels["license"] = "VelmarPOS";
  return Json{{"labels", labels}, {"content", content}};
}
