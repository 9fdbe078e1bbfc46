/*
 * Gives uniform access to the data held by the different location states, and renders states and
 * events as text. The accessors and `toString` get their lists through `locationListsOf`, which
 * visits the state variant and hands back copies. The text functions share a few helpers, so
 * states, events and unit lists all come out in the same form.
 */
#include "domain/location/location_state.h"

#include <QStringList>

#include "core/errors/exception_utils.h"

namespace {

template <typename Unit>
QString locationListText(const std::vector<Unit>& units) {
  QStringList parts;
  parts.reserve(int(units.size()));
  for (const Unit& unit : units) parts << unit.toString();
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// An absent value prints as "null". Numbers and the country list are handled apart because neither
// has a `toString` of its own; other types must provide one.
template <typename T>
QString locationOptionalText(const std::optional<T>& value) {
  if (!value) return QStringLiteral("null");
  if constexpr (std::is_same_v<T, qint64>) {
    return QString::number(*value);
  } else if constexpr (std::is_same_v<T, CountryList>) {
    return locationListText(*value);
  } else {
    return value->toString();
  }
}

// "name(field: value, ...)" with the fields in their order.
QString locationFamilyText(const QString& name,
                           std::initializer_list<std::pair<const char*, QString>> fields) {
  // A single field "zipCode" with the value 3000 under the name "LocationEvent.selectZipCode"
  // gives "LocationEvent.selectZipCode(zipCode: 3000)". Values are inserted as they are, without
  // quoting.
  QStringList parts;
  for (const auto& [field, value] : fields) parts << QLatin1String(field) + QStringLiteral(": ") + value;
  return name + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

struct LocationListsOf {
  std::optional<CountryList> countries;
  std::optional<RegionList> regions;
  std::optional<CityList> cities;
};

LocationListsOf locationListsOf(const LocationState::Value& value) {
  return std::visit(
      [](const auto& state) -> LocationListsOf {
        using T = std::decay_t<decltype(state)>;
        // The starting state knows only ids, so it yields three empty lists. Each other state must
        // have all three list fields, or the second branch does not compile.
        if constexpr (std::is_same_v<T, LocationInitial>) {
          return {};
        } else {
          return {state.countries, state.regions, state.cities};
        }
      },
      value);
}

}  // namespace

// Defined here rather than in a header, so it exists only for the instantiations below.
template <typename Unit, typename Parent>
QString LocationUnitList<Unit, Parent>::toString() const {
  return locationFamilyText(
      QStringLiteral("LocationUnitList"),
      {{"innerUnits", innerUnits ? locationListText(*innerUnits) : QStringLiteral("null")},
       {"parent", parent.toString()}});
}

// These two make the member available to other source files. A list of another unit type needs its
// own line here, or its `toString` will not link.
template struct LocationUnitList<RegionUnit, CountryUnit>;
template struct LocationUnitList<CityUnit, RegionUnit>;

QString LocationError::message() const {
  // Without an exception the message is empty, so `describe` is never given a null pointer here.
  return error ? ExceptionUtils::describe(error) : QString();
}

QString LocationState::languageCode() const {
  // Works without a case for each state because they all have a `languageCode` field, which a new
  // state must have too.
  return std::visit([](const auto& state) { return state.languageCode; }, value_);
}

// Returns a copy of the whole list, as do the two accessors below. Callers that need it more than
// once should keep it in a local variable, and must not keep pointers into the temporary result.
std::optional<CountryList> LocationState::countries() const {
  return locationListsOf(value_).countries;
}
std::optional<RegionList> LocationState::regions() const {
  return locationListsOf(value_).regions;
}
std::optional<CityList> LocationState::cities() const {
  return locationListsOf(value_).cities;
}

QString LocationState::toString() const {
  // Taken once for all three texts, since each separate accessor would copy every list again.
  const LocationListsOf lists = locationListsOf(value_);
  const QString countries = locationOptionalText(lists.countries);
  const QString regions = locationOptionalText(lists.regions);
  const QString cities = locationOptionalText(lists.cities);
  if (const auto* initial = as<LocationInitial>()) {
    return locationFamilyText(QStringLiteral("LocationState.initial"),
                              {{"languageCode", initial->languageCode},
                               {"countryId", QString::number(initial->countryId)},
                               {"regionId", locationOptionalText(initial->regionId)},
                               {"cityId", locationOptionalText(initial->cityId)}});
  }
  if (const auto* error = as<LocationError>()) {
    return locationFamilyText(QStringLiteral("LocationState.error"), {{"error", error->message()},
                                                                      {"languageCode", error->languageCode},
                                                                      {"countries", countries},
                                                                      {"regions", regions},
                                                                      {"cities", cities}});
  }
  if (const auto* found = as<LocationFounded>()) {
    return locationFamilyText(
        QStringLiteral("LocationState.locationFounded"),
        {{"languageCode", found->languageCode},
         {"countries", countries},
         {"regions", regions},
         {"cities", cities},
         {"location", found->location ? found->location->toString() : QStringLiteral("null")}});
  }
  // Loading and idle have the same fields and differ only in name. Whatever is not handled above
  // and is not loading prints as idle, so a new state needs its own branch before this point.
  const QString name =
      is<LocationLoading>() ? QStringLiteral("LocationState.loading") : QStringLiteral("LocationState.idle");
  return locationFamilyText(
      name,
      {{"languageCode", languageCode()}, {"countries", countries}, {"regions", regions}, {"cities", cities}});
}

QString LocationEvent::toString() const {
  // The last branch takes whatever the earlier ones leave and reads `languageCode`. A new event
  // without that field fails to compile until it gets its own branch.
  return std::visit(
      [](const auto& event) -> QString {
        using T = std::decay_t<decltype(event)>;
        if constexpr (std::is_same_v<T, Reload>) {
          return QStringLiteral("LocationEvent.reload()");
        } else if constexpr (std::is_same_v<T, SelectCountry>) {
          return locationFamilyText(QStringLiteral("LocationEvent.selectCountry"),
                                    {{"country", event.country.toString()}});
        } else if constexpr (std::is_same_v<T, SelectRegion>) {
          return locationFamilyText(QStringLiteral("LocationEvent.selectRegion"),
                                    {{"region", event.region.toString()}});
        } else if constexpr (std::is_same_v<T, SelectZipCode>) {
          return locationFamilyText(QStringLiteral("LocationEvent.selectZipCode"),
                                    {{"zipCode", event.zipCode}});
        } else {
          return locationFamilyText(QStringLiteral("LocationEvent.updateLocale"),
                                    {{"languageCode", event.languageCode}});
        }
      },
      value_);
}
