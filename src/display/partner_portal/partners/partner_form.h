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
#include "display/partner_portal/portal_address_fields.h"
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
  Q_PROPERTY(FormField* zipCode READ zipCode CONSTANT)
  Q_PROPERTY(FormField* note READ note CONSTANT)
  // The country, region, city, currency and time zone.
  Q_PROPERTY(PortalAddressFields* addressFields READ addressFields CONSTANT)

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

  PortalAddressFields* addressFields() { return address_; }
  const Address& address() const { return address_->address(); }
  const std::optional<QString>& timezoneName() const { return address_->timezoneName(); }
  QString currencySymbol() const { return address_->currencySymbol(); }
  QStringList countryNames() const { return address_->countryNames(); }
  QStringList regionNames() const { return address_->regionNames(); }
  QStringList cityNames() const { return address_->cityNames(); }
  void pickCountry(const QString& name) { address_->pickCountry(name); }
  void pickRegion(const QString& name) { address_->pickRegion(name); }
  void pickCity(const QString& name) { address_->pickCity(name); }
  void pickTimezone(int index) { address_->pickTimezone(index); }
  // The phone mask in force; empty until a country is known.
  QString phoneMask() const { return mask_; }

  // The zip-code input lost the focus.
  Q_INVOKABLE void leaveZipCode();

  // Checks every field and shows their messages; the first failing one is
  // scrolled to. True when all pass.
  bool validate();

 signals:
  void scrollTo(int field);

 private:
  void useCountryMask(const LocationState& state);

  bool editing_;
  PortalAddressFields* address_;
  QString mask_;
  std::shared_ptr<LocationBloc> location_;
  std::vector<FormField*> fields_;
  Subscription locationSubscription_;
};
