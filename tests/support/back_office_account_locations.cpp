/*
 * Answers four location calls from constant tables of countries, regions, cities and zip codes.
 * handleLocations turns away other endpoints, checks the language, and then either filters one
 * table by its parent id or resolves a zip code by climbing from city to region to country. Both
 * paths write a place through simPlace, so an id has the same JSON type in a list and in a zip
 * answer. Rows refer to one another by id text, and those links must hold, because the zip path
 * reads through them directly.
 */
#include "support/back_office_account.h"
#include "support/simulated_back_office.h"

// The geographic lists of the address forms: a few countries (the United
// States, 5681, with its phone mask and all its states), their regions and
// cities, and zip codes, named in English, Spanish or Russian (English for
// the other languages). Ids come as the real back office sends them: the United
// States' own id and its regions' ids as texts, the others as numbers.

namespace {

// One row of the country, region or city table. The three levels share this type, so the code
// tells them apart by which table a row came from, not by anything in the row.
struct SimPlace {
  const char* id;  // written as a number unless quoted in the reply (see placeId)
  // Id of the row one level up: a country for a region, a region for a city. It is empty for a
  // country, which has no level above.
  const char* parent;
  const char* en;
  const char* es;
  const char* ru;
};

// A country added here also needs its own branch in simPhoneMask, which otherwise gives it the
// mask of 860.
const SimPlace kSimCountries[] = {
    {"5681", "", "United States", "Estados Unidos", "США"},
    {"398", "", "Kazakhstan", "Kazajistán", "Казахстан"},
    {"860", "", "Uzbekistan", "Uzbekistán", "Узбекистан"},
};

// Region ids must be unique across countries, not just within one: cities name their region by
// this id alone, and simFind stops at the first match.
const SimPlace kSimRegions[] = {
    {"1", "5681", "New York", "Nueva York", "Нью-Йорк"},
    {"2", "5681", "California", "California", "Калифорния"},
    {"3", "5681", "Hawaii", "Hawái", "Гавайи"},
    // The other states and the District of Columbia.
    {"501", "5681", "Alabama", "Alabama", "Алабама"},
    {"502", "5681", "Alaska", "Alaska", "Аляска"},
    {"503", "5681", "Arizona", "Arizona", "Аризона"},
    {"504", "5681", "Arkansas", "Arkansas", "Арканзас"},
    {"505", "5681", "Colorado", "Colorado", "Колорадо"},
    {"506", "5681", "Connecticut", "Connecticut", "Коннектикут"},
    {"507", "5681", "Delaware", "Delaware", "Делавэр"},
    {"508", "5681", "District of Columbia", "Distrito de Columbia", "Округ Колумбия"},
    {"509", "5681", "Florida", "Florida", "Флорида"},
    {"510", "5681", "Georgia", "Georgia", "Джорджия"},
    {"511", "5681", "Idaho", "Idaho", "Айдахо"},
    {"512", "5681", "Illinois", "Illinois", "Иллинойс"},
    {"513", "5681", "Indiana", "Indiana", "Индиана"},
    {"514", "5681", "Iowa", "Iowa", "Айова"},
    {"515", "5681", "Kansas", "Kansas", "Канзас"},
    {"516", "5681", "Kentucky", "Kentucky", "Кентукки"},
    {"517", "5681", "Louisiana", "Luisiana", "Луизиана"},
    {"518", "5681", "Maine", "Maine", "Мэн"},
    {"519", "5681", "Maryland", "Maryland", "Мэриленд"},
    {"520", "5681", "Massachusetts", "Massachusetts", "Массачусетс"},
    {"521", "5681", "Michigan", "Míchigan", "Мичиган"},
    {"522", "5681", "Minnesota", "Minnesota", "Миннесота"},
    {"523", "5681", "Mississippi", "Misisipi", "Миссисипи"},
    {"524", "5681", "Missouri", "Misuri", "Миссури"},
    {"525", "5681", "Montana", "Montana", "Монтана"},
    {"526", "5681", "Nebraska", "Nebraska", "Небраска"},
    {"527", "5681", "Nevada", "Nevada", "Невада"},
    {"528", "5681", "New Hampshire", "Nuevo Hampshire", "Нью-Гэмпшир"},
    {"529", "5681", "New Jersey", "Nueva Jersey", "Нью-Джерси"},
    {"530", "5681", "New Mexico", "Nuevo México", "Нью-Мексико"},
    {"531", "5681", "North Carolina", "Carolina del Norte", "Северная Каролина"},
    {"532", "5681", "North Dakota", "Dakota del Norte", "Северная Дакота"},
    {"533", "5681", "Ohio", "Ohio", "Огайо"},
    {"534", "5681", "Oklahoma", "Oklahoma", "Оклахома"},
    {"535", "5681", "Oregon", "Oregón", "Орегон"},
    {"536", "5681", "Pennsylvania", "Pensilvania", "Пенсильвания"},
    {"537", "5681", "Rhode Island", "Rhode Island", "Род-Айленд"},
    {"538", "5681", "South Carolina", "Carolina del Sur", "Южная Каролина"},
    {"539", "5681", "South Dakota", "Dakota del Sur", "Южная Дакота"},
    {"540", "5681", "Tennessee", "Tennessee", "Теннесси"},
    {"541", "5681", "Texas", "Texas", "Техас"},
    {"542", "5681", "Utah", "Utah", "Юта"},
    {"543", "5681", "Vermont", "Vermont", "Вермонт"},
    {"544", "5681", "Virginia", "Virginia", "Виргиния"},
    {"545", "5681", "Washington", "Washington", "Вашингтон"},
    {"546", "5681", "West Virginia", "Virginia Occidental", "Западная Виргиния"},
    {"547", "5681", "Wisconsin", "Wisconsin", "Висконсин"},
    {"548", "5681", "Wyoming", "Wyoming", "Вайоминг"},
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
    // One city of each of the other states.
    {"5001", "501", "Birmingham", "Birmingham", "Бирмингем"},
    {"5002", "502", "Anchorage", "Anchorage", "Анкоридж"},
    {"5003", "503", "Phoenix", "Phoenix", "Финикс"},
    {"5004", "504", "Little Rock", "Little Rock", "Литл-Рок"},
    {"5005", "505", "Denver", "Denver", "Денвер"},
    {"5006", "506", "Hartford", "Hartford", "Хартфорд"},
    {"5007", "507", "Wilmington", "Wilmington", "Уилмингтон"},
    {"5008", "508", "Washington", "Washington", "Вашингтон"},
    {"5009", "509", "Miami", "Miami", "Майами"},
    {"5010", "510", "Atlanta", "Atlanta", "Атланта"},
    {"5011", "511", "Boise", "Boise", "Бойсе"},
    {"5012", "512", "Chicago", "Chicago", "Чикаго"},
    {"5013", "513", "Indianapolis", "Indianápolis", "Индианаполис"},
    {"5014", "514", "Des Moines", "Des Moines", "Де-Мойн"},
    {"5015", "515", "Wichita", "Wichita", "Уичито"},
    {"5016", "516", "Louisville", "Louisville", "Луисвилл"},
    {"5017", "517", "New Orleans", "Nueva Orleans", "Новый Орлеан"},
    {"5018", "518", "Portland", "Portland", "Портленд"},
    {"5019", "519", "Baltimore", "Baltimore", "Балтимор"},
    {"5020", "520", "Boston", "Boston", "Бостон"},
    {"5021", "521", "Detroit", "Detroit", "Детройт"},
    {"5022", "522", "Minneapolis", "Mineápolis", "Миннеаполис"},
    {"5023", "523", "Jackson", "Jackson", "Джэксон"},
    {"5024", "524", "Kansas City", "Kansas City", "Канзас-Сити"},
    {"5025", "525", "Billings", "Billings", "Биллингс"},
    {"5026", "526", "Omaha", "Omaha", "Омаха"},
    {"5027", "527", "Las Vegas", "Las Vegas", "Лас-Вегас"},
    {"5028", "528", "Manchester", "Manchester", "Манчестер"},
    {"5029", "529", "Newark", "Newark", "Ньюарк"},
    {"5030", "530", "Albuquerque", "Albuquerque", "Альбукерке"},
    {"5031", "531", "Charlotte", "Charlotte", "Шарлотт"},
    {"5032", "532", "Fargo", "Fargo", "Фарго"},
    {"5033", "533", "Columbus", "Columbus", "Колумбус"},
    {"5034", "534", "Oklahoma City", "Oklahoma City", "Оклахома-Сити"},
    {"5035", "535", "Portland", "Portland", "Портленд"},
    {"5036", "536", "Philadelphia", "Filadelfia", "Филадельфия"},
    {"5037", "537", "Providence", "Providence", "Провиденс"},
    {"5038", "538", "Charleston", "Charleston", "Чарлстон"},
    {"5039", "539", "Sioux Falls", "Sioux Falls", "Су-Фолс"},
    {"5040", "540", "Nashville", "Nashville", "Нашвилл"},
    {"5041", "541", "Houston", "Houston", "Хьюстон"},
    {"5042", "542", "Salt Lake City", "Salt Lake City", "Солт-Лейк-Сити"},
    {"5043", "543", "Burlington", "Burlington", "Берлингтон"},
    {"5044", "544", "Virginia Beach", "Virginia Beach", "Вирджиния-Бич"},
    {"5045", "545", "Seattle", "Seattle", "Сиэтл"},
    {"5046", "546", "Charleston", "Charleston", "Чарлстон"},
    {"5047", "547", "Milwaukee", "Milwaukee", "Милуоки"},
    {"5048", "548", "Cheyenne", "Cheyenne", "Шайенн"},
    {"2000", "20", "Almaty", "Almatý", "Алматы"},
    {"2100", "21", "Astana", "Astaná", "Астана"},
    {"3000", "30", "Tashkent", "Taskent", "Ташкент"},
};

struct SimZipCode {
  // Kept as text because a leading zero counts: "050000" would become 50000 as a number.
  const char* code;
  // Id of a row in kSimCities, which must exist: the lookup in handleLocations reads the city's
  // parent straight away.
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

// Brings an id or code to text, so that 5681 and "5681" in a request select the same rows. Null,
// fractions, booleans and nested values give an empty string, which callers with a required
// argument treat as missing.
QString simText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_number_integer()) return QString::number(value.get<qint64>());
  return QString();
}

