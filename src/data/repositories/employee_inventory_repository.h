#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_employee.h"
#include "data/models/t_workplace.h"

class AppLocalizations;

// An employee as its editor opens it: the record and every link row it has,
// marked deleted or not.
struct EmployeeFetchResponseModel {
  SEmployee employee;
  std::vector<TEmployeeWorkplace> workplaces;
  std::vector<TEmployeeRole> roles;
};

// A value another record holds already; its message is the interface's own.
class BaseAlreadyExistsException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  virtual QString localize(const AppLocalizations& l10n) const = 0;
  // The column the value was typed for.
  virtual QString column() const = 0;
};

class UsernameTakenError : public BaseAlreadyExistsException {
 public:
  UsernameTakenError() : BaseAlreadyExistsException("Username is already taken") {}
  QString localize(const AppLocalizations& l10n) const override;
  QString column() const override { return QStringLiteral("name"); }
};

class PincodeTakenError : public BaseAlreadyExistsException {
 public:
  PincodeTakenError() : BaseAlreadyExistsException("Pin code is already taken") {}
  QString localize(const AppLocalizations& l10n) const override;
  QString column() const override { return QStringLiteral("password"); }
};

// What an employee editor saves: the form's texts and the chosen role and
// workplace ids in the order they were chosen.
struct EmployeeForm {
  QString details;
  QString email;
  QString fio;
  QString pin;  // empty: the stored PIN stays
  QString phone;
  QString name;  // the username
  QStringList roleIds;
  QStringList workplaceIds;
};

// The back office's employees with their role and workplace links: read from
// the local copy, written to the back office and pulled back. `changed`
// follows every create, update, delete and restore; the employee lists
// reload on it.
//
// One for the run of the terminal.
class EmployeeInventoryRepository : public QObject {
  Q_OBJECT

 public:
  ~EmployeeInventoryRepository() override = default;

  // The live employees (groups left out) with their live role and workplace
  // names, by full name.
  virtual QCoro::Task<std::vector<SEmployee>> getEmployeeList() = 0;
  // The live employees whose username holds the text, in any case; all of
  // them for an empty text.
  virtual QCoro::Task<std::vector<SEmployee>> searchEmployee(QString text) = 0;
  virtual QCoro::Task<std::vector<SEmployee>> getDeletedEmployeesList() = 0;
  virtual QCoro::Task<std::vector<SRole>> allRoles() = 0;
  virtual QCoro::Task<std::vector<TWorkplace>> allWorkplaces() = 0;
  // Throws "Employee not found" when the local copy has no such employee.
  virtual QCoro::Task<EmployeeFetchResponseModel> getEmployeeById(QString id) = 0;
  // Throws PincodeTakenError, then UsernameTakenError. `employeeId` is the
  // edited employee (none for a new one), whose own PIN and username pass.
  virtual QCoro::Task<> validateFields(QString pin, QString username, std::optional<QString> currentUsername,
                                       std::optional<QString> employeeId) = 0;
  virtual QCoro::Task<> createEmployee(EmployeeForm form) = 0;
  // `loaded`: the links the editor opened with.
  virtual QCoro::Task<> updateEmployee(QString id, EmployeeForm form, EmployeeFetchResponseModel loaded) = 0;
  virtual QCoro::Task<> deleteEmployee(QString id) = 0;
  virtual QCoro::Task<> restoreEmployees(QStringList ids) = 0;

 Q_SIGNALS:
  void changed();

 protected:
  EmployeeInventoryRepository() = default;
};
