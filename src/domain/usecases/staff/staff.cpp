/*
 * Reads employees, their role and workplace links, positions and popups from the local tables, and
 * sends new or changed employee rows and links. Table reads go through StaffRepository, with the
 * compared values bound in a JSON array, and records() turns the rows into model objects. Writes
 * go through TableRows members, which share one repository and differ in table and in how the row
 * is sent. storedOrThrow() stands between the answer to a write and the caller, so a refused write
 * leaves as an exception and never as a half-filled model.
 */
#include "domain/usecases/staff/staff.h"

#include "core/errors/exceptions.h"
#include "core/utils/old_utils.h"
#include "data/repositories/staff_repository.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

const QString kEmployees = QStringLiteral("s_employee");
const QString kEmployeeWorkplaces = QStringLiteral("t_employee_workplace");
const QString kEmployeeRoles = QStringLiteral("t_employee_role");

// Argument list for a condition with a single "?". The value travels beside the SQL text, so
// quotes inside it need no escaping.
Json bound(const QString& value) {
  Json args = Json::array();
  args.push_back(json::utf8(value));
  return args;
}

// Placeholders are filled by position, so the value of the leading "?" has to come before the
// caller's own values: "7" and ["3", "0"] give ["7", "3", "0"].
Json withFirst(const QString& first, const Json& rest) {
  Json args = bound(first);
  for (const Json& value : rest) args.push_back(value);
  return args;
}

// Overload for database rows; the result keeps their order and has one entry per row.
template <typename Record>
std::vector<Record> records(const Rows& rows) {
  std::vector<Record> list;
  list.reserve(rows.size());
  for (const Row& row : rows) list.push_back(Record::fromJson(row));
  return list;
}

// The stored rows of a list write.
template <typename Record>
std::vector<Record> records(const Json& list) {
  std::vector<Record> out;
  // An answer that is not a list, null included, gives an empty vector instead of an error.
  if (!list.is_array()) return out;
  for (const Json& row : list) out.push_back(Record::fromJson(row));
  return out;
}

// An empty id leaves the "id" key out of the row altogether instead of sending an empty text. The
// link starts out as not deleted.
Row workplaceLink(const QString& id, const QString& employeeId, const QString& workplaceId) {
  Row row = Json::object();
  if (!id.isEmpty()) row["id"] = json::utf8(id);
  row["employeeid"] = json::utf8(employeeId);
  row["wpid"] = json::utf8(workplaceId);
  row["mark_deleted"] = "0";
  return row;
}

// Follows the same id rule as workplaceLink(), but the row carries no mark_deleted. The role
// column is spelled "rollid", and the key has to match it.
Row roleLink(const QString& id, const QString& employeeId, const QString& roleId) {
  Row row = Json::object();
  if (!id.isEmpty()) row["id"] = json::utf8(id);
  row["employeeid"] = json::utf8(employeeId);
  row["rollid"] = json::utf8(roleId);
  return row;
}

}  // namespace

GetLocalEmployee::GetLocalEmployee(std::shared_ptr<StaffRepository> repository) : repository_(std::move(repository)) {}

// The id is taken by value, as in the other coroutines here: a reference could dangle once the
// coroutine is suspended.
QCoro::Task<std::optional<SEmployee>> GetLocalEmployee::handle(QString id) {
  const auto row = co_await repository_->getRowById(std::move(id), kEmployees);
  if (!row) co_return std::nullopt;
  co_return SEmployee::fromJson(*row);
}

GetLocalEmployees::GetLocalEmployees(std::shared_ptr<StaffRepository> repository)
    : repository_(std::move(repository)) {}

// The condition and its values are passed on untouched, so args must hold one value per "?" in the
// order they appear.
QCoro::Task<std::vector<SEmployee>> GetLocalEmployees::handle(QString customCondition, Json args) {
  co_return records<SEmployee>(
      co_await repository_->getLocalTable(kEmployees, std::move(customCondition), QString(), std::move(args)));
}

// Finds the employee by a bound condition on the employee table and takes the first row; no row
// gives nullopt. Deleted employees are found too, since mark_deleted is not tested.
QCoro::Task<std::optional<SEmployee>> GetLocalEmployees::getEmployeeById(QString id) {
  const Json args = bound(id);
  const Rows rows = co_await repository_->getLocalTable(kEmployees, QStringLiteral("id = ?"), QString(), args);
  if (rows.empty()) co_return std::nullopt;
  co_return SEmployee::fromJson(rows.front());
}

