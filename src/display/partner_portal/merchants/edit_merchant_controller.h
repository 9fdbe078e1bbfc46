#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "display/partner_portal/portal_address_fields.h"
#include "domain/partner_portal/merchant_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_machine.h"

class LocationRepository;
class LocationScope;

// The editor of one merchant account below its partner's catalogue: the
// full name, the region, the city, the time zone and the notes to change,
// the login, phone, e-mail, country and currency shown; Save, and Delete
// after the same question as the catalogue's. The country stays the
// account's. The texts are the editor's form over the account's row; the
// address and time zone lie beside it. The save and the delete go through
// the account's machine; a refusal is told in passing and on the form,
// which keeps what was typed; a save or delete stored closes the page and
// reloads the catalogue.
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
  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)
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

  // The field table: "fio" and "account_info" to change, "username",
  // "phone" and "email" shown.
  static std::vector<FormFieldSpec> fields();

  Status status() const;
  // The account's machine works, or a write of the page waits for it.
  bool busy() const { return state().kind == MerchantState::Kind::loading || editor_->form()->saving(); }
  bool waiting() const { return editor_->form()->saving() && !stopped_; }
  QString errorText() const { return state().errorText; }
  QString username() const { return state().info ? state().info->username : QString(); }
  FormEditor* editor() const { return editor_.get(); }
  PortalAddressFields* addressFields() { return address_.get(); }
  QString fio() const { return text("fio"); }
  QString details() const { return text("account_info"); }
  QString fioError() const;
  QString detailsError() const;
  // What Save sends of `row`: its texts and the picked address and time zone.
  std::optional<UpdateMerchantFormData> formData(const Json& row) const;

  void setFio(const QString& text);
  void setDetails(const QString& text);
  // Checks every field, scrolls to the first that fails, and saves through
  // the editor.
  Q_INVOKABLE void save();
  Q_INVOKABLE void remove(qreal windowWidth);
  // Ends the wait of a save or delete for the back office's answer: the
  // form is given back as typed and the page says that the call still
  // waits. Its late answer is told: a refusal in the back office's words, a
  // stored save as stored (the page stays, with nothing more to save).
  Q_INVOKABLE void stopWaiting();
  // The editor's way back: it asks first when something typed or picked
  // would be lost.
  void close() { editor_->cancel(); }
  bool changed() const { return editor_->hasChanges(); }

 Q_SIGNALS:
  void stateChanged();
  void formChanged();
  void scrollTo(int field);

 private:
  const MerchantState& state() const { return services_.bloc->state(); }
  void onState(const MerchantState& state);
  void startForm(const MerchantInfo& info);
  QString text(const char* key) const;
  // Shows every field's message; the first failing field, if any.
  std::optional<Field> firstFailing();
  bool addressPasses() const;
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> removeAccount();
  void tellLate(const QString& said, bool stored);

  Services services_;
  Subscription following_;
  std::unique_ptr<LocationScope> location_;
  std::unique_ptr<PortalAddressFields> address_;
  // The address and time zone as opened, or as last stored.
  std::optional<std::pair<Address, std::optional<QString>>> openedPlace_;
  // The operator stopped waiting for the call in flight.
  bool stopped_ = false;
  bool wasSaving_ = false;
  // What the last save sent: the row and its address.
  std::optional<Json> sentRow_;
  std::optional<std::pair<Address, std::optional<QString>>> sentPlace_;
  std::unique_ptr<FormMachine<MerchantBloc>> machine_;
  std::unique_ptr<FormEditor> editor_;
};
