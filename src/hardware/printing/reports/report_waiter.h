#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "hardware/printing/reports/report_frame.h"
#include "hardware/printing/reports/report_states.h"

// Prints one employee's waiter report on the bill printers that are not
// image printers and mails the managers a copy. Made for one print; never
// fails towards its caller.
class ReportWaiter {
 public:
  // The screens' preview: the report's lines at 45 characters.
  static constexpr int kPreviewWidth = 45;
  // The stored "waiter_report_text", or the built-in template.
  static QCoro::Task<QString> textTemplate(ReportServices services);
  // The report's lines as `textTemplate` expands them.
  static QCoro::Task<QStringList> previewLines(ReportServices services, WaiterReportState state,
                                               QString textTemplate);

  ReportWaiter(ReportServices services, WaiterReportState state);

  QCoro::Task<> handle();
  // An empty map when the report cannot be built (logged).
  Json getWaiterData(const ReportEnvironment& environment) const;

 private:
  QCoro::Task<> run();

  ReportServices services_;
  WaiterReportState state_;
};