// The numeric form needs an id made of digits, since toLongLong gives 0 for text it cannot read.
// Thus "398" goes out as the number 398.
Json simPlaceId(const SimPlace& place, bool text) {
  if (text) return place.id;
  return QString::fromLatin1(place.id).toLongLong();
}

// The United States and its regions answer their ids as texts.
bool simIdAsText(const SimPlace& place, const SimPlace* table) {
  // Comparing the table's address tells the level: an array passed as a pointer is the address of
  // its first row. Callers must therefore hand over the original table, not a copy.
  if (table == kSimCountries) return QLatin1String(place.id) == QLatin1String("5681");
  // Region 1 has parent 5681 and is quoted; region 20 has parent 398 and is a number. Cities fail
  // the table test and are numbers, those in the United States too.
  return table == kSimRegions && QLatin1String(place.parent) == QLatin1String("5681");
}

Json simPlace(const SimPlace& place, const SimPlace* table, const QString& language) {
  Json json = Json::object();
  json["id"] = simPlaceId(place, simIdAsText(place, table));
  // The match is exact, so a code such as "es-MX" gets the English name.
  const char* name = language == QLatin1String("es")   ? place.es
                     : language == QLatin1String("ru") ? place.ru
                                                       : place.en;
  json["name"] = name;
  if (table == kSimCountries) json["phone_mask"] = simPhoneMask(QString::fromLatin1(place.id));
  return json;
}

