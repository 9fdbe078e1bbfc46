#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "display/partner_portal/portal_address_fields.h"
#include "domain/partner_portal/merchant_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class LocationRepository;
class LocationScope;

// The editor of one merchant account below its partner's catalogue: the
// full name, the region, the city, the time zone and the notes to change,
// the login, phone, e-mail, country and currency shown; Save, and Delete
// after the same question as the catalogue's. The country stays the
// account's. A save or delete that fails keeps the form and tells why; one
// that succeeds closes the page and reloads the catalogue.
class EditMerchantController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the partner portal's page")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
  // A save or delete waits for the back office's answer: Cancel stops waiting.
  Q_PROPERTY(bool waiting READ waiting NOTIFY stateChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
  Q_PROPERTY(QString username READ username NOTIFY stateChanged)
  Q_PROPERTY(QString phone READ phone NOTIFY stateChanged)
  Q_PROPERTY(QString email READ email NOTIFY stateChanged)
  Q_PROPERTY(QString fio READ fio NOTIFY formChanged)
  Q_PROPERTY(QString details READ details NOTIFY formChanged)
  Q_PROPERTY(QString fioError READ fioError NOTIFY formChanged)
  Q_PROPERTY(QString detailsError READ detailsError NOTIFY formChanged)
  // The address and time zone, once the profile is there.
  Q_PROPERTY(PortalAddressFields* addressFields READ addressFields NOTIFY formChanged)

 public:
  enum class Status { Loading, Form, Failed, Deleted };
  Q_ENUM(Status)
  // The fields in the order they stand, for scrollTo.
  enum Field {
    fioField,
    loginField,
    phoneField,
    emailField,
    countryField,
    currencyField,
    regionField,
    cityField,
    timezoneField,
    notesField
  };
  Q_ENUM(Field)

  static constexpr int kFullNameMax = 100;
  static constexpr int kNotesMax = 1000;

  struct Services {
    std::shared_ptr<MerchantBloc> bloc;
    // The lists of the region and city fields.
    std::shared_ptr<LocationRepository> locations;
    std::function<QCoro::Task<bool>(QString message, qreal windowWidth)> confirm;
    // Where the question before changes are dropped is asked; none leaves
    // at once.
    KitDialogHostLookup dialogs;
    std::function<void()> close;
    std::function<void()> reloadCatalogue;
    std::function<void(const QString&)> snack;
  };

  explicit EditMerchantController(Services services, QObject* parent = nullptr);
  ~EditMerchantController() override;

  Status status() const;
  bool busy() const { return state().kind == MerchantState::Kind::loading; }
  bool waiting() const { return busy() && state().info && !stopped_; }
  QString errorText() const { return state().errorText; }
  QString username() const { return state().info ? state().info->username : QString(); }
  QString phone() const { return state().info ? state().info->phone : QString(); }
  QString email() const { return state().info ? state().info->email : QString(); }
  QString fio() const { return form_ ? form_->fio : QString(); }
  QString details() const { return form_ ? form_->details : QString(); }
  QString fioError() const { return fioError_; }
  QString detailsError() const { return detailsError_; }
  PortalAddressFields* addressFields() { return address_.get(); }
  // What Save sends: the typed texts and the picked address and time zone.
  std::optional<UpdateMerchantFormData> formData() const;

  Q_INVOKABLE void setFio(const QString& text);
  Q_INVOKABLE void setDetails(const QString& text);
  // Sends nothing while a field fails its rules.
  Q_INVOKABLE void save();
  Q_INVOKABLE void remove(qreal windowWidth);
  // Ends the wait of a save or delete for the back office's answer: the
  // form is given back as typed and the page says that the call still
  // waits. Its late answer is told: a refusal in the back office's words, a
  // stored save as stored (the page stays, with nothing more to save).
  Q_INVOKABLE void stopWaiting();
  // Leaves the page, asking first when something typed or picked would be
  // lost.
  Q_INVOKABLE void close();
  // Something typed or picked differs from the profile as it was opened.
  bool changed() const;

 Q_SIGNALS:
  void stateChanged();
  void formChanged();
  void scrollTo(int field);

 private:
  const MerchantState& state() const { return services_.bloc->state(); }
  void onState(const MerchantState& state);
  bool validate();

  Services services_;
  Subscription following_;
  // Made from the first profile shown and kept while the page lives.
  std::optional<UpdateMerchantFormData> form_;
  // What the form said when it was made, to tell a change from it.
  std::optional<UpdateMerchantFormData> opened_;
  std::unique_ptr<LocationScope> location_;
  std::unique_ptr<PortalAddressFields> address_;
  QString fioError_;
  QString detailsError_;
  bool closing_ = false;
  // The operator stopped waiting for the call in flight.
  bool stopped_ = false;
  // A save that stopped waiting was stored after all.
  bool answeredLate_ = false;
  // What the last save sent.
  std::optional<UpdateMerchantFormData> sent_;
};
