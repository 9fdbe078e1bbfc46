/*
 * Loads the country, region and city lists of one address form and resolves zip codes, in
 * coroutines that report through `out`. `LocationBloc::add` lets `accepts` judge an event against
 * the current state, and what passes goes through one restartable handler to the coroutine for its
 * event. The coroutines check `out.isActive()` after waiting on the repository and before
 * emitting, because a newer event may have replaced them meanwhile. Each region or city list
 * travels with its parent unit, which later tells whether a pick or a zip code needs a new fetch.
 */
#include "domain/location/location_bloc.h"

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "data/repositories/location_repository.h"
#include "domain/location/location_logging.h"

namespace {

using LocationEmit = LocationBloc::Emit;
using LocationRepositoryRef = std::shared_ptr<LocationRepository>;

// Failures reach the log only; what a form shows of them is its own choice.
void reportLocationFailure(std::exception_ptr error, const char* step) {
  qCWarning(lcDomainLocation).noquote() << "LocationBloc" << step << ExceptionUtils::describe(error);
}

// The result points into `units`, so it is good only while that vector is neither moved from nor
// changed. An id the list does not hold gives null.
template <typename Unit>
const Unit* locationUnitById(const std::vector<Unit>& units, qint64 id) {
  for (const Unit& unit : units) {
    if (unit.id == id) return &unit;
  }
  return nullptr;
}

// The lists come from `state`, so an error keeps whatever the form could already show. The
// language is passed apart, since a caller may want one other than the state's.
LocationError locationErrorOf(std::exception_ptr error, const LocationState& state, QString languageCode) {
  return LocationError{std::move(error), std::move(languageCode), state.countries(), state.regions(),
                       state.cities()};
}

// The first load of the form's ids. A country id the list does not hold
// takes the list's first country, and the regions shown are that country's.
QCoro::Task<> locationLoadFirst(LocationRepositoryRef repository, LocationInitial initial,
                                QString languageCode, LocationEmit& out) {
  out(LocationLoading{languageCode, std::nullopt, std::nullopt, std::nullopt});
  // All at once; awaited countries first.
  auto countriesCall = repository->fetchCountries(languageCode);
  // Asked for before it is known whether the country exists, to save a round trip in the usual
  // case. If the country turns out to be missing, this call's result is not used.
  auto regionsCall = repository->fetchRegions(initial.countryId, languageCode);
  std::optional<QCoro::Task<std::vector<CityUnit>>> citiesCall;
  if (initial.regionId) citiesCall.emplace(repository->fetchCities(languageCode, *initial.regionId));
  std::exception_ptr failure;
  try {
    CountryList countries = co_await std::move(countriesCall);
    if (!out.isActive()) co_return;
    // Thrown inside the try block, so an empty list ends in the same error state as a failed
    // fetch. It also guards `countries.front()` below.
    if (countries.empty()) throw std::runtime_error("The back office offers no countries");
    const CountryUnit* requested = locationUnitById(countries, initial.countryId);
    // A copy, because `countries` is moved into the idle state while the region list still needs
    // its parent. With initial country 7 and a list holding 1 and 2, `requested` is null, the
    // parent becomes country 1, and its regions are fetched anew.
    const CountryUnit parent = requested ? *requested : countries.front();
    std::vector<RegionUnit> regions = requested ? co_await std::move(regionsCall)
                                                : co_await repository->fetchRegions(parent.id, languageCode);
    if (!out.isActive()) co_return;
    std::optional<CityList> cities;
    // The region is searched in the regions really shown, which may belong to the fallback
    // country. When it is not among them, `cities` stays empty and the form starts without a
    // chosen region.
    const RegionUnit* region = initial.regionId ? locationUnitById(regions, *initial.regionId) : nullptr;
    if (region) {
      const RegionUnit cityParent = *region;
      // `region` can only be set when `initial.regionId` is, and that same condition filled
      // `citiesCall`, so the dereference holds.
      std::vector<CityUnit> found = co_await std::move(*citiesCall);
      if (!out.isActive()) co_return;
      cities = CityList{std::move(found), cityParent};
    }
    out(LocationIdle{languageCode, std::move(countries), RegionList{std::move(regions), parent},
                     std::move(cities)});
  } catch (...) {
    failure = std::current_exception();
  }
  // A superseded run leaves here without a log entry, even when it failed.
  if (!failure || !out.isActive()) co_return;
  reportLocationFailure(failure, "reload");
  // The current state is still the loading one without lists, so this error has no lists either. A
  // later reload therefore finds no countries and comes back to the first load.
  out(locationErrorOf(failure, out.state(), languageCode));
}

// The lists again in `languageCode`; the parents keep the names they had.
QCoro::Task<> locationReloadLanguage(LocationRepositoryRef repository, LocationInitial initial,
                                     QString languageCode, LocationEmit& out) {
  // A copy, since emitting the loading state below replaces the current one.
  const LocationState before = out.state();
  // Before the first load has given any list, the language changes the
  // first load's language: the form's own region and city stay asked for.
  if (!before.countries())
    co_return co_await locationLoadFirst(std::move(repository), std::move(initial), languageCode, out);
  const std::optional<RegionList> regions = before.regions();
  const std::optional<CityList> cities = before.cities();
  // The old lists stay in the loading state, so they remain readable during the fetch and end up
  // in the error state if it fails. The new language is set at once.
  out(LocationLoading{languageCode, before.countries(), regions, cities});
  auto countriesCall = repository->fetchCountries(languageCode);
  std::optional<QCoro::Task<std::vector<RegionUnit>>> regionsCall;
  // Lists that are missing are not fetched: with regions but no chosen region, two calls run and
  // `newCities` stays empty.
  if (regions) regionsCall.emplace(repository->fetchRegions(regions->parent.id, languageCode));
  std::optional<QCoro::Task<std::vector<CityUnit>>> citiesCall;
  if (cities) citiesCall.emplace(repository->fetchCities(languageCode, cities->parent.id));
  std::exception_ptr failure;
  try {
    CountryList countries = co_await std::move(countriesCall);
    if (!out.isActive()) co_return;
    std::optional<RegionList> newRegions;
    // The calls were started above, so awaiting them one after another still lets them overlap.
    // One failure discards the whole set, so lists of two languages are not mixed in an idle
    // state.
    if (regionsCall) newRegions = RegionList{co_await std::move(*regionsCall), regions->parent};
    if (!out.isActive()) co_return;
    std::optional<CityList> newCities;
    if (citiesCall) newCities = CityList{co_await std::move(*citiesCall), cities->parent};
    if (!out.isActive()) co_return;
    out(LocationIdle{languageCode, std::move(countries), std::move(newRegions), std::move(newCities)});
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || !out.isActive()) co_return;
  reportLocationFailure(failure, "updateLocale");
  out(locationErrorOf(failure, out.state(), languageCode));
}

QCoro::Task<> locationSelectCountry(LocationRepositoryRef repository, CountryUnit country,
                                    LocationEmit& out) {
  // No loading state is emitted here: the old regions and cities stay in place until the new
  // regions arrive.
  const QString languageCode = out.state().languageCode();
  std::exception_ptr failure;
  try {
    std::vector<RegionUnit> regions = co_await repository->fetchRegions(country.id, languageCode);
    if (!out.isActive()) co_return;
    const LocationState& now = out.state();
    // The cities are cleared because they belonged to a region of the former country.
    out(LocationIdle{now.languageCode(), now.countries(), RegionList{std::move(regions), country},
                     std::nullopt});
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || !out.isActive()) co_return;
  reportLocationFailure(failure, "selectCountry");
  // The state stays as it was, unless that is a load this pick superseded:
  // nothing would end it.
  if (out.state().is<LocationLoading>()) out(locationErrorOf(failure, out.state(), languageCode));
}

QCoro::Task<> locationSelectRegion(LocationRepositoryRef repository, RegionUnit region, LocationEmit& out) {
  // The state from before the fetch supplies the countries and regions for both outcomes. If it
  // was a loading state left by a superseded run, the idle or error state emitted here also ends
  // that.
  const LocationState before = out.state();
  std::exception_ptr failure;
  try {
    std::vector<CityUnit> cities = co_await repository->fetchCities(before.languageCode(), region.id);
    if (!out.isActive()) co_return;
    out(LocationIdle{before.languageCode(), before.countries(), before.regions(),
                     CityList{std::move(cities), region}});
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || !out.isActive()) co_return;
  reportLocationFailure(failure, "selectRegion");
  // The former cities keep their former parent in the error state, so picking the same region
  // again is accepted as a retry.
  out(locationErrorOf(failure, before, before.languageCode()));
}

// The fetched list, or after a failure a list of the found unit alone.
template <typename Unit>
QCoro::Task<std::vector<Unit>> locationListOr(QCoro::Task<std::vector<Unit>> call, Unit alone,
                                              const char* step) {
  // The failure is logged and swallowed, so a found zip code still leads to a result when only a
  // list is missing. If the regions fail, the caller gets a list of one region, the one the zip
  // code lies in.
  std::exception_ptr failure;
  try {
    co_return co_await std::move(call);
  } catch (...) {
    failure = std::current_exception();
  }
  reportLocationFailure(failure, step);
  co_return std::vector<Unit>{std::move(alone)};
}

// The zip code is looked up within the country of the current regions.
QCoro::Task<> locationSelectZipCode(LocationRepositoryRef repository, QString zipCode, LocationEmit& out) {
  const LocationState before = out.state();
  const QString languageCode = before.languageCode();
  const std::optional<CountryList> countries = before.countries();
  // Relies on `accepts` having refused the event when the state has no regions; without that check
  // this would dereference an empty optional.
  const RegionList regions = *before.regions();
  const std::optional<CityList> cities = before.cities();
  out(LocationLoading{languageCode, countries, regions, cities});
  std::optional<Location> found;
  std::exception_ptr failure;
  try {
    found = co_await repository->findLocation(regions.parent.id, languageCode, zipCode);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!out.isActive()) co_return;
  if (failure) {
    reportLocationFailure(failure, "selectZipCode");
    out(LocationError{failure, languageCode, countries, regions, cities});
    co_return;
  }
  // An unknown zip code is no failure: the form returns to idle with the lists it had.
  if (!found) {
    out(LocationIdle{languageCode, countries, regions, cities});
    co_return;
  }
  // Lists already held for the found place are reused. If the regions belong to country 1 and the
  // cities to region 9, a zip code in region 12 of country 1 fetches cities only.
  const bool sameCountry = regions.innerUnits && regions.parent.id == found->country.id;
  const bool sameRegion = cities && cities->parent.id == found->region.id;
  // Both at once, awaited regions first.
  std::optional<QCoro::Task<std::vector<RegionUnit>>> regionsCall;
  if (!sameCountry) regionsCall.emplace(repository->fetchRegions(found->country.id, languageCode));
  std::optional<QCoro::Task<std::vector<CityUnit>>> citiesCall;
  if (!sameRegion) citiesCall.emplace(repository->fetchCities(languageCode, found->region.id));
  std::optional<std::vector<RegionUnit>> newRegions = sameCountry ? regions.innerUnits : std::nullopt;
  std::optional<std::vector<CityUnit>> newCities = sameRegion ? cities->innerUnits : std::nullopt;
  if (regionsCall)
    newRegions = co_await locationListOr(std::move(*regionsCall), found->region, "selectZipCode regions");
  // Checked even when nothing was awaited, which is harmless, and needed before the second wait
  // when the regions were fetched.
  if (!out.isActive()) co_return;
  if (citiesCall)
    newCities = co_await locationListOr(std::move(*citiesCall), found->city, "selectZipCode cities");
  if (!out.isActive()) co_return;
  const auto location = std::make_shared<const Location>(*found);
  out(LocationFounded{languageCode, countries, RegionList{std::move(newRegions), found->country},
                      CityList{std::move(newCities), found->region}, location});
}

// Whether a region or a zip code can be handled. `locationSelectZipCode` dereferences the regions
// on the strength of this, so loosening it needs a change there too.
bool locationHasLists(const LocationState& state) {
  return state.is<LocationFounded>() ||
         (!state.is<LocationInitial>() && state.countries() && state.regions());
}

}  // namespace

