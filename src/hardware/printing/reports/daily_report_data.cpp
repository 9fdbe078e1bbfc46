/*
 * Builds the maps of two reports, the daily sales overview and the summary of removals, discounts
 * and refunds. The overview drops card types and payment methods that have nothing to show, fills
 * absent sections with empty values so that their keys still exist, and adds the translated
 * captions. The second map carries values alone, already formatted as text.
 */
#include "hardware/printing/reports/daily_report_data.h"

#include "core/money/decimal_extension.h"

using DecimalExtension::correctWithMark;
using ReportFrame::countText;
using ReportFrame::priceText;
using ReportFrame::tr;

Json DailyReportData::toJson(const ReportEnvironment& env) const {
  Json cards = Json::array();
  // The card filter drops just a zero sum, so a card type with a negative sum, as when refunds
  // exceed sales, stays in the report.
  for (const CardTypeSummary& card : cardTypes)
    if (card.sum != 0) cards.push_back(card.toPrinterJson());
  Json methods = Json::array();
  // The filter for methods is stricter than the one for cards: a negative amount is dropped along
  // with zero.
  for (const PaymentMethodSummaryModel& method : paymentMethods)
    if (method.amount > 0) methods.push_back(method.toPrinterJson());
  // The total is an array of no or one element, so an absent or zero total leaves an empty list
  // instead of a row of zeros.
  Json total = Json::array();
  if (paymentTotal && paymentTotal->amount != 0) total.push_back(paymentTotal->toPrinterJson());

  Json content = Json::object();
  content["report_title"] = json::utf8(reportTitle);
  // An open bound of the period falls back to the current time in the environment.
  content["from"] = json::utf8(env.dateTime(dateFrom.value_or(env.now)));
  content["to"] = json::utf8(env.dateTime(dateTo.value_or(env.now)));
  // An absent section becomes an empty object and its key stays in the map. The taxes and fees
  // below are the exception: they are a list, so their empty form is an array.
  content["sales_summary_data"] = salesSummary ? salesSummary->toPrinterJson() : Json::object();
  content["card_types_report"] = cards;
  // The template prints the tax-exempt figures on rows of their own.
  content["taxesAndFeesData"] = taxesFees ? taxesFees->toPrinterJson(false) : Json::array();
  content["auditSummaryData"] = auditSummary ? auditSummary->toPrinterJson() : Json::object();
  content["payemnt_methods"] = methods;
  content["voidsDiscountsData"] = voidsDiscounts ? voidsDiscounts->toPrinterJson() : Json::object();
  content["payemnt_methods_sum"] = total;
  content["lastBuild"] = json::utf8(env.lastBuild());
  // Either figure is enough to show the tax-exempt rows: two exempt orders with an amount of 0
  // still count. Without the taxes section the flag is false.
  const bool exempt = taxesFees && (taxesFees->taxExemptAmount != 0 || taxesFees->taxExemptCount != 0);
  content["showTax_exempt_amount"] = exempt;
  // The count and the amount are written even when the flag is false, as zero if the section is
  // absent, so their keys can be relied on.
  content["tax_exempt_count"] = json::utf8(QString::number(taxesFees ? taxesFees->taxExemptCount : 0));
  content["tax_exempt_amount"] = json::utf8(correctWithMark(taxesFees ? taxesFees->taxExemptAmount : 0));
  // Employees are numbered from zero in list order, giving "employee_summary0",
  // "employee_summary1" and so on. None is filtered out, so the numbers have no gaps; an empty
  // list adds no such key.
  for (size_t i = 0; i < employees.size(); ++i)
    content["employee_summary" + std::to_string(i)] = employees[i].toPrinterJson();

  Json labels = Json::object();
  // The helper writes into the labels object by reference: the first argument is the key in the
  // map, the second the message to translate.
  const auto label = [&labels](const char* key, const char* message) { labels[key] = json::utf8(tr(message)); };
  label("report", "reportsSalesOverview");
  label("dateFrom", "reportsContentDateFrom");
  label("dateTo", "reportsContentDateTo");
  label("sales_and_taxes", "reportsContentSalesAndTaxesSummary");
  label("payment_details", "reportsContentPaymentDetails");
  label("voids_discounts", "reportsContentVoidsAndDiscounts");
  label("taxes_and_fees", "reportsContentTaxesAndFees");
  label("employee_review", "reportsContentEmployeeReview");
  label("total_net_sales", "reportsContentTotalNetSales");
  label("gross_sales", "reportsContentGrossSales");
  label("tips", "reportsContentTips");
  label("total_card", "printingPaymentReceiptTotalSumCardTitle");
  label("tax_exempt_count", "reportsContentTaxExemptCount");
  label("tax_exempt_amount", "reportsContentTaxExemptAmount");
  label("audit", "reportsContentAudit");
  label("open_orders_count", "reportsContentOpenOrdersCount");
  label("open_orders", "reportsContentOpenOrders");
  label("order_count", "reportsContentOrderCount");
  label("avg_check", "reportsContentAvgCheck");
  label("guest_count", "reportsContentGuestCount");
  label("transactions", "tableServiceQuendaTransactions");
  label("adjustments", "reportsContentAdjustments");
  label("refund_orders", "reportsContentRefundOrders");
  label("refund_orders_amount", "reportsContentRefundOrdersAmount");
  label("discounts", "reportsContentDiscounts");
  label("discount_amount", "reportsContentDiscountAmount");
  label("cash_discount", "reportsContentCashDiscount");
  label("cash_discount_amount", "reportsContentCashDiscountAmount");
  label("comps", "reportsContentComps");
  label("comps_amount", "reportsContentCompsAmount");
  label("removed_items", "reportsContentRemovedItems");
  label("removed_items_amount", "reportsContentRemovedItemsAmount");
  // The licence caption is fixed text and bypasses the translation.
  labels["license"] = "Velmar365";
  return Json{{"labels", labels}, {"content", content}};
}

Json VoidReportData::toJson() const {
  // A missing name and an empty one are treated alike, and a translated placeholder takes their
  // place, so the heading does not depend on the name being set.
  const QString company = companyName && !companyName->isEmpty() ? *companyName : tr("printingPaymentReceiptNoName");
  // Counts and sums go through separate formatters and are stored as text, so whoever reads the
  // map gets printable values and not numbers to calculate with.
  return Json{{"content", Json{{"companyName", json::utf8(company)},
                               {"removes", json::utf8(countText(removeQuantity))},
                               {"removesAmount", json::utf8(priceText(removeSum))},
                               {"discounts", json::utf8(countText(discountCount))},
                               {"discountsAmount", json::utf8(priceText(discountSum))},
                               {"refunds", json::utf8(countText(refundQuantity))},
                               {"refundsAmount", json::utf8(priceText(refundSum))}}}};
}