QCoro::Task<std::vector<TEmployeeRole>> GetLocalEmployees::getTEmployeeRoleByEmployeeId(QString employeeId) {
  const Json args = bound(employeeId);
  co_return records<TEmployeeRole>(
      co_await repository_->getLocalTable(kEmployeeRoles, QStringLiteral("employeeid = ? "), QString(), args));
}

QCoro::Task<std::vector<TEmployeeWorkplace>> GetLocalEmployees::getTEmployeeWorplaceByEmployeeId(QString employeeId,
                                                                                                 QString condition,
                                                                                                 Json args) {
  // The employee's placeholder comes first and the caller's condition is appended after it. For
  // employee "7", condition "wpid = ?" and args ["3"], the text becomes "employeeid = ? AND wpid =
  // ?" with the values ["7", "3"]. Changing the order here means changing withFirst() as well.
  QString where = QStringLiteral("employeeid = ? ");
  if (!condition.isEmpty()) where += QStringLiteral("AND ") + condition;
  const Json all = withFirst(employeeId, args);
  co_return records<TEmployeeWorkplace>(co_await repository_->getLocalTable(kEmployeeWorkplaces, where, QString(), all));
}

// The repository already returns finished employees for this joined read, so records() is not
// needed.
QCoro::Task<std::vector<SEmployee>> GetLocalEmployees::getEmployeesWithWorkplaceAndRole(QString customCondition,
                                                                                         Json args) {
  co_return co_await repository_->getEmployeesWithWorkplaceAndRole(std::move(customCondition), std::move(args));
}

