#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/models/location_units.h"

// The children of one unit: the regions of a country or the cities of a
// region. Lists compare element by element, in order.
template <typename Unit, typename Parent>
struct LocationUnitList {
  std::optional<std::vector<Unit>> innerUnits;
  Parent parent;

  bool operator==(const LocationUnitList&) const = default;
  QString toString() const;
};

using RegionList = LocationUnitList<RegionUnit, CountryUnit>;
using CityList = LocationUnitList<CityUnit, RegionUnit>;
using CountryList = std::vector<CountryUnit>;

// What the location machine of an address form holds.
struct LocationInitial {
  QString languageCode;
  qint64 countryId = 0;
  std::optional<qint64> regionId;
  std::optional<qint64> cityId;
  bool operator==(const LocationInitial&) const = default;
};

struct LocationLoading {
  QString languageCode;
  std::optional<CountryList> countries;
  std::optional<RegionList> regions;
  std::optional<CityList> cities;
  bool operator==(const LocationLoading&) const = default;
};

struct LocationIdle {
  QString languageCode;
  std::optional<CountryList> countries;
  std::optional<RegionList> regions;
  std::optional<CityList> cities;
  bool operator==(const LocationIdle&) const = default;
};

// A failed load; the lists of the state before stay, so that the fields stay
// filled. Two errors are equal only for the same failure.
struct LocationError {
  std::exception_ptr error;
  QString languageCode;
  std::optional<CountryList> countries;
  std::optional<RegionList> regions;
  std::optional<CityList> cities;
  bool operator==(const LocationError&) const = default;
  // The failure's text, as a page shows it.
  QString message() const;
};

// A zip code's location, offered once: two such states are equal only for
// the same lookup.
struct LocationFounded {
  QString languageCode;
  std::optional<CountryList> countries;
  RegionList regions;
  CityList cities;
  std::shared_ptr<const Location> location;
  bool operator==(const LocationFounded&) const = default;
};

class LocationState {
 public:
  using Value = std::variant<LocationInitial, LocationLoading, LocationIdle, LocationError, LocationFounded>;

  // Every variant is a state.
  template <typename T>
  requires std::is_constructible_v<Value, T> LocationState(T state)
      : value_(std::move(state)) {}  // NOLINT(google-explicit-constructor)

  const Value& value() const { return value_; }
  template <typename T>
  bool is() const {
    return std::holds_alternative<T>(value_);
  }
  template <typename T>
  const T* as() const {
    return std::get_if<T>(&value_);
  }

  QString languageCode() const;
  // None in the initial state.
  std::optional<CountryList> countries() const;
  std::optional<RegionList> regions() const;
  std::optional<CityList> cities() const;

  bool operator==(const LocationState&) const = default;
  // "LocationState.idle(languageCode: en, countries: [...], regions: ..., cities: null)"
  QString toString() const;

 private:
  Value value_;
};

// What an address form asks of its location machine.
class LocationEvent {
 public:
  struct Reload {
    bool operator==(const Reload&) const = default;
  };
  struct SelectCountry {
    CountryUnit country;
    bool operator==(const SelectCountry&) const = default;
  };
  struct SelectRegion {
    RegionUnit region;
    bool operator==(const SelectRegion&) const = default;
  };
  struct SelectZipCode {
    QString zipCode;
    bool operator==(const SelectZipCode&) const = default;
  };
  struct UpdateLocale {
    QString languageCode;
    bool operator==(const UpdateLocale&) const = default;
  };
  using Value = std::variant<Reload, SelectCountry, SelectRegion, SelectZipCode, UpdateLocale>;

  static LocationEvent reload() { return LocationEvent(Reload{}); }
  static LocationEvent selectCountry(CountryUnit country) {
    return LocationEvent(SelectCountry{std::move(country)});
  }
  static LocationEvent selectRegion(RegionUnit region) {
    return LocationEvent(SelectRegion{std::move(region)});
  }
  static LocationEvent selectZipCode(QString zipCode) {
    return LocationEvent(SelectZipCode{std::move(zipCode)});
  }
  static LocationEvent updateLocale(QString languageCode) {
    return LocationEvent(UpdateLocale{std::move(languageCode)});
  }

  const Value& value() const { return value_; }
  bool operator==(const LocationEvent&) const = default;
  // "LocationEvent.reload()", "LocationEvent.selectZipCode(zipCode: 10001)"
  QString toString() const;

 private:
  explicit LocationEvent(Value value) : value_(std::move(value)) {}
  Value value_;
};
