#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/location_units.h"

class DioClient;

// The back office's countries, regions, cities and zip codes, named in the
// language given ("en", "es", "kk", "ru", "uz", "zh"). Open calls: the
// setup wizard asks them before any sign-in, so no token goes with them.
class LocationRemoteSource {
 public:
  virtual ~LocationRemoteSource() = default;
  // Each list in the reply's order. A reply that is an object fails with its
  // "message" ("Unexpected error" without one), as does any other reply that
  // is no list; one element that does not read fails the whole list.
  virtual QCoro::Task<std::vector<CountryUnit>> fetchCountries(QString language) = 0;
  virtual QCoro::Task<std::vector<RegionUnit>> fetchRegions(qint64 countryId, QString language) = 0;
  virtual QCoro::Task<std::vector<CityUnit>> getCitiesList(QString language, qint64 regionId) = 0;
  // None when the reply is an empty list: the code is unknown. Any reply but
  // a location or an empty list fails.
  virtual QCoro::Task<std::optional<Location>> findLocation(qint64 countryId, QString language,
                                                            QString zipCode) = 0;
};

class LocationRemoteSourceImpl : public LocationRemoteSource {
 public:
  // `backOffice` answers the shared back-office client at each request: the
  // endpoint is chosen just before it.
  explicit LocationRemoteSourceImpl(std::function<std::shared_ptr<DioClient>()> backOffice)
      : backOffice_(std::move(backOffice)) {}

  QCoro::Task<std::vector<CountryUnit>> fetchCountries(QString language) override;
  QCoro::Task<std::vector<RegionUnit>> fetchRegions(qint64 countryId, QString language) override;
  QCoro::Task<std::vector<CityUnit>> getCitiesList(QString language, qint64 regionId) override;
  QCoro::Task<std::optional<Location>> findLocation(qint64 countryId, QString language,
                                                    QString zipCode) override;

 private:
  std::function<std::shared_ptr<DioClient>()> backOffice_;
};
