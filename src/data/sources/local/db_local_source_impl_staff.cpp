/*
 * Reads employees, each with the names of their roles and workplaces, and the list of positions.
 * The two reads treat failure differently. The employee read logs it and throws it on, so a caller
 * never gets a partial list. The position read logs it and returns what was converted up to then.
 */
#include "data/sources/local/db_local_source_impl.h"

#include "core/errors/logged.h"
#include "core/utils/extensions.h"
#include "data/models/s_employee.h"

// Staff: employees with their roles and workplaces, positions.

namespace {

const QString kDbLocalSourceImplStaffClass = QStringLiteral("DBLocalSourceImpl");

// Names are joined by the unit separator (31), which no name holds: a
// comma is part of many names ("Bar, Inc").
const char* kEmployeesWithLinks =
    "SELECT emp.*, roles.roles as employee_roles, workplaces.workplaces as employee_workplaces FROM s_employee AS emp "
    "LEFT JOIN ( SELECT ter.employeeid, GROUP_CONCAT(sr.name, char(31)) as roles FROM t_employee_role ter JOIN s_role AS sr ON "
    "sr.id = ter.rollid WHERE ter.mark_deleted = 0 GROUP BY ter.employeeid ) roles ON emp.id = roles.employeeid LEFT "
    "JOIN ( SELECT tew.employeeid, GROUP_CONCAT(tw.name, char(31)) as workplaces FROM t_employee_workplace tew LEFT JOIN "
    "t_workplace tw ON tew.wpid = tw.id WHERE tew.mark_deleted = 0 GROUP BY tew.employeeid ) workplaces ON emp.id = "
    "workplaces.employeeid WHERE ";

const char* kPositions = "SELECT pos.* FROM s_position AS pos WHERE pos.mark_deleted = 0";

template <typename Record>
void appendRecordsDbLocalSourceImplStaff(const Rows& rows, std::vector<Record>& list) {
  for (const Row& row : rows) list.push_back(Record::fromJson(row));
}

}  // namespace

// Role and workplace names are gathered per employee in separate inner selects before the join.
// Joined directly, two roles and three workplaces would make six rows and repeat every name. An
// employee with no links stays in the list with null in those columns.
QCoro::Task<std::vector<SEmployee>> DBLocalSourceImpl::getEmployeesWithWorkplaceAndRole(QString customCondition,
                                                                                         Json args) {
  // Group rows are left out, as are rows whose isgroup is null. The custom condition ends up in
  // the SQL text and should refer to the employee as emp; args fills its placeholders in order, as
  // the fixed text has none.
  const QString condition = StringExtension::addSQLCondition(QStringLiteral("emp.isgroup != 1"), customCondition);
  const QString sql = QLatin1String(kEmployeesWithLinks) + condition + QStringLiteral(" GROUP BY emp.id ORDER BY emp.fio");
  // The log entry carries the name getEmployeesWithRole, which is the one to search for.
  co_return co_await loggedRethrow(kDbLocalSourceImplStaffClass, QStringLiteral("getEmployeesWithRole"),
                                   [&]() -> QCoro::Task<std::vector<SEmployee>> {
                                     std::vector<SEmployee> employees;
                                     appendRecordsDbLocalSourceImplStaff(
                                         co_await LocalDB::instance().rawQuery(sql, args), employees);
                                     co_return employees;
                                   });
}

QCoro::Task<std::vector<SPosition>> DBLocalSourceImpl::getEmployeePositions() {
  // What was read before a failure is kept.
  std::vector<SPosition> positions;
  // The list lives outside the lambda, so positions added before a failing row survive. The log
  // names this read getPositionWithCondition.
  co_await logged(kDbLocalSourceImplStaffClass, QStringLiteral("getPositionWithCondition"),
                  [&]() -> QCoro::Task<> {
                    const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kPositions));
                    appendRecordsDbLocalSourceImplStaff(rows, positions);
                  });
  co_return positions;
}
