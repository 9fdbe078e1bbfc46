#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "display/partner_portal/employees/employee_access_type_choice.h"
#include "domain/partner_portal/partner_access_types_catalog_bloc.h"
#include "domain/partner_portal/partner_employee_blocs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class PartnerAccessTypesRepository;
class PartnerEmployeesRepository;

// One employee (":employeeId"): the phone and e-mail as the back office
// keeps them, the access type to give them, Save, and Delete (the
// revocation, asked first). An empty page until both the employee and the
// partner's access types are read. One per opened employee.
class PartnerEmployeePageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the employees section")
  Q_PROPERTY(qint64 employeeId READ employeeId CONSTANT)
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY statusChanged)
  Q_PROPERTY(QString phone READ phone NOTIFY employeeChanged)
  Q_PROPERTY(QString email READ email NOTIFY employeeChanged)
  Q_PROPERTY(PartnerEmployeeAccessTypeChoice* accessType READ accessType CONSTANT)

 public:
  // TypesFailed and EmployeeFailed show the error layout of what could not
  // be read, each with its own reload.
  enum class Status { Empty, Loading, TypesFailed, EmployeeFailed, Form };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<PartnerEmployeesRepository> employees;
    std::shared_ptr<PartnerAccessTypesRepository> accessTypes;
    std::function<void(QString)> showSnack;
    // The portal's question before a revocation; only true revokes.
    std::function<QCoro::Task<bool>(QString message, qreal windowWidth)> confirmDelete;
    // Changed or revoked: the section closes the page and reloads its list.
    std::function<void()> finished;
    // Where the question before dropping a change is asked.
    KitDialogHostLookup dialogs;
  };

  PartnerEmployeePageController(qint64 id, Services services, QObject* parent = nullptr);
  ~PartnerEmployeePageController() override;

  qint64 employeeId() const { return employee_->id(); }
  Status status() const { return status_; }
  QString errorText() const { return errorText_; }
  bool busy() const { return busy_; }
  QString phone() const { return shown_ ? shown_->phone : QString(); }
  QString email() const { return shown_ ? shown_->email : QString(); }
  PartnerEmployeeAccessTypeChoice* accessType() { return &choice_; }
  PartnerEmployeeBloc& employeeMachine() { return *employee_; }

  // Sends the chosen access type, changed or not.
  Q_INVOKABLE void save();
  Q_INVOKABLE void askDelete(qreal windowWidth);
  Q_INVOKABLE void retry();
  // Another access type was chosen than the employee holds.
  bool changed() const;
  // Leaving the page: with a change it asks the editors' leave question
  // and answers true, and leaveAgreed() follows a Discard; false when the
  // page may go at once.
  Q_INVOKABLE bool askLeave();

 Q_SIGNALS:
  void leaveAgreed();
  void statusChanged();
  void employeeChanged();

 private:
  void followTypes(const PartnerAccessTypesCatalogState& state);
  void followEmployee(const PartnerEmployeeState& state);
  void settle();

  Services services_;
  std::shared_ptr<PartnerAccessTypesCatalogBloc> types_;
  std::shared_ptr<PartnerEmployeeBloc> employee_;
  Subscription followingTypes_;
  Subscription followingEmployee_;
  PartnerEmployeeAccessTypeChoice choice_;
  std::shared_ptr<const PartnerEmployee> shown_;
  bool formStarted_ = false;
  Status status_ = Status::Empty;
  QString errorText_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
