#include "hardware/printing/get_remote_print_queue.h"

#include "data/repositories/db_repository.h"
#include "domain/usecases/settings/get_local_print_queue_config.h"

namespace {

const QString kTable = QStringLiteral("print_queue");

std::vector<PrintQueue> jobsOf(const Rows& rows) {
  std::vector<PrintQueue> jobs;
  jobs.reserve(rows.size());
  for (const Row& row : rows) jobs.push_back(PrintQueue::fromJson(row));
  return jobs;
}

}  // namespace

bool PrintQueueIds::isWholeNumber(const QString& text) {
  if (text.isEmpty() || text.size() > 30) return false;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

GetRemotePrintQueue::GetRemotePrintQueue(std::shared_ptr<DBRepository> repository,
                                         std::shared_ptr<GetLocalPrintQueueConfig> config,
                                         ServerDialect dialect)
    : repository_(std::move(repository)), config_(std::move(config)), dialect_(std::move(dialect)) {}

QString GetRemotePrintQueue::condition(ConnectionType dialect, const QString& timeQueue,
                                       bool olderThan30Seconds) {
  const QString minutes = PrintQueueIds::isWholeNumber(timeQueue) ? timeQueue : QStringLiteral("60");
  if (dialect == ConnectionType::remoteSqlite) {
    const QString age = QStringLiteral("(strftime(\"%s\", CURRENT_TIMESTAMP) - strftime(\"%s\", dt))");
    QString text =
        QStringLiteral(
            "drawer_need_open=0 AND printed_dt IS NULL AND attempt_count < 5 AND mark_deleted = 0 AND ") +
        age + QStringLiteral(" / 60 < ") + minutes;
    // A notice's drain takes the young jobs too: a workplace that does not
    // print itself has no immediate print to wait for.
    if (olderThan30Seconds) text += QStringLiteral(" AND ") + age + QStringLiteral(" > 30");
    return text;
  }
  QString text =
      QStringLiteral(
          "drawer_need_open=0 and printed_dt IS NULL AND attempt_count < 5 AND mark_deleted = 0 AND "
          "TIMESTAMPDIFF(MINUTE, dt, CURRENT_TIMESTAMP)<") +
      minutes + QLatin1Char(' ');
  if (olderThan30Seconds) text += QStringLiteral("AND TIMESTAMPDIFF( SECOND, dt, CURRENT_TIMESTAMP ) > 30");
  return text;
}

QCoro::Task<std::vector<PrintQueue>> GetRemotePrintQueue::handle(bool olderThan30Seconds) {
  const PrintQueueConfig config = co_await config_->handle();
  if (config.thisWpPrintQueue != QLatin1String("1")) co_return std::vector<PrintQueue>{};
  const ConnectionType dialect = co_await dialect_();
  GetTableOptions options;
  options.condition = condition(dialect, config.timeQueue, olderThan30Seconds);
  options.sort = QStringLiteral("dt asc");
  const Rows rows = co_await repository_->getRemoteTable(kTable, 0, options);
  co_return jobsOf(rows);
}

QCoro::Task<bool> GetRemotePrintQueue::claim(QString jobId, QString claimant) {
  const std::optional<bool> claimed =
      co_await repository_->claimPrintQueue(std::move(jobId), std::move(claimant));
  co_return claimed.value_or(true);
}

QCoro::Task<std::optional<PrintQueue>> GetRemotePrintQueue::queueWithId(QString id) {
  if (!PrintQueueIds::isWholeNumber(id)) co_return std::nullopt;
  GetTableOptions options;
  options.condition = QStringLiteral("id = ") + id;
  const Rows rows = co_await repository_->getRemoteTable(kTable, 0, options);
  if (rows.empty()) co_return std::nullopt;
  co_return PrintQueue::fromJson(rows.front());
}
