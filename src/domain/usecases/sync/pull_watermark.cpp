#include "domain/usecases/sync/pull_watermark.h"

#include <QRegularExpression>

#include "data/db/local_db.h"

namespace pull_watermark {

QCoro::Task<bool> tableExists(QString table) {
  Json args = Json::array();
  args.push_back(json::utf8(table));
  const Rows rows =
      co_await LocalDB::instance().rawQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?"), args);
  co_return !rows.empty() && json::textForm(rows.front()["name"]) == table;
}

QCoro::Task<std::optional<QString>> newest(QString table) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!identifier.match(table).hasMatch()) co_return std::nullopt;
  const Rows rows =
      co_await LocalDB::instance().rawQuery(QStringLiteral("SELECT COALESCE(max(dtedit),null) as dt FROM ") + table);
  if (rows.empty() || rows.front()["dt"].is_null()) co_return std::nullopt;
  const QString value = json::textForm(rows.front()["dt"]);
  co_return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

std::optional<QString> condition(const QString& column, const std::optional<QString>& watermark) {
  static const QRegularExpression dateTime(
      QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,6})?)?)?$"));
  if (!watermark || !dateTime.match(*watermark).hasMatch()) return std::nullopt;
  return column + QStringLiteral(" >= \"") + *watermark + QLatin1Char('"');
}

}  // namespace pull_watermark
