#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "data/models/timezone_tables.h"
#include "domain/location/location_fields.h"
#include "domain/location/location_state.h"

namespace {

// A form's lists: three countries, the regions of France, no cities yet.
LocationState frenchForm() {
  const CountryUnit france{QStringLiteral("France"), 250, QStringLiteral("+33 # ## ## ## ##")};
  return LocationIdle{QStringLiteral("en"),
                      CountryList{france,
                                  {QStringLiteral("United States"), 5681, QStringLiteral("+1 ### ### ####")},
                                  {QStringLiteral("French Guiana"), 254, QStringLiteral("+594 ### ## ## ##")}},
                      RegionList{std::vector<RegionUnit>{{QStringLiteral("Normandy"), 7}, {QStringLiteral("Brittany"), 8}},
                                 france},
                      std::nullopt};
}

class LocationFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

TEST_F(LocationFieldsTest, EachFieldShowsItsListItsEntryAndWhetherItTakesInput) {
  const LocationState form = frenchForm();
  struct Case {
    const char* name;
    LocationFieldOptions field;
    std::optional<QStringList> texts;
    QString initial;
    bool enabled;
  };
  const QStringList usZones = [] {
    QStringList labels;
    for (const QString& name : Timezone::availableFor(5681)) labels << *Timezone::value(name, 5681);
    return labels;
  }();
  const std::vector<Case> cases{
      {"country of the form", LocationFields::units(LocationFieldKind::country, form, 250),
       QStringList{"France", "United States", "French Guiana"}, "France", true},
      {"region not in the list", LocationFields::units(LocationFieldKind::region, form, 99),
       QStringList{"Normandy", "Brittany"}, "", true},
      {"city before its list", LocationFields::units(LocationFieldKind::city, form, 1), std::nullopt, "", false},
      {"region before any list",
       LocationFields::units(LocationFieldKind::region, LocationInitial{QStringLiteral("en"), 5681}, 7),
       std::nullopt, "", false},
      {"time zones of the United States",
       LocationFields::timezones(5681, QStringLiteral("America/Chicago")), usZones,
       *Timezone::value(QStringLiteral("America/Chicago"), 5681), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.field.texts, c.texts) << c.name;
    EXPECT_EQ(c.field.initialText, c.initial) << c.name;
    EXPECT_EQ(c.field.enabled, c.enabled) << c.name;
  }
  EXPECT_EQ(usZones.size(), 10);
  EXPECT_GT(LocationFields::timezones(250, std::nullopt).texts->size(), 10);
  EXPECT_EQ(LocationFields::timezones(250, QStringLiteral("Nowhere/City")).initialText, "");
}

TEST_F(LocationFieldsTest, OptionsContainTheTrimmedTextInAnyCaseAndSavingTakesOnlyTheExactText) {
  const std::optional<QStringList> countries = LocationFields::units(LocationFieldKind::country, frenchForm(), {}).texts;
  struct Case {
    QString typed;
    QStringList offered;
    std::optional<int> saved;
  };
  const std::vector<Case> cases{
      {"  fR ", {"France", "French Guiana"}, std::nullopt},
      {" STAT", {"United States"}, std::nullopt},
      {"", {"France", "United States", "French Guiana"}, std::nullopt},
      {"France", {"France"}, 0},
      {"France ", {"France"}, std::nullopt},
      {"france", {"France"}, std::nullopt},
      {"Spain", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocationFields::matching(countries, c.typed), c.offered) << c.typed.toStdString();
    EXPECT_EQ(LocationFields::saved(countries, c.typed), c.saved) << c.typed.toStdString();
  }
  EXPECT_TRUE(LocationFields::matching(std::nullopt, QString()).isEmpty());
  EXPECT_EQ(LocationFields::saved(std::nullopt, QStringLiteral("France")), std::nullopt);
}

TEST_F(LocationFieldsTest, AnEmptyFieldIsRequiredAndAnUnknownTextIsNotFoundForEachField) {
  const LocationState form = frenchForm();
  const QString required = *LocationFields::validate(LocationFields::units(LocationFieldKind::city, form, {}), {});
  struct Case {
    LocationFieldOptions field;
    QString unknown;
    QString known;
    QString notFound;
  };
  const std::vector<Case> cases{
      {LocationFields::units(LocationFieldKind::country, form, {}), "France ", "France", "Country not found"},
      {LocationFields::units(LocationFieldKind::region, form, {}), "Norm", "Normandy", "Region not found"},
      // Without a list every text is unknown.
      {LocationFields::units(LocationFieldKind::city, form, {}), "Paris", "", "City not found"},
      {LocationFields::timezones(5681, std::nullopt), "America/Chicago",
       *Timezone::value(QStringLiteral("America/Chicago"), 5681), "Time zone not found"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocationFields::validate(c.field, QString()), required) << c.notFound.toStdString();
    EXPECT_EQ(LocationFields::validate(c.field, c.unknown), c.notFound);
    if (!c.known.isEmpty()) EXPECT_EQ(LocationFields::validate(c.field, c.known), std::nullopt) << c.notFound.toStdString();
  }
  EXPECT_NE(required, "Country not found");
  EXPECT_FALSE(required.isEmpty());
}

}  // namespace
