#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "core/bloc/bloc_base.h"
#include "data/models/location_units.h"
#include "ui_kit/forms/form_field.h"

class LocationBloc;
class LocationState;

// The fields that the create-partner page and the partner editor share, in
// the order they stand: the texts, the location of the address (country,
// region and city by id, picked from the form's location machine), the time
// zone, the currency of the country and the notes. Leaving a non-empty zip
// code looks it up; a found location replaces the address and the time zone.
class PartnerForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by a partner page")
  Q_PROPERTY(FormField* fio READ fio CONSTANT)
  Q_PROPERTY(FormField* dba READ dba CONSTANT)
  Q_PROPERTY(FormField* phone READ phone CONSTANT)
  Q_PROPERTY(FormField* email READ email CONSTANT)
  Q_PROPERTY(FormField* login READ login CONSTANT)
  Q_PROPERTY(FormField* password READ password CONSTANT)
  Q_PROPERTY(FormField* country READ country CONSTANT)
  Q_PROPERTY(FormField* zipCode READ zipCode CONSTANT)
  Q_PROPERTY(FormField* region READ region CONSTANT)
  Q_PROPERTY(FormField* city READ city CONSTANT)
  // The currency of the country, shown read only.
  Q_PROPERTY(FormField* valute READ valute CONSTANT)
  Q_PROPERTY(FormField* timezone READ timezone CONSTANT)
  Q_PROPERTY(FormField* note READ note CONSTANT)
  Q_PROPERTY(QString currency READ currencySymbol NOTIFY addressChanged)
  Q_PROPERTY(QStringList countryNames READ countryNames NOTIFY locationChanged)
  Q_PROPERTY(QStringList regionNames READ regionNames NOTIFY locationChanged)
  Q_PROPERTY(QStringList cityNames READ cityNames NOTIFY locationChanged)
  Q_PROPERTY(bool regionEnabled READ regionEnabled NOTIFY locationChanged)
  Q_PROPERTY(bool cityEnabled READ cityEnabled NOTIFY locationChanged)
  Q_PROPERTY(QStringList timezoneLabels READ timezoneLabels NOTIFY addressChanged)
  Q_PROPERTY(int timezoneIndex READ timezoneIndex NOTIFY addressChanged)

 public:
  // The fields in the order they stand, for scrollTo.
  enum Field { fioField, dbaField, phoneField, emailField, loginField, passwordField, countryField, zipField,
               regionField, cityField, currencyField, timezoneField, noteField };
  Q_ENUM(Field)
  static constexpr int kMinPasswordLength = 8;
  static constexpr int kMaxPasswordLength = 64;

  // `editing`: the editor's rules (phone, e-mail, login and country read
  // only, a password that may stay empty); else the create page's.
  PartnerForm(bool editing, Address address, std::optional<QString> timezone,
              std::shared_ptr<LocationBloc> location, QObject* parent = nullptr);
  ~PartnerForm() override;

  FormField* fio() { return fields_[fioField]; }
  FormField* dba() { return fields_[dbaField]; }
  FormField* phone() { return fields_[phoneField]; }
  FormField* email() { return fields_[emailField]; }
  FormField* login() { return fields_[loginField]; }
  FormField* password() { return fields_[passwordField]; }
  FormField* country() { return fields_[countryField]; }
  FormField* zipCode() { return fields_[zipField]; }
  FormField* region() { return fields_[regionField]; }
  FormField* city() { return fields_[cityField]; }
  FormField* valute() { return fields_[currencyField]; }
  FormField* timezone() { return fields_[timezoneField]; }
  FormField* note() { return fields_[noteField]; }

  const Address& address() const { return address_; }
  const std::optional<QString>& timezoneName() const { return zone_; }
  QString currencySymbol() const;
  QStringList countryNames() const;
  QStringList regionNames() const;
  QStringList cityNames() const;
  bool regionEnabled() const;
  bool cityEnabled() const;
  QStringList timezoneLabels() const;
  int timezoneIndex() const;
  // The phone mask in force; empty until a country is known.
  QString phoneMask() const { return mask_; }

  Q_INVOKABLE QStringList countryOptions(const QString& typed) const;
  Q_INVOKABLE QStringList regionOptions(const QString& typed) const;
  Q_INVOKABLE QStringList cityOptions(const QString& typed) const;
  Q_INVOKABLE void pickCountry(const QString& name);
  Q_INVOKABLE void pickRegion(const QString& name);
  Q_INVOKABLE void pickCity(const QString& name);
  Q_INVOKABLE void pickTimezone(int index);
  // The zip-code input lost the focus.
  Q_INVOKABLE void leaveZipCode();

  // Checks every field and shows their messages; the first failing one is
  // scrolled to. True when all pass.
  bool validate();

 signals:
  void locationChanged();
  void addressChanged();
  void scrollTo(int field);

 private:
  void onLocation(const LocationState& state);
  void showAddress();
  void useCountryMask(const LocationState& state);

  bool editing_;
  Address address_;
  std::optional<QString> zone_;
  QString mask_;
  std::shared_ptr<LocationBloc> location_;
  std::vector<FormField*> fields_;
  Subscription locationSubscription_;
};
