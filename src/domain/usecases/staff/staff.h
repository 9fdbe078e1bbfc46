#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_employee.h"
#include "domain/tables/table_writes.h"

class StaffRepository;
class SyncTable;

// Conditions passed to the reads below are built from fixed column names;
// the values they compare with travel bound in `args`.

class GetLocalEmployee {
 public:
  explicit GetLocalEmployee(std::shared_ptr<StaffRepository> repository);
  QCoro::Task<std::optional<SEmployee>> handle(QString id);

 private:
  std::shared_ptr<StaffRepository> repository_;
};

class GetLocalEmployees {
 public:
  explicit GetLocalEmployees(std::shared_ptr<StaffRepository> repository);

  // Without a condition every row, deleted and group rows included.
  QCoro::Task<std::vector<SEmployee>> handle(QString customCondition = {}, Json args = Json::array());
  QCoro::Task<std::optional<SEmployee>> getEmployeeById(QString id);
  // Every link of the employee, deleted ones included.
  QCoro::Task<std::vector<TEmployeeRole>> getTEmployeeRoleByEmployeeId(QString employeeId);
  // `condition`, when given, narrows the links further (values in `args`).
  QCoro::Task<std::vector<TEmployeeWorkplace>> getTEmployeeWorplaceByEmployeeId(QString employeeId,
                                                                                QString condition = {},
                                                                                Json args = Json::array());
  // Employees with the names of their live roles and workplaces, by name.
  QCoro::Task<std::vector<SEmployee>> getEmployeesWithWorkplaceAndRole(QString customCondition = {},
                                                                       Json args = Json::array());

 private:
  std::shared_ptr<StaffRepository> repository_;
};

class GetLocalEmployeePositions {
 public:
  explicit GetLocalEmployeePositions(std::shared_ptr<StaffRepository> repository);
  QCoro::Task<std::vector<SPosition>> handle();

 private:
  std::shared_ptr<StaffRepository> repository_;
};

// The report subscriptions: pulled first, then read from the local table
// (a failed pull still reads what is stored).
class GetLocalTEmployeePopup {
 public:
  GetLocalTEmployeePopup(std::shared_ptr<StaffRepository> repository, std::shared_ptr<SyncTable> syncTable);
  QCoro::Task<TEmployeePopups> handle();

 private:
  std::shared_ptr<StaffRepository> repository_;
  std::shared_ptr<SyncTable> syncTable_;
};

class AccessTypesOperations {
 public:
  explicit AccessTypesOperations(std::shared_ptr<StaffRepository> repository);
  // The live roles.
  QCoro::Task<std::vector<SRole>> getRightRoles();

 private:
  std::shared_ptr<StaffRepository> repository_;
};

// New employees and their workplace and role links, each row sent as it is
// built here.
class NewEmployeeRows {
 public:
  explicit NewEmployeeRows(std::shared_ptr<StaffRepository> repository);

  // A refusal throws with the back office's words.
  QCoro::Task<SEmployee> handle(Row row);
  QCoro::Task<TEmployeeWorkplace> createRemoteTEmployeeWorkplace(QString employeeId, QString workplaceId);
  // Always role "1": the first employee of a new business is linked so.
  QCoro::Task<TEmployeeRole> createRemoteTEmployeeRole(QString employeeId);
  QCoro::Task<std::vector<TEmployeeWorkplace>> createMultipleRemoteTEmployeeWorkplace(QString employeeId,
                                                                                       QStringList workplaceIds);
  QCoro::Task<std::vector<TEmployeeRole>> createMultipleRemoteTEmployeeRole(QString employeeId, QStringList roleIds);

 private:
  TableRows employees_;
  TableRows workplaces_;
  TableRows roles_;
};

// Changes of employees and their links. The editor and the lists send the
// changed columns only and no change time of their own.
class EmployeeRowChanges {
 public:
  explicit EmployeeRowChanges(std::shared_ptr<StaffRepository> repository);

  // `readAt` is the change time of the employee as read: the venue's server
  // refuses the change when another terminal changed the row since. A
  // refusal throws with the server's words.
  QCoro::Task<SEmployee> handle(Row values, QString id, QString readAt = {});
  // The change time of the employee in the local copy; empty when it holds none.
  QCoro::Task<QString> readTime(QString id);
  // The same changes for every id; nothing is sent without ids or changes.
  // A refusal throws with the server's words.
  QCoro::Task<std::vector<SEmployee>> updateRemoteEmployees(Row values, QStringList ids);
  QCoro::Task<std::vector<TEmployeeWorkplace>> updateMultipleRemoteTEmployeeWorkplace(Row values, QStringList ids);
  QCoro::Task<std::vector<TEmployeeRole>> updateMultipleRemoteTEmployeeRole(Row values, QStringList ids);
  // The change of an employee's own PIN: the whole row with the new encoded
  // PIN, sent as it is given.
  QCoro::Task<> updateOwnPin(Row values, QString id);

 private:
  TableRows employees_;
  // The lists' changes come home with the next pull.
  TableRows lists_;
  TableRows workplaces_;
  TableRows roles_;
  TableRows ownPin_;
};
