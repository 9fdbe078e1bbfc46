#include "data/models/location_units.h"

#include <stdexcept>

#include "core/json/json.h"

namespace {

[[noreturn]] void failLocationRead(const QString& message) {
  throw std::runtime_error(message.toStdString());
}

const Json& locationMember(const Json& json, const char* key, const char* record) {
  if (!json.is_object()) failLocationRead(QStringLiteral("%1 is not an object").arg(QLatin1String(record)));
  const auto found = json.find(key);
  if (found == json.end())
    failLocationRead(QStringLiteral("%1 has no \"%2\"").arg(QLatin1String(record), QLatin1String(key)));
  return *found;
}

QString locationText(const Json& json, const char* key, const char* record) {
  const Json& value = locationMember(json, key, record);
  if (!value.is_string()) {
    failLocationRead(
        QStringLiteral("%1: \"%2\" is not a text").arg(QLatin1String(record), QLatin1String(key)));
  }
  return json::qs(value.get<std::string>());
}

}  // namespace

qint64 LocationIdConverter::read(const Json& value) {
  bool ok = false;
  const qint64 id = json::textForm(value).toLongLong(&ok, 10);
  if (!ok) failLocationRead(QStringLiteral("Not an id: %1").arg(json::dump(value)));
  return id;
}

Json LocationIdConverter::write(qint64 id) {
  return Json(id);
}

QString CountryUnit::toString() const {
  return QStringLiteral("CountryUnit(id: %1, name: %2, phoneMask: %3)").arg(id).arg(name, phoneMask);
}

CountryUnit CountryUnit::fromJson(const Json& json) {
  CountryUnit unit;
  unit.id = LocationIdConverter::read(locationMember(json, "id", "CountryUnit"));
  unit.name = locationText(json, "name", "CountryUnit");
  unit.phoneMask = locationText(json, "phone_mask", "CountryUnit");
  return unit;
}

Json CountryUnit::toJson() const {
  Json json = Json::object();
  json["id"] = LocationIdConverter::write(id);
  json["name"] = json::utf8(name);
  json["phone_mask"] = json::utf8(phoneMask);
  return json;
}

QString RegionUnit::toString() const {
  return QStringLiteral("RegionUnit(id: %1, name: %2)").arg(id).arg(name);
}

RegionUnit RegionUnit::fromJson(const Json& json) {
  return RegionUnit{locationText(json, "name", "RegionUnit"),
                    LocationIdConverter::read(locationMember(json, "id", "RegionUnit"))};
}

Json RegionUnit::toJson() const {
  Json json = Json::object();
  json["id"] = LocationIdConverter::write(id);
  json["name"] = json::utf8(name);
  return json;
}

QString CityUnit::toString() const {
  return QStringLiteral("CityUnit(id: %1, name: %2)").arg(id).arg(name);
}

CityUnit CityUnit::fromJson(const Json& json) {
  return CityUnit{locationText(json, "name", "CityUnit"),
                  LocationIdConverter::read(locationMember(json, "id", "CityUnit"))};
}

Json CityUnit::toJson() const {
  Json json = Json::object();
  json["id"] = LocationIdConverter::write(id);
  json["name"] = json::utf8(name);
  return json;
}

QString Location::toString() const {
  return QStringLiteral("Location(country: %1, region: %2, city: %3, timezone: %4)")
      .arg(country.toString(), region.toString(), city.toString(), timezone);
}

Location Location::fromJson(const Json& json) {
  Location location;
  location.country = CountryUnit::fromJson(locationMember(json, "country", "Location"));
  location.region = RegionUnit::fromJson(locationMember(json, "region", "Location"));
  location.city = CityUnit::fromJson(locationMember(json, "city", "Location"));
  location.timezone = locationText(json, "timezone", "Location");
  return location;
}

Json Location::toJson() const {
  Json json = Json::object();
  json["country"] = country.toJson();
  json["region"] = region.toJson();
  json["city"] = city.toJson();
  json["timezone"] = json::utf8(timezone);
  return json;
}

QString Address::toString() const {
  return QStringLiteral("Address(countryId: %1, regionId: %2, cityId: %3)")
      .arg(countryId)
      .arg(regionId)
      .arg(cityId);
}
