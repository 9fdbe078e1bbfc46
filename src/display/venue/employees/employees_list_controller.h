#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/record_list.h"
#include "data/models/s_employee.h"
#include "display/venue/venue_list_page.h"
#include "ui_kit/lists/record_list_controller.h"

class AccessPinPort;
class EmployeeInventoryRepository;
class Navigator;

// One employee of the lists: the full name, the role names (blue chips) and
// the workplace names (green chips).
struct EmployeeListRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString fio MEMBER fio)
  Q_PROPERTY(QStringList roles MEMBER roles)
  Q_PROPERTY(QStringList workplaces MEMBER workplaces)

 public:
  QString id;
  QString fio;
  QStringList roles;
  QStringList workplaces;
  bool operator==(const EmployeeListRow&) const = default;
};

struct EmployeesListServices : VenueListPorts {
  std::shared_ptr<EmployeeInventoryRepository> repository;
};

// The employees list ("/employees") and the deleted employees
// ("/employee-restore"): the list machine over the employee repository, read
// again on every notice of the repository. The live list searches the
// usernames 500 ms after the last key; the deleted list ticks employees and
// restores the ticked ones once the access PIN of "s_employee" allows it.
//
// Lives per page.
class EmployeesListController : public VenueListPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the employee lists")
  Q_PROPERTY(bool deleted READ deleted CONSTANT)
  Q_PROPERTY(bool hasDrawer READ hasDrawer CONSTANT)
  Q_PROPERTY(QStringList ticked READ ticked NOTIFY tickedChanged)
  Q_PROPERTY(bool restoring READ restoring NOTIFY tickedChanged)

 public:
  static constexpr qint64 kSearchDelayMs = 500;
  static constexpr int kSnackMs = 2000;

  EmployeesListController(EmployeesListServices services, bool deleted, QObject* parent = nullptr);
  ~EmployeesListController() override;

  bool deleted() const { return deleted_; }
  bool hasDrawer() const { return hasDrawer_; }
  QStringList ticked() const { return ticked_; }
  bool restoring() const { return restoring_; }
  const RecordList<SEmployee>& machine() const { return *machine_; }

  Q_INVOKABLE void openRestore();
  Q_INVOKABLE void back();
  Q_INVOKABLE void toggle(const QString& employeeId);
  // Whether `ticked` holds the employee; the page binds it to `ticked`.
  Q_INVOKABLE bool isTicked(const QString& employeeId, const QStringList& ticked) const {
    return ticked.contains(employeeId);
  }
  Q_INVOKABLE void restore();
  // The same, for whoever waits for the end (tests).
  QCoro::Task<> restoreNow();

 signals:
  void tickedChanged();

 private:
  void open(const QString& employeeId);

  EmployeesListServices s_;
  bool deleted_;
  bool hasDrawer_ = false;
  std::shared_ptr<RecordList<SEmployee>> machine_;
  std::unique_ptr<RecordListBinding<SEmployee, EmployeeListRow>> binding_;
  QMetaObject::Connection notices_;
  QStringList ticked_;
  bool restoring_ = false;
};
