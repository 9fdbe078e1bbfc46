#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "core/bloc/bloc_base.h"
#include "data/models/location_units.h"
#include "domain/location/location_state.h"
#include "ui_kit/forms/form_field.h"

class FieldInputValidator;
class LocationBloc;

// A text field of a portal form: its key and its check (none for a field
// that is only shown).
FormFieldSpec portalTextSpec(const char* key, std::shared_ptr<const FieldInputValidator> check);

// The address of a portal profile form (a partner's, a merchant account's):
// the country, region and city by id, picked from the names of the form's
// location machine, the time zone from the country's table, and the
// country's currency shown beside them. Picking an entry stores it at once;
// a zip code the machine found replaces the address and the time zone.
// Another region keeps the city id until a city is picked, but the city
// field empties when the new region's list does not hold it, so a save
// cannot pass with it.
class PortalAddressFields : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by a portal form")
  Q_PROPERTY(FormField* country READ country CONSTANT)
  Q_PROPERTY(FormField* region READ region CONSTANT)
  Q_PROPERTY(FormField* city READ city CONSTANT)
  Q_PROPERTY(FormField* timezone READ timezone CONSTANT)
  // The currency of the country, read only.
  Q_PROPERTY(FormField* valute READ valute CONSTANT)
  Q_PROPERTY(QStringList countryNames READ countryNames NOTIFY locationChanged)
  Q_PROPERTY(QStringList regionNames READ regionNames NOTIFY locationChanged)
  Q_PROPERTY(QStringList cityNames READ cityNames NOTIFY locationChanged)
  Q_PROPERTY(bool regionEnabled READ regionEnabled NOTIFY locationChanged)
  Q_PROPERTY(bool cityEnabled READ cityEnabled NOTIFY locationChanged)
  Q_PROPERTY(QStringList timezoneLabels READ timezoneLabels NOTIFY addressChanged)
  Q_PROPERTY(int timezoneIndex READ timezoneIndex NOTIFY addressChanged)

 public:
  // `countryPickable`: the country may be picked and must name an entry;
  // else it is shown only and follows the address.
  PortalAddressFields(bool countryPickable, Address address, std::optional<QString> timezone,
                      std::shared_ptr<LocationBloc> location, QObject* parent = nullptr);
  ~PortalAddressFields() override;

  FormField* country() { return country_; }
  FormField* region() { return region_; }
  FormField* city() { return city_; }
  FormField* timezone() { return timezone_; }
  FormField* valute() { return valute_; }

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

  Q_INVOKABLE QStringList countryOptions(const QString& typed) const;
  Q_INVOKABLE QStringList regionOptions(const QString& typed) const;
  Q_INVOKABLE QStringList cityOptions(const QString& typed) const;
  Q_INVOKABLE void pickCountry(const QString& name);
  Q_INVOKABLE void pickRegion(const QString& name);
  Q_INVOKABLE void pickCity(const QString& name);
  Q_INVOKABLE void pickTimezone(int index);

 signals:
  void locationChanged();
  void addressChanged();
  // The user picked a country other than the one held.
  void countryPicked();

 private:
  void onLocation(const LocationState& state);
  void showAddress(bool listsChanged);

  bool countryPickable_;
  Address address_;
  std::optional<QString> zone_;
  std::shared_ptr<LocationBloc> location_;
  FormField* country_ = nullptr;
  FormField* region_ = nullptr;
  FormField* city_ = nullptr;
  FormField* timezone_ = nullptr;
  FormField* valute_ = nullptr;
  // The lists last shown: a new list (another parent, another language)
  // shows its entry for the held id even when that is none.
  std::optional<CountryList> shownCountries_;
  std::optional<RegionList> shownRegions_;
  std::optional<CityList> shownCities_;
  Subscription subscription_;
};
