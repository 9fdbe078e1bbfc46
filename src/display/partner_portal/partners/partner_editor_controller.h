#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "domain/partner_portal/partner_profile_bloc.h"
#include "display/partner_portal/partners/partner_form.h"

class LocationRepository;
class LocationScope;

// The partner editor: the signed-in partner's own profile ("profile") or a
// sub-partner's ("edit"). Phone, e-mail, login, country and currency are
// shown read only; an empty password keeps the old one. A partner that owns
// merchant accounts or sub-partners is not deleted: the page says why. A
// failed save or delete stays on the page and shows its text.
class PartnerEditorController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the partner portal's page")
  Q_PROPERTY(PageStatus status READ status NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(PartnerForm* form READ form NOTIFY changed)
  Q_PROPERTY(QString deleteTooltip READ deleteTooltip NOTIFY changed)
  Q_PROPERTY(bool ownProfile READ ownProfile CONSTANT)

 public:
  enum class PageStatus { Loading, Failed, Deleted, Editing };
  Q_ENUM(PageStatus)

  struct Services {
    std::shared_ptr<PartnerRepository> partners;
    std::shared_ptr<LocationRepository> locations;
    std::function<void(const QString&)> snack;
    // The not-allowed message in a dialog with its Cancel button.
    std::function<void(const QString&)> message;
    // The question before deleting: true only for a yes.
    std::function<QCoro::Task<bool>(const QString& text, qreal windowWidth)> confirm;
    std::function<void()> close;
    // A success in the root view's snack bar (the own profile stays open).
    std::function<void(const QString&)> notice;
    // The catalogue loads again after a delete.
    std::function<void()> reloadCatalogue;
  };

  PartnerEditorController(Services services, std::optional<PartnerId> partnerId, QObject* parent = nullptr);
  ~PartnerEditorController() override;

  PageStatus status() const;
  QString errorText() const;
  bool loading() const;
  PartnerForm* form() { return form_.get(); }
  QString deleteTooltip() const;
  bool ownProfile() const { return !bloc_->partnerId(); }
  const PartnerBloc& bloc() const { return *bloc_; }
  // The edit Save sends: the profile's currency id, no password for an empty field.
  UpdatePartnerInfoFormData formData() const;

  // "Cannot delete <name> because there is/are ...": the verb goes with the
  // first part that is there.
  static QString notAllowedMessage(const QString& name, int subPartners, int accounts);
  static QString confirmationMessage(const QString& name);

  Q_INVOKABLE void save();
  // The delete entry, on a window `windowWidth` wide.
  Q_INVOKABLE void remove(qreal windowWidth);
  Q_INVOKABLE void retry();
  Q_INVOKABLE void close();
  // The delete entry, for whoever waits for its end (tests).
  QCoro::Task<> removeNow(qreal windowWidth = 0);

 signals:
  void changed();

 private:
  void onState(const PartnerState& state);

  Services services_;
  std::shared_ptr<PartnerBloc> bloc_;
  std::unique_ptr<LocationScope> location_;
  std::unique_ptr<PartnerForm> form_;
  Subscription subscription_;
};
