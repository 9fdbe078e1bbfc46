#include "data/db/sql_value.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

QString quote(const QString& value) { return QLatin1Char('\'') + value + QLatin1Char('\''); }

[[noreturn]] void refuse(const char* what, const QString& value) {
  throw std::invalid_argument(std::string(what) + ": " + value.left(64).toStdString());
}

}  // namespace

QString SqlValue::id(const QString& value) {
  static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_.\\-]{1,64}$"));
  if (!idPattern.match(value).hasMatch()) refuse("Not an id", value);
  return quote(value);
}

QString SqlValue::dateTime(const QDateTime& value) {
  if (!value.isValid()) refuse("Not a time", QString());
  return quote(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QString SqlValue::dateTimeText(const QString& value) {
  static const QRegularExpression timePattern(
      QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2}(\\.\\d{3}(\\d{3})?)?)?)?$"));
  if (!timePattern.match(value).hasMatch()) refuse("Not a time", value);
  return quote(value);
}

QString SqlValue::text(const QString& value, ConnectionType dialect) {
  QString escaped = value;
  if (dialect == ConnectionType::remoteMysql) escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
  return quote(escaped);
}
