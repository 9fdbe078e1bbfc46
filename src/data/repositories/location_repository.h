/*
 * Supplies the place lists of an address form and a lookup by zip code, with the implementation
 * passing each call to one shared remote source. The lists narrow step by step: a country ID
 * selects regions, then a region ID selects cities. Nothing is cached, so repeating a call asks
 * the source again.
 */
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/location_units.h"
#include "data/sources/remote/location_remote_source.h"

// Countries, regions, cities and zip codes of address forms. Every call
// fails on any transport or server failure.
class LocationRepository {
 public:
  virtual ~LocationRepository() = default;
  virtual QCoro::Task<std::vector<CountryUnit>> fetchCountries(QString language) = 0;
  virtual QCoro::Task<std::vector<RegionUnit>> fetchRegions(qint64 countryId, QString language) = 0;
  // The language comes first here, while fetchRegions takes the ID first.
  virtual QCoro::Task<std::vector<CityUnit>> fetchCities(QString language, qint64 regionId) = 0;
  // None when the zip code is unknown.
  virtual QCoro::Task<std::optional<Location>> findLocation(qint64 countryId, QString language,
                                                            QString zipCode) = 0;
};

class LocationRepositoryImpl : public LocationRepository {
 public:
  explicit LocationRepositoryImpl(std::shared_ptr<LocationRemoteSource> remote)
      : remote_(std::move(remote)) {}
  QCoro::Task<std::vector<CountryUnit>> fetchCountries(QString language) override {
    return remote_->fetchCountries(std::move(language));
  }
  QCoro::Task<std::vector<RegionUnit>> fetchRegions(qint64 countryId, QString language) override {
    return remote_->fetchRegions(countryId, std::move(language));
  }
  QCoro::Task<std::vector<CityUnit>> fetchCities(QString language, qint64 regionId) override {
    return remote_->getCitiesList(std::move(language), regionId);
  }
  // An empty optional is passed through as an answer, not turned into an error; a failure is not
  // caught here and stays distinct from it.
  QCoro::Task<std::optional<Location>> findLocation(qint64 countryId, QString language,
                                                    QString zipCode) override {
    return remote_->findLocation(countryId, std::move(language), std::move(zipCode));
  }

 private:
  std::shared_ptr<LocationRemoteSource> remote_;
};
