/*
 * Checks the records that describe where a business is: ids, countries, regions, cities, whole
 * locations, and the time zones offered for a country. The records are read with fromJson, which
 * throws on a missing or mistyped part, and are then compared by value, by text and by the JSON
 * they write. The time zone tests use the same country ids: one id selects the table of the United
 * States, and the other ids tried here select the world table, for the list of names and for their
 * labels alike.
 */
#include <gtest/gtest.h>

#include "core/json/json.h"
#include "data/models/location_units.h"
#include "data/models/timezone_tables.h"

namespace {

TEST(LocationRecordsTest, IdsReadFromNumbersAndDecimalTextsOnly) {
  struct Case {
    Json value;
    std::optional<qint64> id;  // none: the read fails
  };
  // A text must be a decimal integer from end to end, so "12a" fails and is not read as 12. The
  // number 12.5 is refused, not cut, and true does not pass for 1.
  const Case cases[] = {
      {Json(5681), 5681}, {Json("5681"), 5681}, {Json("12"), 12},  {Json(0), 0},
      {Json("-3"), -3},   {Json("x12"), {}},    {Json("12a"), {}}, {Json(""), {}},
      {Json(12.5), {}},   {Json(nullptr), {}},  {Json(true), {}},  {Json::array({1}), {}},
  };
  for (const Case& c : cases) {
    if (c.id) {
      EXPECT_EQ(LocationIdConverter::read(c.value), *c.id) << c.value.dump();
    } else {
      EXPECT_THROW(LocationIdConverter::read(c.value), std::runtime_error) << c.value.dump();
    }
  }
  // Ids are written as numbers even when they were read from text, so a record read with "5681"
  // goes out with 5681.
  EXPECT_EQ(LocationIdConverter::write(5681).dump(), "5681");
}

TEST(LocationRecordsTest, UnitsReadTheirKeysAndCompareByValue) {
  const CountryUnit usa = CountryUnit::fromJson(
      Json::parse(R"({"id": "5681", "name": "United States", "phone_mask": "+1 ### ### ####"})"));
  EXPECT_EQ(usa, (CountryUnit{QStringLiteral("United States"), 5681, QStringLiteral("+1 ### ### ####")}));
  EXPECT_EQ(usa.toString(), "CountryUnit(id: 5681, name: United States, phoneMask: +1 ### ### ####)");
  EXPECT_EQ(usa.toJson().dump(), R"({"id":5681,"name":"United States","phone_mask":"+1 ### ### ####"})");
  CountryUnit otherMask = usa;
  otherMask.phoneMask = QStringLiteral("+1 (###) ###-####");
  EXPECT_NE(usa, otherMask);
  // Different values may share a hash in general; this pair is here to show that the phone mask
  // takes part in it.
  EXPECT_NE(qHash(usa), qHash(otherMask));

  const RegionUnit region = RegionUnit::fromJson(Json::parse(R"({"id": 1, "name": "New York"})"));
  EXPECT_EQ(region, (RegionUnit{QStringLiteral("New York"), 1}));
  EXPECT_NE(region, (RegionUnit{QStringLiteral("New York"), 2}));
  EXPECT_NE(region, (RegionUnit{QStringLiteral("Nueva York"), 1}));
  EXPECT_EQ(region.toString(), "RegionUnit(id: 1, name: New York)");
  EXPECT_EQ(CityUnit::fromJson(Json::parse(R"({"id": "100", "name": "Buffalo"})")).toString(),
            "CityUnit(id: 100, name: Buffalo)");

  // One fault each: no name, no id, a null name, a number as the name, and an array in place of
  // the object. An id may come as text, but a name is never converted from a number.
  for (const char* broken : {R"({"id": 1})", R"({"name": "A"})", R"({"id": 1, "name": null})",
                             R"({"id": 1, "name": 7})", R"([1])"}) {
    EXPECT_THROW(RegionUnit::fromJson(Json::parse(broken)), std::runtime_error) << broken;
  }
  EXPECT_THROW(CountryUnit::fromJson(Json::parse(R"({"id": 1, "name": "A"})")), std::runtime_error);
}

TEST(LocationRecordsTest, ALocationNeedsAllFourParts) {
  const Json json = Json::parse(R"({"country": {"id": 398, "name": "Kazakhstan", "phone_mask": "+7"},
                                    "region": {"id": "20", "name": "Almaty Region"},
                                    "city": {"id": 2000, "name": "Almaty"}, "timezone": "Asia/Almaty"})");
  const Location location = Location::fromJson(json);
  EXPECT_EQ(location.city.id, 2000);
  // The region id came in as the text "20" and goes out as a number, so the round trip is compared
  // as records and not as JSON.
  EXPECT_EQ(Location::fromJson(location.toJson()), location);
  EXPECT_EQ(location.toString(),
            "Location(country: CountryUnit(id: 398, name: Kazakhstan, phoneMask: +7), region: RegionUnit(id: "
            "20, name: "
            "Almaty Region), city: CityUnit(id: 2000, name: Almaty), timezone: Asia/Almaty)");
  for (const char* key : {"country", "region", "city", "timezone"}) {
    // Each pass starts from a fresh copy, so that exactly one key is missing and the failure can
    // be put down to it.
    Json partial = json;
    partial.erase(key);
    EXPECT_THROW(Location::fromJson(partial), std::runtime_error) << key;
  }

  const Address address{5681, 1, 100};
  // Arguments go by position, country, region, city, and nullopt keeps the present value. Only the
  // region changes here, from 1 to 2.
  EXPECT_EQ(address.copyWith(std::nullopt, 2), (Address{5681, 2, 100}));
  EXPECT_EQ(address.copyWith(398, std::nullopt, 2000).toString(),
            "Address(countryId: 398, regionId: 1, cityId: 2000)");
}

TEST(TimezoneTablesTest, TheUnitedStatesAndTheWorldHaveTablesOfTheirOwn) {
  const QStringList states = Timezone::availableFor(Timezone::kUnitedStatesId);
  ASSERT_EQ(states.size(), 10);
  EXPECT_EQ(states.front(), "America/New_York");
  EXPECT_EQ(states.back(), "America/Guatemala");
  for (const qint64 country : {qint64(0), qint64(398), qint64(-1)}) {
    QStringList world = Timezone::availableFor(country);
    ASSERT_EQ(world.size(), 420) << country;
    EXPECT_EQ(world.front(), "Pacific/Midway");
    EXPECT_EQ(world.back(), "Pacific/Kiritimati");
    // removeDuplicates() returns how many entries it removed, so 0 means that no zone is listed
    // twice. It changes the list, which is why this one is not const.
    EXPECT_EQ(world.removeDuplicates(), 0);
  }
  // A zone with minutes stands among its hour's zones by name.
  const QStringList world = Timezone::availableFor(398);
  const qsizetype johns = world.indexOf(QStringLiteral("America/St_Johns"));
  // indexOf gives -1 for a missing name, and the next check reads the entry before this one, so
  // the test has to stop unless the index is above 0.
  ASSERT_GT(johns, 0);
  EXPECT_EQ(world[johns - 1], "America/Sao_Paulo");
  EXPECT_EQ(world[johns + 1], "Antarctica/Palmer");
}

TEST(TimezoneTablesTest, LabelsComeFromTheCountrysTable) {
  struct Case {
    const char* name;
    qint64 country;
    std::optional<QString> label;
  };
  // Honolulu has one label under country 5681 and another under 398. There is no falling back
  // between tables: Europe/Paris has no label for the United States, though it is a real zone. The
  // Guam text is split in two because a hex escape takes in every hex digit that follows, and the
  // letter a after \xb1 would become part of it.
  const Case cases[] = {
      {"Pacific/Honolulu", 5681,
       QStringLiteral(
           "Hawaii-Aleutian Time (HAT) - UTC-10:00 / UTC-09:00 (DST in Aleutians only) Honolulu, HI")},
      {"Pacific/Honolulu", 398, QStringLiteral("(UTC-10:00) Pacific/Honolulu")},
      {"Asia/Kathmandu", 0, QStringLiteral("(UTC+05:45) Asia/Kathmandu")},
      {"America/St_Johns", 0, QStringLiteral("(UTC-03:30) America/St_Johns")},
      {"UTC", 0, QStringLiteral("(UTC+00:00) UTC")},
      {"Pacific/Kiritimati", 860, QStringLiteral("(UTC+14:00) Pacific/Kiritimati")},
      {"America/Puerto_Rico", 398, QStringLiteral("(UTC-04:00) America/Puerto_Rico")},
      {"Pacific/Guam", 5681,
       QString::fromUtf8("Chamorro Standard Time (ChST) - UTC+10:00 Hag\xc3\xa5t\xc3\xb1"
                         "a, Guam")},
      {"Europe/Paris", 5681, std::nullopt},
      {"Mars/Olympus_Mons", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Timezone::value(QString::fromLatin1(c.name), c.country), c.label) << c.name << " " << c.country;
  }
  // Every name offered has a label in the same table.
  for (const qint64 country : {qint64(5681), qint64(0)}) {
    for (const QString& name : Timezone::availableFor(country)) {
      EXPECT_TRUE(Timezone::value(name, country).has_value()) << name.toStdString();
    }
  }
}

}  // namespace
