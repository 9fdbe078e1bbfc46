/*
 * Works out which actions one employee may take for each of the named rights. The query joins the
 * right categories to the rights of the employee's live roles and merges them into one row per
 * category. getRightsByEmployeeId binds the values in the order in which rightsQuery lays out its
 * placeholders, so the two must change together. Rows go back unconverted, and a failed read gives
 * none.
 */
#include "data/sources/local/db_local_source_impl.h"

#include "core/errors/logged.h"

// Staff rights: the effective flags of one employee.

namespace {

// Each flag summed over the employee's live roles and capped at 1.
QString cappedFlag(const char* flag) {
  // COALESCE turns the nulls of a category without any role into 0, so its flags come out as 0,
  // not null. Two roles granting the same flag sum to 2, which the CASE brings down to 1.
  const QString sum = QStringLiteral("SUM(COALESCE(rights.`%1`, 0))").arg(QLatin1String(flag));
  return QStringLiteral("CASE WHEN %1 > 1 THEN 1 ELSE %1 END AS '%2'").arg(sum, QLatin1String(flag));
}

// The names travel as bound arguments like the employee id.
QString rightsQuery(qsizetype nameCount) {
  QStringList placeholders;
  for (qsizetype i = 0; i < nameCount; ++i) placeholders << QStringLiteral("?");
  QStringList flags;
  for (const char* flag : {"view", "edit", "add", "delete", "print"}) flags << cappedFlag(flag);
  return QStringLiteral("SELECT z_rights_category.rightname as 'rightname', ") +
         flags.join(QStringLiteral(", ")) +
         QStringLiteral(
             " from z_rights_category LEFT JOIN ( SELECT z_rights.* from z_rights"
             " LEFT JOIN s_role ON s_role.id = z_rights.groupid"
             " LEFT JOIN t_employee_role ON t_employee_role.rollid = s_role.id"
             " WHERE t_employee_role.employeeid = ? AND t_employee_role.mark_deleted = 0"
             " AND s_role.mark_deleted = 0 ) rights ON rights.rightid = z_rights_category.id"
             " WHERE z_rights_category.rightname IN (") +
         placeholders.join(QLatin1Char(',')) +
         QStringLiteral(") GROUP BY z_rights_category.id ORDER BY z_rights_category.rightname;");
}

}  // namespace

QCoro::Task<Rows> DBLocalSourceImpl::getRightsByEmployeeId(QString employeeId, QStringList rightNames) {
  // No names means no rows, so the database is not asked at all.
  if (rightNames.isEmpty()) co_return Rows{};
  co_return co_await logged(QStringLiteral("DBLocalSourceImpl"), QStringLiteral("getRightsByEmployeeId"), Rows{},
                            [&]() -> QCoro::Task<Rows> {
                              Json args = Json::array();
                              // The employee id comes first because its placeholder stands in the
                              // inner select, ahead of the IN list. Two names give three arguments
                              // in all.
                              args.push_back(json::utf8(employeeId));
                              for (const QString& name : rightNames) args.push_back(json::utf8(name));
                              co_return co_await LocalDB::instance().rawQuery(rightsQuery(rightNames.size()), args);
                            });
}
