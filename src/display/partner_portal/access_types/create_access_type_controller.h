#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/bloc_base.h"
#include "display/partner_portal/access_types/access_type_form_model.h"
#include "domain/partner_portal/partner_create_access_type_bloc.h"

// The page that creates an access type ("create" of the section) or a copy
// ("copy" of an opened one): it prepares the starting point, shows the
// permission form and creates the type on Save. Made by the section with
// the machine it shows, owned by it while the page is open.
class PartnerCreateAccessTypeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the access-type section")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
  Q_PROPERTY(PartnerAccessTypeFormModel* form READ form NOTIFY formChanged)

 public:
  // Empty before the machine starts; Saving shows the form under a veil;
  // Failed is the error layout of a failed preparation.
  enum class Status { Empty, Preparing, Form, Saving, Failed };
  Q_ENUM(Status)

  struct Services {
    std::function<void(QString)> showSnack;
    // The page has created the type and closes.
    std::function<void()> created;
    // The page has closed, saved or not.
    std::function<void()> closed;
  };

  PartnerCreateAccessTypeController(std::shared_ptr<PartnerCreateAccessTypeBloc> bloc, Services services,
                                    QObject* parent = nullptr);
  ~PartnerCreateAccessTypeController() override;

  Status status() const { return status_; }
  QString errorText() const { return errorText_; }
  PartnerAccessTypeFormModel* form() const { return form_; }

  Q_INVOKABLE void save();
  Q_INVOKABLE void retry();

 Q_SIGNALS:
  void statusChanged();
  void formChanged();

 private:
  void follow(const PartnerCreateAccessTypeState& state);

  std::shared_ptr<PartnerCreateAccessTypeBloc> bloc_;
  Services services_;
  Subscription following_;
  Status status_ = Status::Empty;
  QString errorText_;
  QPointer<PartnerAccessTypeFormModel> form_;
};
