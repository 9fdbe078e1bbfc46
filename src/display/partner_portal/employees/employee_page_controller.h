#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "display/partner_portal/employees/employee_access_type_choice.h"
#include "domain/partner_portal/partner_access_types_catalog_bloc.h"
#include "domain/partner_portal/partner_employee_blocs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_machine.h"

class PartnerAccessTypesRepository;
class PartnerEmployeesRepository;

// One employee (":employeeId"): the phone and e-mail as the back office
// keeps them, the access type to give them, Save, and Delete (the
// revocation, asked first). An empty page until both the employee and the
// partner's access types are read. The form's row is the employee's: its
// "role_id" follows the access type chosen, and the save and the
// revocation go through the employee's machine; a refused change shows on
// the access type. One per opened employee.
class PartnerEmployeePageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the employees section")
  Q_PROPERTY(qint64 employeeId READ employeeId CONSTANT)
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY statusChanged)
  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)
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
    // Where the editor asks before a change is dropped.
    KitDialogHostLookup dialogs;
  };

  PartnerEmployeePageController(qint64 id, Services services, QObject* parent = nullptr);
  ~PartnerEmployeePageController() override;

  qint64 employeeId() const { return employee_->id(); }
  Status status() const { return status_; }
  QString errorText() const { return errorText_; }
  bool busy() const { return busy_; }
  FormEditor* editor() const { return editor_.get(); }
  PartnerEmployeeAccessTypeChoice* accessType() { return &choice_; }
  PartnerEmployeeBloc& employeeMachine() { return *employee_; }

  // The phone and e-mail as they are shown, and the access type given, by
  // its id ("role_id").
  static std::vector<FormFieldSpec> fields();

  // The portal's question first; only a yes revokes, through the editor.
  Q_INVOKABLE void askDelete(qreal windowWidth);
  Q_INVOKABLE void retry();

 Q_SIGNALS:
  // The editor closed with nothing stored: the page goes back.
  void left();
  void statusChanged();

 private:
  void followTypes(const PartnerAccessTypesCatalogState& state);
  void followEmployee(const PartnerEmployeeState& state);
  void settle();
  void startForm(const PartnerEmployee& employee);
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> revoke();

  Services services_;
  std::shared_ptr<PartnerAccessTypesCatalogBloc> types_;
  std::shared_ptr<PartnerEmployeeBloc> employee_;
  Subscription followingTypes_;
  Subscription followingEmployee_;
  PartnerEmployeeAccessTypeChoice choice_;
  std::shared_ptr<const PartnerEmployee> shown_;
  bool formStarted_ = false;
  // A write was stored: the editor's close finishes the page.
  bool written_ = false;
  std::unique_ptr<FormMachine<PartnerEmployeeBloc>> machine_;
  std::unique_ptr<FormEditor> editor_;
  Status status_ = Status::Empty;
  QString errorText_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
