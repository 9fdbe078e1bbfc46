#include "display/reports/common/report_preview_rows.h"

#include "core/clock.h"
#include "display/reports/reports_logging.h"

namespace ReportPreview {

QCoro::Task<std::optional<std::vector<ReportPreviewRow>>> madeRows(
    std::function<QCoro::Task<QStringList>()> make, const Clock* clock,
    std::function<QString(const QDateTime&)> dateTime, QString owner) {
  QStringList lines;
  try {
    if (make) lines = co_await make();
  } catch (const std::exception& e) {
    qCWarning(lcDisplayReports) << owner << ": the report's text:" << e.what();
    co_return std::nullopt;
  }
  const QDateTime now = clock ? clock->now() : QDateTime::currentDateTime();
  co_return rowsOf(lines, dateTime ? dateTime(now) : now.toString());
}

}  // namespace ReportPreview
