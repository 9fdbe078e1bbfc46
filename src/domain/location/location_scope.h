#pragma once

#include <QString>

#include <memory>
#include <optional>

class LocationBloc;
class LocationRepository;
class QObject;

// The owner of one address form's location machine: made with the form's
// ids in the interface language, loaded at once, and told every change of
// the interface language. The ids are read once, when it is made. Closing
// it (or dropping it) closes the machine.
class LocationScope {
 public:
  LocationScope(std::shared_ptr<LocationRepository> repository, qint64 countryId,
                std::optional<qint64> regionId = std::nullopt, std::optional<qint64> cityId = std::nullopt);
  ~LocationScope();
  LocationScope(const LocationScope&) = delete;
  LocationScope& operator=(const LocationScope&) = delete;

  const std::shared_ptr<LocationBloc>& bloc() const { return bloc_; }
  void close();

  // The interface language's code ("en" before any table is loaded).
  static QString interfaceLanguage();

 private:
  std::shared_ptr<LocationBloc> bloc_;
  // Forwards the interface language's changes while the scope lives.
  std::unique_ptr<QObject> listener_;
};
