#include "domain/usecases/sync/pull_watermark.h"

#include <QRegularExpression>

#include "core/clock.h"
#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"

namespace pull_watermark {

namespace {

bool isIdentifier(const QString& table) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return identifier.match(table).hasMatch();
}

std::optional<QString> textOf(Row& row, const char* column) {
  if (row[column].is_null()) return std::nullopt;
  const QString value = json::textForm(row[column]);
  return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

}  // namespace

QCoro::Task<bool> tableExists(QString table) {
  Json args = Json::array();
  args.push_back(json::utf8(table));
  const Rows rows =
      co_await LocalDB::instance().rawQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?"), args);
  co_return !rows.empty() && json::textForm(rows.front()["name"]) == table;
}

QCoro::Task<std::optional<QString>> newestStored(QString table) {
  if (!isIdentifier(table)) co_return std::nullopt;
  Rows rows =
      co_await LocalDB::instance().rawQuery(QStringLiteral("SELECT COALESCE(max(dtedit),null) as dt FROM ") + table);
  if (rows.empty()) co_return std::nullopt;
  co_return textOf(rows.front(), "dt");
}

QCoro::Task<std::optional<QString>> newest(QString table, QString ceiling) {
  if (!isIdentifier(table)) co_return std::nullopt;
  Json args = Json::array();
  args.push_back(json::utf8(ceiling));
  // datetime() also reads bare numbers as day counts, hence the shape test.
  Rows rows = co_await LocalDB::instance().rawQuery(
      QStringLiteral("SELECT max(dtedit) as dt FROM ") + table +
          QStringLiteral(" WHERE dtedit GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'"
                         " AND datetime(dtedit) IS NOT NULL AND datetime(dtedit) <= datetime(?)"),
      args);
  if (rows.empty()) co_return std::nullopt;
  co_return textOf(rows.front(), "dt");
}

std::optional<QString> condition(const QString& column, const std::optional<QString>& watermark) {
  static const QRegularExpression dateTime(
      QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,6})?)?)?$"));
  if (!watermark || !dateTime.match(*watermark).hasMatch()) return std::nullopt;
  return column + QStringLiteral(" >= \"") + *watermark + QLatin1Char('"');
}

}  // namespace pull_watermark

PullWatermark::PullWatermark(std::shared_ptr<DBRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<std::optional<QString>> PullWatermark::of(QString table) {
  co_return co_await soundOf(table, co_await pull_watermark::newestStored(table));
}

QCoro::Task<bool> PullWatermark::misleads(QString table) {
  // A missing table is the schema's business; the pull creates it.
  if (!co_await pull_watermark::tableExists(table)) co_return false;
  const std::optional<QString> stored = co_await pull_watermark::newestStored(table);
  co_return stored && co_await soundOf(table, stored) != stored;
}

QCoro::Task<std::optional<QString>> PullWatermark::soundOf(QString table, std::optional<QString> stored) {
  if (!stored) co_return std::nullopt;
  const std::optional<QString> byOwnClock = co_await pull_watermark::newest(table, Clock::instance().nowText());
  if (byOwnClock == stored) co_return byOwnClock;
  // This terminal's clock may run behind the back office's, which is the one
  // that stamped the rows.
  co_return co_await pull_watermark::newest(table, co_await backOfficeNow());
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
