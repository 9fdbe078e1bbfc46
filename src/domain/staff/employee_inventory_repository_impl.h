#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/repositories/employee_inventory_repository.h"

class AccessTypesOperations;
class Clock;
class NewEmployeeRows;
class GetLocalEmployees;
class OrderReasonsWriter;
class SyncTable;
class TWorkplacesOperations;
class EmployeeRowChanges;

// The employees' writes: the employee row, then its role and workplace
// links, then the three tables pulled together; a create or update adds one
// change-log row of the kind "employee_edited" without waiting for it. The
// roles and workplaces are read once and kept until an employee is opened.
//
// Writes done before a failure stay; the failure goes to the caller, and to
// the error log with the row it was about (its `password` masked).
class EmployeeInventoryRepositoryImpl : public EmployeeInventoryRepository {
 public:
  struct Services {
    std::shared_ptr<GetLocalEmployees> employees;
    std::shared_ptr<EmployeeRowChanges> update;
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<AccessTypesOperations> roles;
    std::shared_ptr<TWorkplacesOperations> workplaces;
    std::shared_ptr<NewEmployeeRows> create;
    // The change log; none writes no row.
    std::shared_ptr<OrderReasonsWriter> reasons;
    // A taken login's message, none when the login is free (the catalogue's
    // login check: workplaces' logins and employees' usernames).
    std::function<QCoro::Task<std::optional<QString>>(QString login, std::optional<QString> current)> validateLogin;
    std::function<QString(const QString& pin)> encodePin;
    std::function<QString()> newId;
    // Waits before the notice of a delete or a restore; none takes the process clock.
    std::shared_ptr<Clock> clock;
  };

  static constexpr qint64 kNoticeDelayMs = 200;
  static inline const QString kNoPassword = QStringLiteral("Password cannot be when creating employee");
  static inline const QString kNotFound = QStringLiteral("Employee not found");

  explicit EmployeeInventoryRepositoryImpl(Services services);

  QCoro::Task<std::vector<SEmployee>> getEmployeeList() override;
  QCoro::Task<std::vector<SEmployee>> searchEmployee(QString text) override;
  QCoro::Task<std::vector<SEmployee>> getDeletedEmployeesList() override;
  QCoro::Task<std::vector<SRole>> allRoles() override;
  QCoro::Task<std::vector<TWorkplace>> allWorkplaces() override;
  QCoro::Task<EmployeeFetchResponseModel> getEmployeeById(QString id) override;
  QCoro::Task<> validateFields(QString pin, QString username, std::optional<QString> currentUsername,
                               std::optional<QString> employeeId) override;
  QCoro::Task<> createEmployee(EmployeeForm form) override;
  QCoro::Task<> updateEmployee(QString id, EmployeeForm form, EmployeeFetchResponseModel loaded) override;
  QCoro::Task<> deleteEmployee(QString id) override;
  QCoro::Task<> restoreEmployees(QStringList ids) override;

  // The change-log text of a create, as it is stored ("/n" is a slash and n).
  static QString createdText(const QString& fio, const QStringList& roleNames, const QStringList& workplaceNames);

  // What one kind of links needs to match the editor's choice.
  struct LinkDiff {
    QStringList create;      // chosen ids without a link
    QStringList reactivate;  // link ids marked deleted and chosen again
    QStringList remove;      // live link ids no longer chosen
    QStringList added;       // names of the created and re-activated
    QStringList removed;     // names of the removed
  };
  struct Link {
    QString id;
    QString target;  // the role or workplace id
    QString markDeleted;
  };
  // `nameOf` throws for an id it does not know.
  static LinkDiff diffLinks(const std::vector<Link>& loaded, const QStringList& chosen,
                            const std::function<QString(const QString&)>& nameOf);

 private:
  QCoro::Task<std::vector<SEmployee>> readAll(QString condition);
  QCoro::Task<QString> handleRoles(QString employeeId, QStringList chosen, std::vector<TEmployeeRole> loaded);
  QCoro::Task<QString> handleWorkplaces(QString employeeId, QStringList chosen,
                                        std::vector<TEmployeeWorkplace> loaded);
  QCoro::Task<> syncTables();
  void saveRTableDetails(const QString& employeeId, const QString& text);
  QCoro::Task<> noticeLater();
  Clock& clock() const;

  Services s_;
  std::vector<SRole> roles_;
  std::vector<TWorkplace> workplaces_;
  std::vector<SEmployee> employees_;
  // The change time each employee was read at by the editor, by id.
  QHash<QString, QString> readAt_;
};
