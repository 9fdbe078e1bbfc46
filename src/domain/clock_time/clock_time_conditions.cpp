#include "domain/clock_time/clock_time_conditions.h"

#include "data/db/sql_value.h"

QString ClockTimeConditions::employee(const QString& employeeId) {
  return QStringLiteral("id_employee=") + SqlValue::id(employeeId);
}

QString ClockTimeConditions::lastDay(ConnectionType dialect, const QString& employeeId) {
  const QString window = dialect == ConnectionType::remoteMysql
                             ? QStringLiteral(" AND TIMEDIFF(NOW(), dt) < '24:00:00'")
                             : QStringLiteral(" AND (julianday('now') - julianday(dt)) * 24 < 24");
  return employee(employeeId) + window;
}

QString ClockTimeConditions::upTo(const QString& employeeId, const QDateTime& serverNow) {
  // A time literal reads the same in both dialects, whose `dt` compares with
  // it as a date and time (MySQL) or as its text of the same form (SQLite).
  return employee(employeeId) + QStringLiteral(" AND dt <= '") +
         serverNow.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
}

QString ClockTimeConditions::guard(const QString& employeeId, const QDateTime& serverNow) {
  return upTo(employeeId, serverNow) + QLatin1Char(' ');
}
