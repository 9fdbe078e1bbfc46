#include "domain/usecases/staff/staff.h"

#include "core/errors/exceptions.h"
#include "core/utils/old_utils.h"
#include "data/repositories/staff_repository.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

const QString kEmployees = QStringLiteral("s_employee");
const QString kEmployeeWorkplaces = QStringLiteral("t_employee_workplace");
const QString kEmployeeRoles = QStringLiteral("t_employee_role");

Json bound(const QString& value) {
  Json args = Json::array();
  args.push_back(json::utf8(value));
  return args;
}

Json withFirst(const QString& first, const Json& rest) {
  Json args = bound(first);
  for (const Json& value : rest) args.push_back(value);
  return args;
}

Json idList(const QStringList& ids) {
  Json list = Json::array();
  for (const QString& id : ids) list.push_back(json::utf8(id));
  return list;
}

template <typename Record>
std::vector<Record> records(const Rows& rows) {
  std::vector<Record> list;
  list.reserve(rows.size());
  for (const Row& row : rows) list.push_back(Record::fromJson(row));
  return list;
}

Row workplaceLink(const QString& id, const QString& employeeId, const QString& workplaceId) {
  Row row = Json::object();
  if (!id.isEmpty()) row["id"] = json::utf8(id);
  row["employeeid"] = json::utf8(employeeId);
  row["wpid"] = json::utf8(workplaceId);
  row["mark_deleted"] = "0";
  return row;
}

Row roleLink(const QString& id, const QString& employeeId, const QString& roleId) {
  Row row = Json::object();
  if (!id.isEmpty()) row["id"] = json::utf8(id);
  row["employeeid"] = json::utf8(employeeId);
  row["rollid"] = json::utf8(roleId);
  return row;
}

}  // namespace

GetLocalEmployee::GetLocalEmployee(std::shared_ptr<StaffRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<std::optional<SEmployee>> GetLocalEmployee::handle(QString id) {
  const auto row = co_await repository_->getRowById(std::move(id), kEmployees);
  if (!row) co_return std::nullopt;
  co_return SEmployee::fromJson(*row);
}

GetLocalEmployees::GetLocalEmployees(std::shared_ptr<StaffRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SEmployee>> GetLocalEmployees::handle(QString customCondition, Json args) {
  co_return records<SEmployee>(
      co_await repository_->getLocalTable(kEmployees, std::move(customCondition), QString(), std::move(args)));
}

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
  QString where = QStringLiteral("employeeid = ? ");
  if (!condition.isEmpty()) where += QStringLiteral("AND ") + condition;
  const Json all = withFirst(employeeId, args);
  co_return records<TEmployeeWorkplace>(co_await repository_->getLocalTable(kEmployeeWorkplaces, where, QString(), all));
}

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
  co_await syncTable_->handle(QStringLiteral("t_employee_popup"));
  TEmployeePopups popups;
  popups.list = records<TEmployeePopup>(co_await repository_->getLocalTable(QStringLiteral("t_employee_popup")));
  co_return popups;
}

AccessTypesOperations::AccessTypesOperations(std::shared_ptr<StaffRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SRole>> AccessTypesOperations::getRightRoles() {
  co_return records<SRole>(co_await repository_->getLocalTable(QStringLiteral("s_role"),
                                                               QStringLiteral("mark_deleted != 1")));
}

CreateRemoteEmployee::CreateRemoteEmployee(std::shared_ptr<StaffRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<SEmployee> CreateRemoteEmployee::handle(Row row) {
  co_return SEmployee::fromJson(co_await repository_->createRemote(std::move(row), kEmployees));
}

QCoro::Task<TEmployeeWorkplace> CreateRemoteEmployee::createRemoteTEmployeeWorkplace(QString employeeId,
                                                                                    QString workplaceId) {
  co_return TEmployeeWorkplace::fromJson(
      co_await repository_->createRemote(workplaceLink(QString(), employeeId, workplaceId), kEmployeeWorkplaces));
}

QCoro::Task<TEmployeeRole> CreateRemoteEmployee::createRemoteTEmployeeRole(QString employeeId) {
  co_return TEmployeeRole::fromJson(
      co_await repository_->createRemote(roleLink(QString(), employeeId, QStringLiteral("1")), kEmployeeRoles));
}

QCoro::Task<std::vector<TEmployeeWorkplace>> CreateRemoteEmployee::createMultipleRemoteTEmployeeWorkplace(
    QString employeeId, QStringList workplaceIds) {
  Rows rows;
  for (const QString& workplaceId : workplaceIds) {
    rows.push_back(workplaceLink(OldUtils::getUniqueID(), employeeId, workplaceId));
  }
  co_return records<TEmployeeWorkplace>(co_await repository_->createRemoteRows(std::move(rows), kEmployeeWorkplaces));
}

QCoro::Task<std::vector<TEmployeeRole>> CreateRemoteEmployee::createMultipleRemoteTEmployeeRole(QString employeeId,
                                                                                               QStringList roleIds) {
  Rows rows;
  for (const QString& roleId : roleIds) rows.push_back(roleLink(OldUtils::getUniqueID(), employeeId, roleId));
  co_return records<TEmployeeRole>(co_await repository_->createRemoteRows(std::move(rows), kEmployeeRoles));
}

UpdateRemoteEmployee::UpdateRemoteEmployee(std::shared_ptr<StaffRepository> repository)
    : repository_(std::move(repository)), rows_(repository_, kEmployees, nullptr, TableBody{.changeTime = false}) {}

QCoro::Task<SEmployee> UpdateRemoteEmployee::handle(Row values, QString id, QString readAt) {
  const RowWriteOutcome outcome = co_await rows_.change(std::move(values), std::move(id), std::move(readAt));
  if (!outcome.ok) throw RemoteException(outcome.refusal, QString());
  co_return SEmployee::fromJson(outcome.stored);
}

QCoro::Task<QString> UpdateRemoteEmployee::readTime(QString id) {
  co_return co_await rows_.readTime(std::move(id));
}

QCoro::Task<std::vector<SEmployee>> UpdateRemoteEmployee::updateRemoteEmployees(Row values, QStringList ids) {
  co_return records<SEmployee>(co_await repository_->updateRemoteRows(std::move(values), idList(ids), kEmployees));
}

QCoro::Task<std::vector<TEmployeeWorkplace>> UpdateRemoteEmployee::updateMultipleRemoteTEmployeeWorkplace(
    Row values, QStringList ids) {
  co_return records<TEmployeeWorkplace>(
      co_await repository_->updateRemoteRows(std::move(values), idList(ids), kEmployeeWorkplaces));
}

QCoro::Task<std::vector<TEmployeeRole>> UpdateRemoteEmployee::updateMultipleRemoteTEmployeeRole(Row values,
                                                                                               QStringList ids) {
  co_return records<TEmployeeRole>(
      co_await repository_->updateRemoteRows(std::move(values), idList(ids), kEmployeeRoles));
}

UpdateRemoteSEmployee::UpdateRemoteSEmployee(std::shared_ptr<StaffRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<> UpdateRemoteSEmployee::handle(Row values, QString id) {
  co_await repository_->updateRemoteRow(std::move(values), std::move(id), kEmployees);
}
