#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <memory>

#include "core/formats/mask_input_formatter.h"
#include "display/partner_portal/employees/employee_access_type_choice.h"
#include "domain/partner_portal/partner_access_types_catalog_bloc.h"
#include "domain/partner_portal/partner_employee_blocs.h"
#include "ui_kit/forms/form_field.h"

class PartnerAccessTypesRepository;
class PartnerEmployeesRepository;

// The invitation ("invite"): the phone (masked "+1 ### ### ####") and the
// e-mail of the person, and one of the partner's access types, read afresh
// each time the page opens. Save checks every field and sends nothing while
// one fails or while there is no access type to give.
class InvitePartnerEmployeeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the employees section")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(FormField* phone READ phone CONSTANT)
  Q_PROPERTY(FormField* email READ email CONSTANT)
  Q_PROPERTY(PartnerEmployeeAccessTypeChoice* accessType READ accessType CONSTANT)

 public:
  // Empty until the access types are asked; Failed: they could not be read.
  enum class Status { Empty, Loading, Failed, Form };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<PartnerEmployeesRepository> employees;
    std::shared_ptr<PartnerAccessTypesRepository> accessTypes;
    std::function<void(QString)> showSnack;
    // Invited: the section closes the page and reloads its list.
    std::function<void()> invited;
  };

  explicit InvitePartnerEmployeeController(Services services, QObject* parent = nullptr);
  ~InvitePartnerEmployeeController() override;

  static const QString& phoneMask();

  Status status() const { return status_; }
  QString errorText() const { return errorText_; }
  bool busy() const { return busy_; }
  FormField* phone() { return phone_; }
  FormField* email() { return email_; }
  PartnerEmployeeAccessTypeChoice* accessType() { return &choice_; }
  InvitePartnerEmployeeBloc& invitation() { return *invite_; }

  Q_INVOKABLE void save();
  Q_INVOKABLE void retry();

 Q_SIGNALS:
  void statusChanged();
  void busyChanged();
  // The first field that failed a save ("phone", "email", "accessType").
  void invalidField(QString key);

 private:
  void followTypes(const PartnerAccessTypesCatalogState& state);
  void followInvite(const InvitePartnerEmployeeState& state);

  Services services_;
  std::shared_ptr<MaskInputFormatter> mask_;
  FormField* phone_ = nullptr;
  FormField* email_ = nullptr;
  PartnerEmployeeAccessTypeChoice choice_;
  std::shared_ptr<PartnerAccessTypesCatalogBloc> types_;
  std::shared_ptr<InvitePartnerEmployeeBloc> invite_;
  Subscription followingTypes_;
  Subscription followingInvite_;
  Status status_ = Status::Empty;
  QString errorText_;
  bool busy_ = false;
};