// `languageCode` is copied into the starting state and only then moved into `initial_`. This order
// is certain because a base is initialised before the members.
LocationBloc::LocationBloc(QString languageCode, qint64 countryId, std::optional<qint64> regionId,
                           std::optional<qint64> cityId, std::shared_ptr<LocationRepository> repository)
    : Bloc(LocationState(LocationInitial{languageCode, countryId, regionId, cityId})),
      initial_{std::move(languageCode), countryId, regionId, cityId},
      repository_(std::move(repository)) {
  on<LocationEvent>(&LocationBloc::handle, restartable());
}

// Judges by the state alone and starts nothing. The handlers rely on these answers as their
// preconditions.
bool LocationBloc::accepts(const LocationState& state, const LocationEvent& event) {
  return std::visit(
      [&state](const auto& e) -> bool {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, LocationEvent::Reload>) {
          return true;
        } else if constexpr (std::is_same_v<T, LocationEvent::UpdateLocale>) {
          // The loading and error states already carry the new language, so repeating it is
          // refused while it loads and also after it failed. A reload is the way to try that
          // language again.
          return e.languageCode != state.languageCode();
        } else if constexpr (std::is_same_v<T, LocationEvent::SelectCountry>) {
          if (state.is<LocationInitial>() || (!state.is<LocationFounded>() && !state.countries()))
            return false;
          const auto regions = state.regions();
          // After a failed pick the regions usually still have their former parent, so the same
          // country can be picked again.
          return !regions || regions->parent != e.country;
        } else if constexpr (std::is_same_v<T, LocationEvent::SelectRegion>) {
          if (!locationHasLists(state)) return false;
          const auto cities = state.cities();
          return !cities || cities->parent != e.region;
        } else {
          return locationHasLists(state);
        }
      },
      event.value());
}

