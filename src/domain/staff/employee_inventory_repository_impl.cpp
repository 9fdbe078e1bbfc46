#include "domain/staff/employee_inventory_repository_impl.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/errors/secret_masker.h"
#include "data/models/order_detail_types.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/workplaces.h"

namespace {

const QString kEmployeeRepositoryClass = QStringLiteral("EmployeeInventoryRepositoryImpl");
const QString kEmployeeTable = QStringLiteral("s_employee");
const QString kEmployeeRoleTable = QStringLiteral("t_employee_role");
const QString kEmployeeWorkplaceTable = QStringLiteral("t_employee_workplace");
// Lines of the change-log text are parted by a slash and an n, not a line break.
const QString kLogLineEnd = QStringLiteral("/n");

[[noreturn]] void failEmployeeRepository(const QString& text) { throw std::runtime_error(text.toStdString()); }

QString nameEntries(const QStringList& names) {
  QString text;
  for (const QString& name : names) text += QLatin1Char(' ') + name + QLatin1Char(',');
  return text;
}

Row markDeletedRow(const char* flag) {
  Row row = Json::object();
  row["mark_deleted"] = flag;
  return row;
}

template <typename T>
QCoro::Task<> discardEmployeeWrite(QCoro::Task<T> task) {
  co_await std::move(task);
}

// Awaits every started write; the first failure is passed on once all ended.
QCoro::Task<> awaitEveryEmployeeWrite(std::vector<QCoro::Task<>> writes) {
  std::exception_ptr first;
  for (QCoro::Task<>& write : writes) {
    try {
      co_await std::move(write);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

QCoro::Task<> writeEmployeeLog(std::shared_ptr<OrderReasonsWriter> reasons, OrderReasonCreateRTableDetail request) {
  co_await reasons->createRTableRecord(std::move(request));
}

// A failed write of the employee row goes to the error log with the row,
// its encoded PIN masked, and on to the caller.
template <typename T>
QCoro::Task<T> loggedEmployeeWrite(QCoro::Task<T> write, QString method, Row row) {
  std::exception_ptr failure;
  try {
    co_return co_await std::move(write);
  } catch (...) {
    failure = std::current_exception();
  }
  LogOptions options;
  options.request = json::dump(SecretMasker::maskJson(row));
  co_await ExceptionUtils::logRuntime(ExceptionUtils::describe(failure), QString(), kEmployeeRepositoryClass,
                                      std::move(method), std::move(options));
  std::rethrow_exception(failure);
}

template <typename Record>
QString nameById(const std::vector<Record>& records, const QString& id, const char* kind) {
  for (const Record& record : records) {
    if (record.id == id) return record.name;
  }
  failEmployeeRepository(QStringLiteral("Unknown %1 %2").arg(QLatin1String(kind), id));
}

}  // namespace

EmployeeInventoryRepositoryImpl::EmployeeInventoryRepositoryImpl(Services services) : s_(std::move(services)) {}

Clock& EmployeeInventoryRepositoryImpl::clock() const { return s_.clock ? *s_.clock : Clock::instance(); }

QCoro::Task<std::vector<SEmployee>> EmployeeInventoryRepositoryImpl::readAll(QString condition) {
  co_return co_await s_.employees->getEmployeesWithWorkplaceAndRole(std::move(condition));
}

QCoro::Task<std::vector<SEmployee>> EmployeeInventoryRepositoryImpl::getEmployeeList() {
  std::vector<SEmployee> all = co_await readAll(QString());
  employees_ = all;
  std::erase_if(all, [](const SEmployee& e) { return e.mark_deleted != QLatin1String("0"); });
  co_return all;
}

QCoro::Task<std::vector<SEmployee>> EmployeeInventoryRepositoryImpl::searchEmployee(QString text) {
  std::vector<SEmployee> live = co_await getEmployeeList();
  if (text.isEmpty()) co_return live;
  const QString wanted = text.toLower();
  std::erase_if(live, [&](const SEmployee& e) { return !e.name.toLower().contains(wanted); });
  co_return live;
}

QCoro::Task<std::vector<SEmployee>> EmployeeInventoryRepositoryImpl::getDeletedEmployeesList() {
  co_return co_await readAll(QStringLiteral("emp.mark_deleted = 1"));
}

QCoro::Task<std::vector<SRole>> EmployeeInventoryRepositoryImpl::allRoles() {
  if (roles_.empty()) roles_ = co_await s_.roles->getRightRoles();
  // A copy: QCoro's co_return of a plain member would move the kept list out.
  std::vector<SRole> roles = roles_;
  co_return roles;
}

QCoro::Task<std::vector<TWorkplace>> EmployeeInventoryRepositoryImpl::allWorkplaces() {
  if (workplaces_.empty()) workplaces_ = co_await s_.workplaces->getLocalWorkplaces(QStringLiteral("mark_deleted = 0"));
  std::vector<TWorkplace> workplaces = workplaces_;
  co_return workplaces;
}

QCoro::Task<EmployeeFetchResponseModel> EmployeeInventoryRepositoryImpl::getEmployeeById(QString id) {
  workplaces_ = co_await s_.workplaces->getLocalWorkplaces(QStringLiteral("mark_deleted != 1"));
  roles_ = co_await s_.roles->getRightRoles();
  const std::optional<SEmployee> employee = co_await s_.employees->getEmployeeById(id);
  if (!employee) failEmployeeRepository(kNotFound);
  // The editor's writes are sent with the time it read the row at.
  readAt_[id] = co_await s_.update->readTime(id);
  EmployeeFetchResponseModel model;
  model.employee = *employee;
  model.roles = co_await s_.employees->getTEmployeeRoleByEmployeeId(id);
  model.workplaces = co_await s_.employees->getTEmployeeWorplaceByEmployeeId(id);
  co_return model;
}

QCoro::Task<> EmployeeInventoryRepositoryImpl::validateFields(QString pin, QString username,
                                                              std::optional<QString> currentUsername,
                                                              std::optional<QString> employeeId) {
  if (!pin.isEmpty()) {
    const QString code = s_.encodePin(pin);
    // A fresh read: another terminal may have given the PIN away since the list was read.
    const std::vector<SEmployee> stored = co_await s_.employees->handle();
    const bool taken = std::any_of(stored.begin(), stored.end(), [&](const SEmployee& e) {
      return e.password == code && !(employeeId && e.id == *employeeId);
    });
    if (taken) throw PincodeTakenError();
  }
  if (!username.isEmpty() && s_.validateLogin) {
    const std::optional<QString> refusal = co_await s_.validateLogin(username, currentUsername);
    if (refusal) throw UsernameTakenError();
  }
}

QString EmployeeInventoryRepositoryImpl::createdText(const QString& fio, const QStringList& roleNames,
                                                     const QStringList& workplaceNames) {
  return QStringLiteral("Employee ") + fio + QStringLiteral(" Created") + kLogLineEnd +
         QStringLiteral("Roles added:") + nameEntries(roleNames) + kLogLineEnd +
         QStringLiteral("Workplaces added:") + nameEntries(workplaceNames) + kLogLineEnd;
}

QCoro::Task<> EmployeeInventoryRepositoryImpl::createEmployee(EmployeeForm form) {
  const QString code = form.pin.isEmpty() ? QString() : s_.encodePin(form.pin);
  const QString id = s_.newId();
  Row fields = Json::object();
  fields["id"] = json::utf8(id);
  fields["fio"] = json::utf8(form.fio);
  if (!form.email.isEmpty()) fields["email"] = json::utf8(form.email);
  if (form.pin.isEmpty() || code.isEmpty()) failEmployeeRepository(kNoPassword);
  fields["password"] = json::utf8(code);
  if (!form.phone.isEmpty()) fields["phone"] = json::utf8(form.phone);
  if (!form.name.isEmpty()) fields["name"] = json::utf8(form.name);
  Row row = SEmployee::fromJson(fields).toJson();
  // The record keeps no info text: it travels beside the record's columns,
  // as an update sends it, so what was typed for a new employee is not lost.
  if (!form.details.isEmpty()) row["details"] = json::utf8(form.details);
  co_await loggedEmployeeWrite(s_.create->handle(row), QStringLiteral("createEmployee"), row);

  const std::vector<SRole> roles = co_await allRoles();
  const std::vector<TWorkplace> workplaces = co_await allWorkplaces();
  QStringList roleNames;
  for (const QString& roleId : form.roleIds) roleNames << nameById(roles, roleId, "role");
  QStringList workplaceNames;
  for (const QString& workplaceId : form.workplaceIds) workplaceNames << nameById(workplaces, workplaceId, "workplace");

  std::vector<QCoro::Task<>> links;
  if (!form.roleIds.isEmpty())
    links.push_back(discardEmployeeWrite(s_.create->createMultipleRemoteTEmployeeRole(id, form.roleIds)));
  if (!form.workplaceIds.isEmpty())
    links.push_back(discardEmployeeWrite(s_.create->createMultipleRemoteTEmployeeWorkplace(id, form.workplaceIds)));
  co_await awaitEveryEmployeeWrite(std::move(links));

  co_await syncTables();
  saveRTableDetails(id, createdText(form.fio, roleNames, workplaceNames));
  emit changed();
}

QCoro::Task<> EmployeeInventoryRepositoryImpl::updateEmployee(QString id, EmployeeForm form,
                                                              EmployeeFetchResponseModel loaded) {
  // Compared with the row the editor opened, else with the list's copy.
  SEmployee before = loaded.employee;
  if (before.id != id) {
    const auto cached =
        std::find_if(employees_.begin(), employees_.end(), [&](const SEmployee& e) { return e.id == id; });
    if (cached == employees_.end()) failEmployeeRepository(kNotFound);
    before = *cached;
  }

  QString text = QStringLiteral("Employee ") + form.fio + QStringLiteral(" Updated") + kLogLineEnd;
  Row changes = Json::object();
  if (form.fio != before.fio) changes["fio"] = json::utf8(form.fio);
  if (!form.details.isEmpty()) changes["details"] = json::utf8(form.details);
  if (!before.email || form.email != *before.email) changes["email"] = json::utf8(form.email);
  if (!before.phone || form.phone != *before.phone) changes["phone"] = json::utf8(form.phone);
  if (form.name != before.name) changes["name"] = json::utf8(form.name);
  if (!form.pin.isEmpty()) {
    changes["password"] = json::utf8(s_.encodePin(form.pin));
    text += QStringLiteral("Password changed") + kLogLineEnd;
  }
  if (!changes.empty()) {
    changes["id"] = json::utf8(id);
    // Sent with the time the row was read at: the venue's server refuses the
    // change when another terminal changed the employee since.
    co_await loggedEmployeeWrite(s_.update->handle(changes, id, readAt_.value(id)), QStringLiteral("updateEmployee"),
                                 changes);
    // The local copy holds the stored row now: a second save from the same
    // editor is not a change over another's.
    readAt_[id] = co_await s_.update->readTime(id);
  }
  text += co_await handleRoles(id, form.roleIds, std::move(loaded.roles));
  text += co_await handleWorkplaces(id, form.workplaceIds, std::move(loaded.workplaces));
  co_await syncTables();
  saveRTableDetails(id, text);
  emit changed();
}

EmployeeInventoryRepositoryImpl::LinkDiff EmployeeInventoryRepositoryImpl::diffLinks(
    const std::vector<Link>& loaded, const QStringList& chosen, const std::function<QString(const QString&)>& nameOf) {
  LinkDiff diff;
  std::vector<const Link*> removed;
  for (const Link& link : loaded) {
    if (link.markDeleted == QLatin1String("0") && !chosen.contains(link.target)) removed.push_back(&link);
  }
  for (const QString& target : chosen) {
    const auto found = std::find_if(loaded.begin(), loaded.end(), [&](const Link& l) { return l.target == target; });
    if (found == loaded.end()) {
      diff.added << nameOf(target);
      diff.create << target;
    } else if (found->markDeleted == QLatin1String("1")) {
      diff.added << nameOf(target);
      diff.reactivate << found->id;
    }
  }
  for (const Link* link : removed) {
    diff.removed << nameOf(link->target);
    diff.remove << link->id;
  }
  return diff;
}

QCoro::Task<QString> EmployeeInventoryRepositoryImpl::handleRoles(QString employeeId, QStringList chosen,
                                                                  std::vector<TEmployeeRole> loaded) {
  const std::vector<SRole> roles = co_await allRoles();
  std::vector<Link> links;
  for (const TEmployeeRole& link : loaded) links.push_back({link.id, link.rollid, link.mark_deleted});
  const LinkDiff diff = diffLinks(links, chosen, [&](const QString& id) { return nameById(roles, id, "role"); });
  std::vector<QCoro::Task<>> writes;
  if (!diff.create.isEmpty())
    writes.push_back(discardEmployeeWrite(s_.create->createMultipleRemoteTEmployeeRole(employeeId, diff.create)));
  if (!diff.reactivate.isEmpty())
    writes.push_back(
        discardEmployeeWrite(s_.update->updateMultipleRemoteTEmployeeRole(markDeletedRow("0"), diff.reactivate)));
  if (!diff.remove.isEmpty())
    writes.push_back(discardEmployeeWrite(s_.update->updateMultipleRemoteTEmployeeRole(markDeletedRow("1"), diff.remove)));
  co_await awaitEveryEmployeeWrite(std::move(writes));
  co_return QStringLiteral("Roles Added:") + nameEntries(diff.added) + kLogLineEnd + QStringLiteral("Roles Deleted:") +
      nameEntries(diff.removed) + kLogLineEnd;
}

QCoro::Task<QString> EmployeeInventoryRepositoryImpl::handleWorkplaces(QString employeeId, QStringList chosen,
                                                                       std::vector<TEmployeeWorkplace> loaded) {
  const std::vector<TWorkplace> workplaces = co_await allWorkplaces();
  std::vector<Link> links;
  for (const TEmployeeWorkplace& link : loaded) links.push_back({link.id, link.wpid, link.mark_deleted});
  const LinkDiff diff =
      diffLinks(links, chosen, [&](const QString& id) { return nameById(workplaces, id, "workplace"); });
  std::vector<QCoro::Task<>> writes;
  if (!diff.create.isEmpty())
    writes.push_back(
        discardEmployeeWrite(s_.create->createMultipleRemoteTEmployeeWorkplace(employeeId, diff.create)));
  if (!diff.reactivate.isEmpty())
    writes.push_back(discardEmployeeWrite(
        s_.update->updateMultipleRemoteTEmployeeWorkplace(markDeletedRow("0"), diff.reactivate)));
  if (!diff.remove.isEmpty())
    writes.push_back(
        discardEmployeeWrite(s_.update->updateMultipleRemoteTEmployeeWorkplace(markDeletedRow("1"), diff.remove)));
  co_await awaitEveryEmployeeWrite(std::move(writes));
  co_return QStringLiteral("Workplaces Added:") + nameEntries(diff.added) + kLogLineEnd +
      QStringLiteral("Workplaces Deleted:") + nameEntries(diff.removed) + kLogLineEnd;
}

QCoro::Task<> EmployeeInventoryRepositoryImpl::syncTables() {
  std::vector<QCoro::Task<>> pulls;
  pulls.push_back(s_.syncTable->handle(kEmployeeTable));
  pulls.push_back(s_.syncTable->handle(kEmployeeRoleTable));
  pulls.push_back(s_.syncTable->handle(kEmployeeWorkplaceTable));
  co_await awaitEveryEmployeeWrite(std::move(pulls));
}

void EmployeeInventoryRepositoryImpl::saveRTableDetails(const QString& employeeId, const QString& text) {
  if (!s_.reasons) return;
  OrderReasonCreateRTableDetail request;
  request.type = RTableDetailType::employeeEdited;
  request.rowId = employeeId;
  request.reason = text;
  spawnGuarded([reasons = s_.reasons, request] { return writeEmployeeLog(reasons, request); },
               kEmployeeRepositoryClass, QStringLiteral("_saveRTableDetails"));
}

QCoro::Task<> EmployeeInventoryRepositoryImpl::noticeLater() {
  co_await clock().sleep(kNoticeDelayMs);
  emit changed();
}

QCoro::Task<> EmployeeInventoryRepositoryImpl::deleteEmployee(QString id) {
  const Row row = markDeletedRow("1");
  co_await loggedEmployeeWrite(s_.update->handle(row, id, readAt_.value(id)), QStringLiteral("deleteEmployee"), row);
  co_await s_.syncTable->handle(kEmployeeTable);
  co_await noticeLater();
}

QCoro::Task<> EmployeeInventoryRepositoryImpl::restoreEmployees(QStringList ids) {
  if (!ids.isEmpty()) co_await s_.update->updateRemoteEmployees(markDeletedRow("0"), ids);
  co_await s_.syncTable->handle(kEmployeeTable);
  co_await noticeLater();
}
