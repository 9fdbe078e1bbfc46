#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

#include "core/json/json_fwd.h"

// The back office's geographic reference values: a country with the phone
// mask of its phone inputs, the regions of a country and the cities of a
// region, and what a zip code stands for. The back office sends their ids as
// JSON numbers or as decimal texts; both read alike, and they are written
// back as numbers.

// Reads an id from a JSON number or a decimal text ("12" and 12 give 12);
// throws std::runtime_error for a missing id or one that is no integer.
struct LocationIdConverter {
  static qint64 read(const Json& value);
  static Json write(qint64 id);
};

struct CountryUnit {
  QString name;
  qint64 id = 0;
  QString phoneMask;

  bool operator==(const CountryUnit&) const = default;
  // "CountryUnit(id: 5681, name: United States, phoneMask: +1 ### ### ####)"
  QString toString() const;
  // Keys "id", "name", "phone_mask"; the texts are required.
  static CountryUnit fromJson(const Json& json);
  Json toJson() const;
};

struct RegionUnit {
  QString name;
  qint64 id = 0;

  bool operator==(const RegionUnit&) const = default;
  QString toString() const;
  // Keys "id", "name".
  static RegionUnit fromJson(const Json& json);
  Json toJson() const;
};

struct CityUnit {
  QString name;
  qint64 id = 0;

  bool operator==(const CityUnit&) const = default;
  QString toString() const;
  static CityUnit fromJson(const Json& json);
  Json toJson() const;
};

inline size_t qHash(const CountryUnit& unit, size_t seed = 0) noexcept {
  return size_t(unit.id) ^ ::qHash(unit.name, seed) ^ ::qHash(unit.phoneMask, seed);
}
inline size_t qHash(const RegionUnit& unit, size_t seed = 0) noexcept {
  return size_t(unit.id) ^ ::qHash(unit.name, seed);
}
inline size_t qHash(const CityUnit& unit, size_t seed = 0) noexcept {
  return size_t(unit.id) ^ ::qHash(unit.name, seed);
}

// The country, region, city and time-zone name of a zip code.
struct Location {
  CountryUnit country;
  RegionUnit region;
  CityUnit city;
  QString timezone;

  bool operator==(const Location&) const = default;
  QString toString() const;
  // Keys "country", "region", "city" (objects) and "timezone" (a text), all
  // required; throws std::runtime_error otherwise.
  static Location fromJson(const Json& json);
  Json toJson() const;
};

// The ids of an address as partner and merchant records keep them.
struct Address {
  qint64 countryId = 0;
  qint64 regionId = 0;
  qint64 cityId = 0;

  bool operator==(const Address&) const = default;
  Address copyWith(std::optional<qint64> country = std::nullopt, std::optional<qint64> region = std::nullopt,
                   std::optional<qint64> city = std::nullopt) const {
    return Address{country.value_or(countryId), region.value_or(regionId), city.value_or(cityId)};
  }
  QString toString() const;
};