void LocationBloc::add(LocationEvent event) {
  if (!accepts(state(), event)) {
    qCDebug(lcDomainLocation).noquote() << "LocationBloc ignores" << event.toString();
    return;
  }
  Bloc::add(std::move(event));
}

QCoro::Task<> LocationBloc::handle(const LocationEvent& event, LocationEmit& out) {
  // Copied before the first suspension: the handler may outlive the bloc.
  LocationRepositoryRef repository = repository_;
  LocationInitial initial = initial_;
  const LocationEvent::Value& value = event.value();
  if (std::holds_alternative<LocationEvent::Reload>(value)) {
    // Only the untouched starting state goes straight to the first load. In any other state a
    // reload fetches the held lists again in their present language.
    if (out.state().is<LocationInitial>()) {
      co_await locationLoadFirst(repository, initial, out.state().languageCode(), out);
    } else {
      co_await locationReloadLanguage(repository, initial, out.state().languageCode(), out);
    }
  } else if (const auto* locale = std::get_if<LocationEvent::UpdateLocale>(&value)) {
    co_await locationReloadLanguage(repository, initial, locale->languageCode, out);
  } else if (const auto* country = std::get_if<LocationEvent::SelectCountry>(&value)) {
    co_await locationSelectCountry(repository, country->country, out);
  } else if (const auto* region = std::get_if<LocationEvent::SelectRegion>(&value)) {
    co_await locationSelectRegion(repository, region->region, out);
  } else if (const auto* zip = std::get_if<LocationEvent::SelectZipCode>(&value)) {
    co_await locationSelectZipCode(repository, zip->zipCode, out);
  }
}
