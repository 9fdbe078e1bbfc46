#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data/repositories/partner_access_types_repository.h"
#include "display/partner_portal/access_types/access_type_form_model.h"
#include "display/partner_portal/access_types/create_access_type_controller.h"
#include "domain/partner_portal/partner_access_type_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_machine.h"

// The editor of one access type (":accessTypeId"): an empty page until the
// type is read, then the permission form with Save and a menu of Delete and
// Copy; the copy page opens on top of it. The name is the editor's form
// over the type's row; the rights' tree lies beside it. The save and the
// delete go through the type's machine; a blank name is refused under it,
// a refused save or delete on the form's banner; the close asks the one
// leave question. One per opened access type.
class PartnerAccessTypeEditorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the access-type section")
  Q_PROPERTY(qint64 accessTypeId READ accessTypeId CONSTANT)
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)
  // The rights as edited, once the type is read.
  Q_PROPERTY(PartnerAccessTypeFormModel* rights READ rights NOTIFY formChanged)
  Q_PROPERTY(PartnerCreateAccessTypeController* copy READ copy NOTIFY copyChanged)

 public:
  // Busy covers the form with a veil; Failed is the error layout of a
  // failed opening.
  enum class Status { Empty, Form, Busy, Failed };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<PartnerAccessTypesRepository> repository;
    std::function<void(QString)> showSnack;
    // The portal's question before a deletion; only true deletes.
    std::function<QCoro::Task<bool>(QString message, qreal windowWidth)> confirmDelete;
    // Saved or deleted: the section closes the editor and reloads its list.
    std::function<void()> finished;
    // A copy was created from this editor's page.
    std::function<void()> copied;
    // Where the question before dropping changes is asked.
    KitDialogHostLookup dialogs;
  };

  PartnerAccessTypeEditorController(PartnerAccessTypeId id, Services services, QObject* parent = nullptr);
  ~PartnerAccessTypeEditorController() override;

  // The field table: the type's "name", a title.
  static std::vector<FormFieldSpec> fields();

  qint64 accessTypeId() const { return bloc_->id().value; }
  Status status() const { return status_; }
  QString errorText() const { return errorText_; }
  FormEditor* editor() const { return editor_.get(); }
  PartnerAccessTypeFormModel* rights() const { return rights_; }
  PartnerCreateAccessTypeController* copy() const { return copy_; }
  PartnerAccessTypeBloc& bloc() { return *bloc_; }
  QString name() const;
  void setName(const QString& name);

  Q_INVOKABLE void askDelete(qreal windowWidth);
  Q_INVOKABLE void openCopy();
  Q_INVOKABLE void closeCopy();
  Q_INVOKABLE void retry();

 Q_SIGNALS:
  // The editor closed with nothing stored: the page goes back.
  void left();
  void statusChanged();
  void formChanged();
  void copyChanged();

 private:
  void follow(const PartnerAccessTypeState& state);
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> removeType();

  Services services_;
  std::shared_ptr<PartnerAccessTypeBloc> bloc_;
  Subscription following_;
  Status status_ = Status::Empty;
  QString errorText_;
  QPointer<PartnerAccessTypeFormModel> rights_;
  QPointer<PartnerCreateAccessTypeController> copy_;
  // A write was stored: the editor's close finishes the page.
  bool written_ = false;
  std::unique_ptr<FormMachine<PartnerAccessTypeBloc>> machine_;
  std::unique_ptr<FormEditor> editor_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
