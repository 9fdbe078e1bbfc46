#include "support/back_office_account.h"
#include "support/simulated_back_office.h"

// The geographic lists of the address forms: a few countries (the United
// States, 5681, with its phone mask), their regions and cities, and zip
// codes, named in English, Spanish or Russian (English for the other
// languages). Ids come as the real back office sends them: the United
// States' own id and its regions' ids as texts, the others as numbers.

namespace {

struct SimPlace {
  const char* id;  // written as a number unless quoted in the reply (see placeId)
  const char* parent;
  const char* en;
  const char* es;
  const char* ru;
};

const SimPlace kSimCountries[] = {
    {"5681", "", "United States", "Estados Unidos", "США"},
    {"398", "", "Kazakhstan", "Kazajistán", "Казахстан"},
    {"860", "", "Uzbekistan", "Uzbekistán", "Узбекистан"},
};

const SimPlace kSimRegions[] = {
    {"1", "5681", "New York", "Nueva York", "Нью-Йорк"},
    {"2", "5681", "California", "California", "Калифорния"},
    {"3", "5681", "Hawaii", "Hawái", "Гавайи"},
    {"20", "398", "Almaty Region", "Región de Almaty", "Алматинская область"},
    {"21", "398", "Astana", "Astaná", "Астана"},
    {"30", "860", "Tashkent", "Taskent", "Ташкент"},
};

const SimPlace kSimCities[] = {
    {"100", "1", "New York City", "Nueva York", "Нью-Йорк"},
    {"101", "1", "Buffalo", "Búfalo", "Буффало"},
    {"200", "2", "Los Angeles", "Los Ángeles", "Лос-Анджелес"},
    {"201", "2", "San Francisco", "San Francisco", "Сан-Франциско"},
    {"300", "3", "Honolulu", "Honolulu", "Гонолулу"},
    {"2000", "20", "Almaty", "Almatý", "Алматы"},
    {"2100", "21", "Astana", "Astaná", "Астана"},
    {"3000", "30", "Tashkent", "Taskent", "Ташкент"},
};

struct SimZipCode {
  const char* code;
  const char* city;
  const char* timezone;
};

const SimZipCode kSimZipCodes[] = {
    {"10001", "100", "America/New_York"}, {"94103", "201", "America/Los_Angeles"},
    {"96813", "300", "Pacific/Honolulu"}, {"050000", "2000", "Asia/Almaty"},
    {"100000", "3000", "Asia/Tashkent"},
};

const char* simPhoneMask(const QString& countryId) {
  if (countryId == QLatin1String("5681")) return "+1 ### ### ####";
  if (countryId == QLatin1String("398")) return "+7 ### ### ## ##";
  return "+998 ## ### ## ##";
}

QString simText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_number_integer()) return QString::number(value.get<qint64>());
  return QString();
}

Json simPlaceId(const SimPlace& place, bool text) {
  if (text) return place.id;
  return QString::fromLatin1(place.id).toLongLong();
}

// The United States and its regions answer their ids as texts.
bool simIdAsText(const SimPlace& place, const SimPlace* table) {
  if (table == kSimCountries) return QLatin1String(place.id) == QLatin1String("5681");
  return table == kSimRegions && QLatin1String(place.parent) == QLatin1String("5681");
}

Json simPlace(const SimPlace& place, const SimPlace* table, const QString& language) {
  Json json = Json::object();
  json["id"] = simPlaceId(place, simIdAsText(place, table));
  const char* name = language == QLatin1String("es")   ? place.es
                     : language == QLatin1String("ru") ? place.ru
                                                       : place.en;
  json["name"] = name;
  if (table == kSimCountries) json["phone_mask"] = simPhoneMask(QString::fromLatin1(place.id));
  return json;
}

template <size_t N>
const SimPlace* simFind(const SimPlace (&table)[N], const QString& id) {
  for (const SimPlace& place : table) {
    if (id == QLatin1String(place.id)) return &place;
  }
  return nullptr;
}

template <size_t N>
Json simChildren(const SimPlace (&table)[N], const QString& parent, const QString& language) {
  Json list = Json::array();
  for (const SimPlace& place : table) {
    if (parent.isEmpty() || parent == QLatin1String(place.parent))
      list.push_back(simPlace(place, table, language));
  }
  return list;
}

Json simRefusal(const char* text) {
  Json reply = Json::object();
  reply["message"] = text;
  return reply;
}

}  // namespace

std::optional<ScriptedReply> BackOfficeAccount::handleLocations(const QString& endpoint,
                                                                const Json& body) const {
  const bool isLocationCall =
      endpoint == QLatin1String("countryList") || endpoint == QLatin1String("regionList") ||
      endpoint == QLatin1String("cityList") || endpoint == QLatin1String("locationByZipcode");
  if (!isLocationCall) return std::nullopt;
  const Json args = body.is_object() ? body : Json::object();
  const QString language = simText(args.value("lang", Json()));
  if (language.isEmpty()) return ScriptedReply::ofJson(simRefusal("lang is required"));
  if (endpoint == QLatin1String("countryList"))
    return ScriptedReply::ofJson(simChildren(kSimCountries, {}, language));
  if (endpoint == QLatin1String("regionList")) {
    const QString country = simText(args.value("countryId", Json()));
    if (country.isEmpty()) return ScriptedReply::ofJson(simRefusal("countryId is required"));
    return ScriptedReply::ofJson(simChildren(kSimRegions, country, language));
  }
  if (endpoint == QLatin1String("cityList")) {
    const QString region = simText(args.value("regionId", Json()));
    if (region.isEmpty()) return ScriptedReply::ofJson(simRefusal("regionId is required"));
    return ScriptedReply::ofJson(simChildren(kSimCities, region, language));
  }
  // A zip code names one place wherever it is asked for.
  const QString code = simText(args.value("zipcode", Json()));
  for (const SimZipCode& zip : kSimZipCodes) {
    if (code != QLatin1String(zip.code)) continue;
    const SimPlace* city = simFind(kSimCities, QString::fromLatin1(zip.city));
    const SimPlace* region = simFind(kSimRegions, QString::fromLatin1(city->parent));
    const SimPlace* country = simFind(kSimCountries, QString::fromLatin1(region->parent));
    Json location = Json::object();
    location["country"] = simPlace(*country, kSimCountries, language);
    location["region"] = simPlace(*region, kSimRegions, language);
    location["city"] = simPlace(*city, kSimCities, language);
    location["timezone"] = zip.timezone;
    return ScriptedReply::ofJson(location);
  }
  return ScriptedReply::ofJson(Json::array());
}
