/*
 * Flattens the card batches of a period into a map of two parts, the values under "content" and
 * the translated captions under "labels". Each batch writes its values under keys ending in its
 * position in the list, while the captions are written once and shared by all batches. The state
 * and environment are held as members, so toJson changes nothing and can be called repeatedly.
 */
#include "hardware/printing/reports/batch_report_data.h"

#include <cmath>

#include "core/money/decimal_extension.h"

using DecimalExtension::correctWithMark;
using ReportFrame::tr;

namespace {

QString absoluteCountText(double value) {
  // NaN is spelled out here so that its text does not depend on the number formatting. Other
  // values lose their sign and decimals: -3 prints as "3".
  if (std::isnan(value)) return QStringLiteral("NaN");
  return QString::number(std::fabs(value), 'f', 0);
}

}  // namespace

BatchReportData::BatchReportData(BatchReportState state, ReportEnvironment environment)
    : state_(std::move(state)), env_(std::move(environment)) {}

Json BatchReportData::toJson() const {
  Json content = Json::object();
  // Without a company name the title key is left out altogether, not written as an empty text.
  if (const auto title = env_.companyName()) content["report_title"] = json::utf8(*title);
  // A missing bound of the period is replaced by the environment's current time, so both dates are
  // always filled.
  content["report_from"] = json::utf8(env_.dateTime(state_.dateFrom.value_or(env_.now)));
  content["report_to"] = json::utf8(env_.dateTime(state_.dateTo.value_or(env_.now)));
  content["lastBuild"] = json::utf8(env_.lastBuild());
  for (size_t i = 0; i < state_.batchReportModelList.size(); ++i) {
    const BatchReportModel& batch = state_.batchReportModelList[i];
    // The suffix counts from zero: the first batch writes "name0" and "sale_sum0", the second
    // "name1" and "sale_sum1". A reader of the map needs the same numbering, and batchCount gives
    // the number of batches.
    const std::string n = std::to_string(i);
    // A batch without a closing time is still running, so its end is the current time followed by
    // " open".
    const QString end = batch.end_shift_close_time ? env_.dateTime(*batch.end_shift_close_time)
                                                   : env_.dateTime(env_.now) + QStringLiteral(" open");
    content["name" + n] = json::utf8(batch.payment_device_name);
    content["period_start" + n] = json::utf8(env_.dateTimeOr(batch.start_shift_close_time, QString()));
    content["period_end" + n] = json::utf8(end);
    content["tips_sum" + n] = json::utf8(correctWithMark(batch.tips_sum));
    content["sale_sum" + n] = json::utf8(correctWithMark(batch.sale_sum));
    content["sale_count" + n] = json::utf8(absoluteCountText(batch.sale_count));
    content["refund_sum" + n] = json::utf8(correctWithMark(batch.refund_sum));
    content["refund_count" + n] = json::utf8(absoluteCountText(batch.refund_count));
    content["total_sum" + n] = json::utf8(correctWithMark(batch.total_sum));
    content["total_count" + n] = json::utf8(absoluteCountText(batch.total_count));
  }

  Json labels = Json::object();
  const auto label = [&labels](const char* key, const char* message) { labels[key] = json::utf8(tr(message)); };
  label("report", "reportsContentBatchReport");
  label("dateFrom", "reportsContentDateFrom");
  label("dateTo", "reportsContentDateTo");
  label("batch_info", "reportsContentBatchInfo");
  label("start_period", "reportsContentStartPeriod");
  label("end_period", "reportsContentEndPeriod");
  label("terminal_name", "reportsContentTerminalName");
  label("tips_sum", "reportsContentTips");
  label("sale_sum", "reportsContentSales");
  label("sale_count", "tableServiceQuendaTransactions");
  label("refund_sum", "reportsContentRefundSum");
  label("refund_count", "reportsContentRefundCount");
  label("total_sum", "printingPaymentReceiptTotalSumCardTitle");
  label("total_count", "tableServiceQuendaTransactions");
  labels["license"] = "Velmar365";
  return Json{{"labels", labels}, {"content", content}};
}
