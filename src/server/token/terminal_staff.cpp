/*
 * Keeps each holder's staff as one comma-separated preference, oldest first, which note() reads,
 * changes and writes back whole.
 */
#include "server/token/terminal_staff.h"

#include "data/db/shared_db.h"

namespace {

QString staffPreference(const QString& holder) {
  return QStringLiteral("local_server.terminal_staff.") + holder;
}

}  // namespace

namespace TerminalStaff {

QString employeeHolder(const QString& employee) {
  return QStringLiteral("e:") + employee;
}

QString workplaceHolder(const QString& workplace) {
  return QStringLiteral("w:") + workplace;
}

QStringList of(const QString& holder) {
  // Two characters are just the prefix, as in "w:", so the holder has no id and no staff.
  if (holder.size() <= 2) return {};
  const QString kept = SharedDB::instance().read(staffPreference(holder)).value_or(QString());
  return kept.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QCoro::Task<> note(QString holder, QString employee) {
  // An id containing a comma would be read back as two employees.
  if (holder.size() <= 2 || employee.isEmpty() || employee.contains(QLatin1Char(','))) co_return;
  QStringList staff = of(holder);
  // Removing before appending moves a returning employee to the newest end, so the trim drops
  // others first.
  staff.removeAll(employee);
  staff << employee;
  while (staff.size() > kKept) staff.removeFirst();
  co_await SharedDB::instance().write(staffPreference(holder), staff.join(QLatin1Char(',')));
}

QCoro::Task<> forget(QString holder) {
  if (SharedDB::instance().read(staffPreference(holder)))
    co_await SharedDB::instance().remove(staffPreference(holder));
}

}  // namespace TerminalStaff
