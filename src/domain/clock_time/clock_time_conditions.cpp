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

QString ClockTimeConditions::guard(const QString& employeeId) {
  return employee(employeeId) + QLatin1Char(' ');
}