GetLocalEmployeePositions::GetLocalEmployeePositions(std::shared_ptr<StaffRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SPosition>> GetLocalEmployeePositions::handle() {
  co_return co_await repository_->getEmployeePositions();
}

GetLocalTEmployeePopup::GetLocalTEmployeePopup(std::shared_ptr<StaffRepository> repository,
                                               std::shared_ptr<SyncTable> syncTable)
    : repository_(std::move(repository)), syncTable_(std::move(syncTable)) {}

QCoro::Task<TEmployeePopups> GetLocalTEmployeePopup::handle() {
  // Has to be awaited before the read below, otherwise the list would show the subscriptions as
  // they were before this pull.
  co_await syncTable_->handle(QStringLiteral("t_employee_popup"));
  TEmployeePopups popups;
  popups.list = records<TEmployeePopup>(co_await repository_->getLocalTable(QStringLiteral("t_employee_popup")));
  co_return popups;
}

AccessTypesOperations::AccessTypesOperations(std::shared_ptr<StaffRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SRole>> AccessTypesOperations::getRightRoles() {
  // In SQL a comparison with NULL is not true, so a role whose mark_deleted is NULL is left out
  // together with the deleted ones.
  co_return records<SRole>(co_await repository_->getLocalTable(QStringLiteral("s_role"),
                                                               QStringLiteral("mark_deleted != 1")));
}

// The repository is copied into each member and not moved, because a move into the first would
// leave the next ones with a null pointer.
NewEmployeeRows::NewEmployeeRows(std::shared_ptr<StaffRepository> repository)
    : employees_(repository, kEmployees, nullptr, TableBody{.asBuilt = true, .keepLocally = false}),
      workplaces_(repository, kEmployeeWorkplaces, nullptr, TableBody{.asBuilt = true, .keepLocally = false}),
      roles_(repository, kEmployeeRoles, nullptr, TableBody{.asBuilt = true, .keepLocally = false}) {}

QCoro::Task<SEmployee> NewEmployeeRows::handle(Row row) {
  co_return SEmployee::fromJson(storedOrThrow(co_await employees_.create(std::move(row))));
}

// The link is sent without an id, unlike the links of createMultipleRemoteTEmployeeWorkplace(),
// which get theirs here.
QCoro::Task<TEmployeeWorkplace> NewEmployeeRows::createRemoteTEmployeeWorkplace(QString employeeId,
                                                                               QString workplaceId) {
  co_return TEmployeeWorkplace::fromJson(
      storedOrThrow(co_await workplaces_.create(workplaceLink(QString(), employeeId, workplaceId))));
}

QCoro::Task<TEmployeeRole> NewEmployeeRows::createRemoteTEmployeeRole(QString employeeId) {
  co_return TEmployeeRole::fromJson(
      storedOrThrow(co_await roles_.create(roleLink(QString(), employeeId, QStringLiteral("1")))));
}

// Each link gets its own new id before the whole list goes out in one call. A workplace id given
// twice makes two links, and an empty list still reaches createMany() with no rows.
QCoro::Task<std::vector<TEmployeeWorkplace>> NewEmployeeRows::createMultipleRemoteTEmployeeWorkplace(
    QString employeeId, QStringList workplaceIds) {
  Rows rows;
  for (const QString& workplaceId : workplaceIds) {
    rows.push_back(workplaceLink(OldUtils::getUniqueID(), employeeId, workplaceId));
  }
  co_return records<TEmployeeWorkplace>(storedOrThrow(co_await workplaces_.createMany(std::move(rows))));
}

// Role counterpart of the method above, with the same handling of ids, repeats and an empty list.
QCoro::Task<std::vector<TEmployeeRole>> NewEmployeeRows::createMultipleRemoteTEmployeeRole(QString employeeId,
                                                                                          QStringList roleIds) {
  Rows rows;
  for (const QString& roleId : roleIds) rows.push_back(roleLink(OldUtils::getUniqueID(), employeeId, roleId));
  co_return records<TEmployeeRole>(storedOrThrow(co_await roles_.createMany(std::move(rows))));
}

// The members differ in their options, so each method must use its own one. employees_ and lists_
// write the same table, but only employees_ leaves keepLocally at its default. ownPin_ is the only
// one that sends the row as built, change time included.
EmployeeRowChanges::EmployeeRowChanges(std::shared_ptr<StaffRepository> repository)
    : employees_(repository, kEmployees, nullptr, TableBody{.changeTime = false}),
      lists_(repository, kEmployees, nullptr, TableBody{.changeTime = false, .keepLocally = false}),
      workplaces_(repository, kEmployeeWorkplaces, nullptr, TableBody{.changeTime = false, .keepLocally = false}),
      roles_(repository, kEmployeeRoles, nullptr, TableBody{.changeTime = false, .keepLocally = false}),
      ownPin_(repository, kEmployees, nullptr, TableBody{.asBuilt = true, .keepLocally = false}) {}

// With the default empty readAt there is no time of reading to hand over; callers that want the
// conflict check get the time from readTime() beforehand.
QCoro::Task<SEmployee> EmployeeRowChanges::handle(Row values, QString id, QString readAt) {
  co_return SEmployee::fromJson(
      storedOrThrow(co_await employees_.change(std::move(values), std::move(id), std::move(readAt))));
}

// Meant to be read before the editing starts: a time fetched just before handle() would already
// include another terminal's change that the user never saw.
QCoro::Task<QString> EmployeeRowChanges::readTime(QString id) {
  co_return co_await employees_.readTime(std::move(id));
}

// Uses lists_ and not employees_, so the local rows keep their old values until the next pull.
QCoro::Task<std::vector<SEmployee>> EmployeeRowChanges::updateRemoteEmployees(Row values, QStringList ids) {
  co_return records<SEmployee>(storedOrThrow(co_await lists_.changeEach(std::move(values), std::move(ids))));
}

QCoro::Task<std::vector<TEmployeeWorkplace>> EmployeeRowChanges::updateMultipleRemoteTEmployeeWorkplace(
    Row values, QStringList ids) {
  co_return records<TEmployeeWorkplace>(
      storedOrThrow(co_await workplaces_.changeEach(std::move(values), std::move(ids))));
}

QCoro::Task<std::vector<TEmployeeRole>> EmployeeRowChanges::updateMultipleRemoteTEmployeeRole(Row values,
                                                                                             QStringList ids) {
  co_return records<TEmployeeRole>(storedOrThrow(co_await roles_.changeEach(std::move(values), std::move(ids))));
}

QCoro::Task<> EmployeeRowChanges::updateOwnPin(Row values, QString id) {
  // Taken before the call below, because values is moved from there. The row carries its own
  // change time, and that same time serves as the time of reading.
  const QString readAt = TableRows::changeTimeOf(values);
  // A refused change is a failure of the whole PIN change, never a success.
  storedOrThrow(co_await ownPin_.change(std::move(values), std::move(id), readAt));
}
