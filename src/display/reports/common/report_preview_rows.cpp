/*
 * Makes preview rows from lines that are produced asynchronously. madeRows() does the work without
 * any view; ReportPreviewLines::make() puts its result into the model only if the view still shows
 * the same state.
 */
#include "display/reports/common/report_preview_rows.h"

#include "core/clock.h"
#include "display/reports/reports_logging.h"

namespace ReportPreview {

QCoro::Task<std::optional<std::vector<ReportPreviewRow>>> madeRows(
    std::function<QCoro::Task<QStringList>()> make, const Clock* clock,
    std::function<QString(const QDateTime&)> dateTime, QString owner) {
  QStringList lines;
  try {
    // Without a `make` there are no lines, which counts as success with no rows, not as a failure.
    if (make) lines = co_await make();
  } catch (const std::exception& e) {
    qCWarning(lcDisplayReports) << owner << ": the report's text:" << e.what();
    co_return std::nullopt;
  }
  // Read after the await, so the placeholder shows when the lines came and not when they were
  // asked for.
  const QDateTime now = clock ? clock->now() : QDateTime::currentDateTime();
  co_return rowsOf(lines, dateTime ? dateTime(now) : now.toString());
}

std::pair<QDateTime, QDateTime> today(const Clock* clock) {
  // The clock is read once, so both ends fall on the same day even at midnight.
  const QDate day = (clock ? clock->now() : QDateTime::currentDateTime()).date();
  return {QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59))};
}

}  // namespace ReportPreview

QCoro::Task<ReportPreviewLines::Made> ReportPreviewLines::make(std::function<QCoro::Task<QStringList>()> lines,
                                                               const Clock* clock,
                                                               std::function<QString(const QDateTime&)> dateTime,
                                                               quint64 generation, std::shared_ptr<bool> alive) {
  const QString owner = owner_;
  std::optional<std::vector<ReportPreviewRow>> rows =
      co_await ReportPreview::madeRows(std::move(lines), clock, std::move(dateTime), owner);
  // alive comes first because generation_ belongs to an object that may be gone. A stale failure
  // is also reported as Dropped, not Failed.
  if (!*alive || generation != generation_) co_return Made::Dropped;
  if (!rows) co_return Made::Failed;
  rows_.setRecords(std::move(*rows));
  co_return Made::Shown;
}
