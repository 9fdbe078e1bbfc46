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

// The editor of one access type (":accessTypeId"): an empty page until the
// type is read, then the permission form with Save and a menu of Delete and
// Copy; the copy page opens on top of it. One per opened access type.
class PartnerAccessTypeEditorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the access-type section")
  Q_PROPERTY(qint64 accessTypeId READ accessTypeId CONSTANT)
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
  Q_PROPERTY(PartnerAccessTypeFormModel* form READ form NOTIFY formChanged)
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

  qint64 accessTypeId() const { return bloc_->id().value; }
  Status status() const { return status_; }
  QString errorText() const { return errorText_; }
  PartnerAccessTypeFormModel* form() const { return form_; }
  PartnerCreateAccessTypeController* copy() const { return copy_; }
  PartnerAccessTypeBloc& bloc() { return *bloc_; }

  Q_INVOKABLE void save();
  Q_INVOKABLE void askDelete(qreal windowWidth);
  Q_INVOKABLE void openCopy();
  Q_INVOKABLE void closeCopy();
  Q_INVOKABLE void retry();
  // Leaving the page: with changes it asks the editors' leave question and
  // answers true, and leaveAgreed() follows a Discard; false when the page
  // may go at once.
  Q_INVOKABLE bool askLeave();

 Q_SIGNALS:
  void leaveAgreed();
  void statusChanged();
  void formChanged();
  void copyChanged();

 private:
  void follow(const PartnerAccessTypeState& state);

  Services services_;
  std::shared_ptr<PartnerAccessTypeBloc> bloc_;
  Subscription following_;
  Status status_ = Status::Empty;
  QString errorText_;
  QPointer<PartnerAccessTypeFormModel> form_;
  QPointer<PartnerCreateAccessTypeController> copy_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
