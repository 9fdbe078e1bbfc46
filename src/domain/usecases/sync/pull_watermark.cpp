#include "domain/usecases/sync/pull_watermark.h"

#include <QRegularExpression>

#include "core/clock.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/sync_repository.h"

namespace pull_watermark {

std::optional<QString> condition(const QString& column, const std::optional<QString>& watermark) {
  static const QRegularExpression dateTime(
      QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,6})?)?)?$"));
  if (!watermark || !dateTime.match(*watermark).hasMatch()) return std::nullopt;
  return column + QStringLiteral(" >= \"") + *watermark + QLatin1Char('"');
}

}  // namespace pull_watermark

PullWatermark::PullWatermark(std::shared_ptr<DBRepository> repository, std::shared_ptr<SyncRepository> sync)
    : repository_(std::move(repository)), sync_(std::move(sync)) {}

QCoro::Task<std::optional<QString>> PullWatermark::of(QString table) {
  co_return co_await soundOf(table, co_await sync_->newestChangeTime(table));
}

QCoro::Task<bool> PullWatermark::misleads(QString table) {
  // A missing table is the schema's business; the pull creates it.
  if (!co_await sync_->tableExists(table)) co_return false;
  const std::optional<QString> stored = co_await sync_->newestChangeTime(table);
  co_return stored && co_await soundOf(table, stored) != stored;
}

QCoro::Task<std::optional<QString>> PullWatermark::soundOf(QString table, std::optional<QString> stored) {
  if (!stored) co_return std::nullopt;
  const std::optional<QString> byOwnClock = co_await sync_->newestChangeTimeUpTo(table, Clock::instance().nowText());
  if (byOwnClock == stored) co_return byOwnClock;
  // This terminal's clock may run behind the back office's, which is the one
  // that stamped the rows.
  co_return co_await sync_->newestChangeTimeUpTo(table, co_await backOfficeNow());
}

QCoro::Task<QString> PullWatermark::backOfficeNow() {
  // Copies: QCoro moves from any lvalue handed to co_return.
  if (backOfficeNow_) co_return QString(*backOfficeNow_);
  QDateTime now;
  try {
    now = co_await repository_->getDBDateTime();
  } catch (...) {
    // Logged by the remote source; this terminal's clock is the next best.
  }
  if (!now.isValid()) now = Clock::instance().now();
  backOfficeNow_ = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  co_return QString(*backOfficeNow_);
}
