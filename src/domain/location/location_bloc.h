#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "domain/location/location_state.h"

class LocationRepository;

// The countries, the regions of the chosen country and the cities of the
// chosen region of one address form, in the interface language, and the
// location of a zip code. Every event shares one handler: a newer event that
// the state takes supersedes the running one, whose results are dropped. An
// event the state does not take is dropped on arrival and never stops the
// running handler.
class LocationBloc : public Bloc<std::variant<LocationEvent>, LocationState> {
 public:
  LocationBloc(QString languageCode, qint64 countryId, std::optional<qint64> regionId,
               std::optional<qint64> cityId, std::shared_ptr<LocationRepository> repository);

  void add(LocationEvent event);
  // Whether `state` takes `event`; one it does not take changes nothing.
  static bool accepts(const LocationState& state, const LocationEvent& event);

  QString name() const override { return QStringLiteral("LocationBloc"); }

 private:
  QCoro::Task<> handle(const LocationEvent& event, Emit& out);

  LocationInitial initial_;
  std::shared_ptr<LocationRepository> repository_;
};
