/*
 * Builds the map for a clock-in or clock-out note: translated captions under "labels", the figures
 * under "content".
 */
#include "hardware/printing/reports/waiter_clock_time_stamp.h"

#include "core/utils/extensions.h"

using ReportFrame::tr;

Json WaiterClockTimeStamp::toJson(const ReportEnvironment& env) const {
  // Milliseconds are cut to whole seconds, so 90500 ms counts as 90. While the card is open
  // clockOut holds the present moment, and the total is the time worked so far.
  const qint64 seconds = clockIn.msecsTo(clockOut) / 1000;
  Json labels{{"shift_info", json::utf8(tr("reportsContentShiftInfo"))},
              {"name", json::utf8(tr("reportsContentEmployeeName"))},
              {"clock_in", json::utf8(tr("tableServiceQuendaClockIn"))},
              {"clock_out", json::utf8(tr("tableServiceQuendaClockOut"))},
              {"total_hours", json::utf8(tr("reportsContentTotalHours"))},
              {"license", "VelmarPOS"}};
  // Both times are filled in for either kind of note; the two opposite flags tell the template
  // which kind it is.
  Json content{
      {"address", json::utf8(env.address)},
      {"phone", json::utf8(env.salesPoint ? env.salesPoint->phone : QString())},
      {"companyName", json::utf8(env.companyName().value_or(tr("printingPaymentReceiptNoName")))},
      {"employee_name", json::utf8(employee.name)},
      {"is_clock_in", !isClockOut},
      {"is_clock_out", isClockOut},
      {"clock_in", json::utf8(env.dateTime(clockIn))},
      {"clock_out", json::utf8(env.dateTime(clockOut))},
      {"total_hours", json::utf8(NumExtension::formatSecondsAsTotalHoursString(seconds))},
      {"lastBuild", json::utf8(env.lastBuild())}};
  return Json{{"labels", labels}, {"content", content}};
}