// Takes the array by reference to keep its length N for the loop. The result points into a static
// table and stays valid after the call; it is null when no row has the id.
template <size_t N>
const SimPlace* simFind(const SimPlace (&table)[N], const QString& id) {
  for (const SimPlace& place : table) {
    if (id == QLatin1String(place.id)) return &place;
  }
  return nullptr;
}

// Keeps table order and gives an empty array for a parent without rows. An empty parent selects
// the whole table, which is how the country list is made, so callers must refuse a missing parent
// id before they get here.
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
  // Leaving before the language check keeps unrelated endpoints from being refused for a missing
  // "lang".
  if (!isLocationCall) return std::nullopt;
  // value() throws on JSON that is not an object, so a missing or array body is read as an empty
  // object and ends in the ordinary refusal below.
  const Json args = body.is_object() ? body : Json::object();
  const QString language = simText(args.value("lang", Json()));
  if (language.isEmpty()) return ScriptedReply::ofJson(simRefusal("lang is required"));
  if (endpoint == QLatin1String("countryList"))
    return ScriptedReply::ofJson(simChildren(kSimCountries, {}, language));
  if (endpoint == QLatin1String("regionList")) {
    const QString country = simText(args.value("countryId", Json()));
    // Without this test an empty id would select the regions of every country.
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
    // Codes are compared as text. A request with the number 10001 matches, but the number 50000
    // does not match "050000"; that code has to be sent as a string.
    if (code != QLatin1String(zip.code)) continue;
    // Climbs by parent id: code 10001 gives city 100, then region 1, then country 5681.
    const SimPlace* city = simFind(kSimCities, QString::fromLatin1(zip.city));
    const SimPlace* region = simFind(kSimRegions, QString::fromLatin1(city->parent));
    const SimPlace* country = simFind(kSimCountries, QString::fromLatin1(region->parent));
    Json location = Json::object();
    // Passing the matching table at each level keeps the id types: for 10001 the country is
    // "5681", the region "1" and the city 100.
    location["country"] = simPlace(*country, kSimCountries, language);
    location["region"] = simPlace(*region, kSimRegions, language);
    location["city"] = simPlace(*city, kSimCities, language);
    location["timezone"] = zip.timezone;
    return ScriptedReply::ofJson(location);
  }
  // An unknown or missing code gives an empty array rather than a refusal, while a match gives an
  // object, so the JSON type tells the two apart.
  return ScriptedReply::ofJson(Json::array());
}
