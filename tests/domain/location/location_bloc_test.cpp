/*
 * Drives LocationBloc through the real repository and remote source against the simulated back
 * office, and checks which requests each event causes and which states follow. Work is
 * asynchronous, so `send` adds one event and waits for the machine to come to rest, while tests of
 * overlapping events call `bloc->add` several times before they wait. States and requests pile up
 * in two logs; `forget` empties both so that the next check sees its own step only. The scope's
 * tests reuse these helpers by pointing `bloc` at the machine the scope owns.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <QTest>

#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"
#include "data/repositories/location_repository.h"
#include "data/sources/remote/location_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "domain/location/location_bloc.h"
#include "domain/location/location_scope.h"
#include "support/back_office_fixture.h"

namespace {

// These units have to agree with the simulated back office's own lists, because the tests compare
// them with units read from its answers. Region 20 belongs to Kazakhstan, the other two to the
// United States.
const CountryUnit kUnitedStates{QStringLiteral("United States"), 5681, QStringLiteral("+1 ### ### ####")};
const CountryUnit kKazakhstan{QStringLiteral("Kazakhstan"), 398, QStringLiteral("+7 ### ### ## ##")};
const RegionUnit kNewYork{QStringLiteral("New York"), 1};
const RegionUnit kCalifornia{QStringLiteral("California"), 2};
const RegionUnit kAlmatyRegion{QStringLiteral("Almaty Region"), 20};

// The United States' regions as the back office lists them: every state and
// the District of Columbia, the three with several cities first.
void expectUnitedStatesRegions(const std::vector<QString>& names) {
  // Fatal, so that `begin() + 3` below is never taken from a shorter list. It leaves this helper
  // only; the calling test goes on.
  ASSERT_EQ(names.size(), 51u);
  EXPECT_EQ(std::vector<QString>(names.begin(), names.begin() + 3),
            (std::vector<QString>{"New York", "California", "Hawaii"}));
  EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("Maine")), names.end());
}

// The location machine against the simulated back office, every state it
// goes through and every request it sends recorded.
class LocationMachineTest : public BackOfficeFixture {
 protected:
  void TearDown() override {
    // Running work is waited for before the machine and the base fixture's parts go. A test that
    // made no machine has nothing to wait for.
    if (bloc) settle();
    bloc.reset();
    BackOfficeFixture::TearDown();
  }

  // Replaces any machine made before and empties the log of states, but not the server's log of
  // requests: a second call in one test needs `forget` first if requests are to be checked.
  void make(qint64 countryId, std::optional<qint64> regionId = std::nullopt) {
    bloc =
        std::make_shared<LocationBloc>(QStringLiteral("en"), countryId, regionId, std::nullopt, repository);
    watch();
  }
  void watch() {
    states.clear();
    // The starting state is not logged: a first load leaves two entries, loading and idle.
    subscription = bloc->onState([this](const LocationState& state) { states.push_back(state); });
  }
  // Loads the form of New York's cities and forgets what that sent.
  void loadNewYork() {
    make(5681, 1);
    send(LocationEvent::reload());
    ASSERT_TRUE(state().is<LocationIdle>()) << state().toString().toStdString();
    // The first load's three requests and its states are dropped, so later checks count from zero.
    forget();
  }
  void send(LocationEvent event) {
    bloc->add(std::move(event));
    settle();
  }
  void settle() {
    // `isIdle()` speaks of running work, not of the LocationIdle state: it holds just as well when
    // the machine has come to rest in an error or with a found location.
    ASSERT_TRUE(QTest::qWaitFor([this] { return bloc->isIdle(); }, 10'000));
  }
  void forget() {
    server.clearRequests();
    states.clear();
  }
  // A reference to the machine's present state. A test that compares across a step copies it
  // first, as `before` does.
  const LocationState& state() const { return bloc->state(); }
  // "regionList 5681" for each request, in order.
  QStringList sent() const {
    // Takes the last part of the path and adds the ids found in the body, in the fixed order of
    // the keys below. A lookup reads "locationByZipcode 5681 10001"; a request with none of the
    // keys is its bare name, "countryList".
    QStringList calls;
    for (const RecordedRequest& request : server.requests()) {
      const Json body = request.json();
      QString call = request.path.section(QLatin1Char('/'), -1);
      for (const char* key : {"countryId", "regionId", "zipcode"}) {
        if (body.contains(key)) call += QLatin1Char(' ') + json::textForm(body[key]);
      }
      calls << call;
    }
    return calls;
  }
  // Looks through every state since the last `forget`, so it also finds one that was passed
  // through and left again.
  int count(const std::function<bool(const LocationState&)>& what) const {
    return int(std::count_if(states.begin(), states.end(), what));
  }

  std::shared_ptr<LocationRepository> repository =
      std::make_shared<LocationRepositoryImpl>(std::make_shared<LocationRemoteSourceImpl>(&RemoteDB::shared));
  std::shared_ptr<LocationBloc> bloc;
  std::vector<LocationState> states;
  // Declared after `states`, which its listener fills, and therefore destroyed before it.
  Subscription subscription;
};

std::vector<QString> locationNamesOf(const auto& units) {
  std::vector<QString> names;
  for (const auto& unit : units) names.push_back(unit.name);
  return names;
}

TEST_F(LocationMachineTest, TheFirstLoadAsksEverythingAtOnce) {
  make(5681, 1);
  // Added without waiting, because `send` would return only after the answers had come.
  bloc->add(LocationEvent::reload());
  // The countries, the regions and the cities are asked before any answer.
  EXPECT_EQ(RemoteDB::instance().requestsInFlight(), 3);
  settle();
  EXPECT_EQ(sent().size(), 3);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0], LocationState(LocationLoading{QStringLiteral("en"), {}, {}, {}}));
  const auto* idle = state().as<LocationIdle>();
  ASSERT_NE(idle, nullptr) << state().toString().toStdString();
  EXPECT_EQ(idle->countries->size(), 3u);
  // The form gave only the ids 5681 and 1; the parents are whole units, found in the lists that
  // arrived.
  EXPECT_EQ(idle->regions->parent, kUnitedStates);
  expectUnitedStatesRegions(locationNamesOf(*idle->regions->innerUnits));
  EXPECT_EQ(idle->cities->parent, kNewYork);
  EXPECT_EQ(locationNamesOf(*idle->cities->innerUnits), (std::vector<QString>{"New York City", "Buffalo"}));
}

TEST_F(LocationMachineTest, AFormsIdsOutsideTheListsStillLoad) {
  // A region of another country: regions, no cities.
  make(5681, 20);
  send(LocationEvent::reload());
  ASSERT_TRUE(state().is<LocationIdle>());
  EXPECT_EQ(state().regions()->parent, kUnitedStates);
  EXPECT_FALSE(state().cities().has_value());

  // A country the list does not hold: the first country is the parent, and
  // the regions shown are the parent's, so that they agree.
  forget();
  make(999);
  send(LocationEvent::reload());
  ASSERT_TRUE(state().is<LocationIdle>()) << state().toString().toStdString();
  EXPECT_EQ(state().regions()->parent, kUnitedStates);
  expectUnitedStatesRegions(locationNamesOf(*state().regions()->innerUnits));
  // The regions of 999 are asked along with the countries. Once the countries show that 999 is not
  // there, the regions are asked again for the first country, 5681.
  EXPECT_EQ(sent(), (QStringList{"countryList", "regionList 999", "regionList 5681"}));
  // Picking that parent changes nothing; another country is asked.
  forget();
  // A pick is compared with the parent shown, 5681, and not with the 999 the form began with.
  send(LocationEvent::selectCountry(kUnitedStates));
  EXPECT_TRUE(sent().isEmpty());
  send(LocationEvent::selectCountry(kKazakhstan));
  EXPECT_EQ(sent(), QStringList{"regionList 398"});
  EXPECT_EQ(state().regions()->parent, kKazakhstan);
}

TEST_F(LocationMachineTest, PickingTheShownParentAgainSendsNothing) {
  loadNewYork();
  // A copy, since the machine's own state changes with the picks below.
  const LocationState before = state();
  send(LocationEvent::selectCountry(kUnitedStates));
  send(LocationEvent::selectRegion(kNewYork));
  EXPECT_TRUE(sent().isEmpty());
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(state(), before);

  send(LocationEvent::selectRegion(kCalifornia));
  // A pick within the country asks for cities only and leaves the regions as they were.
  EXPECT_EQ(sent(), QStringList{"cityList 2"});
  EXPECT_EQ(state().cities()->parent, kCalifornia);
  EXPECT_EQ(state().regions(), before.regions());
  send(LocationEvent::selectCountry(kKazakhstan));
  EXPECT_EQ(state().regions()->parent, kKazakhstan);
  // The cities belonged to a region of the former country, and no region of the new one has been
  // picked yet.
  EXPECT_FALSE(state().cities().has_value());
}

TEST_F(LocationMachineTest, AZipCodeFillsTheFormFromWhatIsShownOrAsked) {
  loadNewYork();
  const LocationState before = state();
  // Inside the shown region: only the lookup is sent.
  send(LocationEvent::selectZipCode(QStringLiteral("10001")));
  // The lookup carries the id of the country shown together with the code. New York's lists are
  // already there, so they are used as they stand.
  EXPECT_EQ(sent(), QStringList{"locationByZipcode 5681 10001"});
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(states[0].is<LocationLoading>());
  const auto* found = state().as<LocationFounded>();
  ASSERT_NE(found, nullptr) << state().toString().toStdString();
  EXPECT_EQ(found->location->city.name, "New York City");
  EXPECT_EQ(found->location->timezone, "America/New_York");
  // A found location holds its lists outright while `state()` gives them as optionals, so they are
  // wrapped to be compared.
  EXPECT_EQ(std::optional(found->regions), before.regions());
  EXPECT_EQ(std::optional(found->cities), before.cities());

  // Another region of the same country: its cities are asked.
  forget();
  send(LocationEvent::selectZipCode(QStringLiteral("94103")));
  // The code leads to California, region 2: the regions still fit and only the cities are asked.
  EXPECT_EQ(sent(), (QStringList{"locationByZipcode 5681 94103", "cityList 2"}));
  EXPECT_EQ(state().cities()->parent, kCalifornia);

  // Another country: its regions and the region's cities.
  forget();
  send(LocationEvent::selectZipCode(QStringLiteral("050000")));
  // Sent with the country shown, 5681, yet answered with a place in Kazakhstan. Both lists are
  // then out of date, and each is asked by the id found: 398, then 20.
  EXPECT_EQ(sent(), (QStringList{"locationByZipcode 5681 050000", "regionList 398", "cityList 20"}));
  ASSERT_TRUE(state().is<LocationFounded>());
  EXPECT_EQ(state().regions()->parent.id, 398);
  EXPECT_EQ(state().cities()->parent, kAlmatyRegion);

  // The same code again is a new offer.
  forget();
  send(LocationEvent::selectZipCode(QStringLiteral("050000")));
  EXPECT_EQ(count([](const LocationState& s) { return s.is<LocationFounded>(); }), 1);
}

TEST_F(LocationMachineTest, AnUnknownZipCodeLeavesTheListsAndAFailedListIsTheFoundUnitAlone) {
  loadNewYork();
  const LocationState before = state();
  send(LocationEvent::selectZipCode(QStringLiteral("00000")));
  // Equal to the state before the lookup, and the count below shows that no error was passed
  // through on the way.
  EXPECT_EQ(state(), before);
  EXPECT_EQ(count([](const LocationState& s) { return s.is<LocationError>(); }), 0);

  // The two lists fail in different ways, one by its status and one by a message where a list
  // belongs. The lookup itself still succeeds, so the region and the city it found stand as lists
  // of one.
  server.reply(QStringLiteral("/api/v1.9/regionList"), Json{{"message", "down"}}, 500);
  server.reply(QStringLiteral("/api/v1.9/cityList"), Json{{"message", "Cities are unavailable"}});
  send(LocationEvent::selectZipCode(QStringLiteral("050000")));
  ASSERT_TRUE(state().is<LocationFounded>()) << state().toString().toStdString();
  EXPECT_EQ(state().regions()->innerUnits, std::vector<RegionUnit>{kAlmatyRegion});
  EXPECT_EQ(locationNamesOf(*state().cities()->innerUnits), std::vector<QString>{"Almaty"});

  // A failed lookup keeps the lists before it.
  const LocationState shown = state();
  server.reply(QStringLiteral("/api/v1.9/locationByZipcode"), Json{{"message", "Lookup failed"}}, 500);
  send(LocationEvent::selectZipCode(QStringLiteral("10001")));
  const auto* error = state().as<LocationError>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->regions, shown.regions());
  EXPECT_EQ(error->cities, shown.cities());
}

TEST_F(LocationMachineTest, ALanguageChangeReloadsTheListsUnderTheSameParents) {
  loadNewYork();
  // The language already shown: no request and no state follows.
  send(LocationEvent::updateLocale(QStringLiteral("en")));
  EXPECT_TRUE(sent().isEmpty());
  EXPECT_TRUE(states.empty());

  send(LocationEvent::updateLocale(QStringLiteral("es")));
  // The same three requests as a first load, made with the ids of the parents shown.
  EXPECT_EQ(sent(), (QStringList{"countryList", "regionList 5681", "cityList 1"}));
  const auto* idle = state().as<LocationIdle>();
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->languageCode, "es");
  EXPECT_EQ(idle->countries->front().name, "Estados Unidos");
  EXPECT_EQ(idle->regions->innerUnits->front().name, "Nueva York");
  // The parents are not asked again.
  EXPECT_EQ(idle->regions->parent, kUnitedStates);
  EXPECT_EQ(idle->cities->parent, kNewYork);

  // A reload keeps the language it has.
  forget();
  send(LocationEvent::reload());
  EXPECT_EQ(sent(), (QStringList{"countryList", "regionList 5681", "cityList 1"}));
  // The machine was made with "en"; a reload uses the language it has now and not the one it began
  // with.
  EXPECT_EQ(state().languageCode(), "es");
}

TEST_F(LocationMachineTest, ALanguageChangeCancelsARunningLookup) {
  loadNewYork();
  bloc->add(LocationEvent::selectZipCode(QStringLiteral("050000")));
  // Added before the lookup can be answered. The lookup must end without offering its place, or
  // the form would jump to Kazakhstan after the language changed.
  bloc->add(LocationEvent::updateLocale(QStringLiteral("es")));
  settle();
  EXPECT_EQ(count([](const LocationState& s) { return s.is<LocationFounded>(); }), 0);
  const auto* idle = state().as<LocationIdle>();
  ASSERT_NE(idle, nullptr) << state().toString().toStdString();
  EXPECT_EQ(idle->languageCode, "es");
  EXPECT_EQ(idle->regions->parent, kUnitedStates);
  EXPECT_EQ(idle->cities->parent, kNewYork);
}

TEST_F(LocationMachineTest, EventsTheStateDoesNotTakeNeverStopTheRunningLoad) {
  make(5681, 1);
  // Nothing is loaded yet: picks are refused.
  bloc->add(LocationEvent::selectCountry(kKazakhstan));
  EXPECT_TRUE(state().is<LocationInitial>());
  bloc->add(LocationEvent::reload());
  // Both events arrive during the first load. They must be dropped without cancelling it: three
  // requests are sent in all and the cities are New York's, not California's.
  bloc->add(LocationEvent::selectZipCode(QStringLiteral("10001")));
  bloc->add(LocationEvent::selectRegion(kCalifornia));
  settle();
  ASSERT_TRUE(state().is<LocationIdle>()) << state().toString().toStdString();
  EXPECT_EQ(state().cities()->parent, kNewYork);
  EXPECT_EQ(sent().size(), 3);
  // Nor does a language change to the language shown.
  bloc->add(LocationEvent::selectCountry(kKazakhstan));
  // Arrives while the regions of Kazakhstan are on their way. Were it taken, it would cut that
  // pick short and the old parent would stay.
  bloc->add(LocationEvent::updateLocale(QStringLiteral("en")));
  settle();
  EXPECT_EQ(state().regions()->parent, kKazakhstan);
  // The log was not emptied: three requests of the first load and one for the regions of 398.
  EXPECT_EQ(sent().size(), 4);
}

TEST_F(LocationMachineTest, ALanguageChangeOrRetryBeforeTheFirstListsKeepsTheFormsIds) {
  make(5681, 1);
  bloc->add(LocationEvent::reload());
  // The first lists have not arrived, so the ids can only come from the form. Losing them here
  // would load no cities for region 1.
  bloc->add(LocationEvent::updateLocale(QStringLiteral("es")));
  settle();
  ASSERT_TRUE(state().is<LocationIdle>()) << state().toString().toStdString();
  EXPECT_EQ(state().languageCode(), "es");
  // Compared by id, because in Spanish the region is named "Nueva York" and would differ from
  // `kNewYork`.
  EXPECT_EQ(state().cities()->parent.id, 1);

  // A first load that failed is tried again whole.
  forget();
  // A new machine, so the load starts from the form's ids again and in English.
  make(5681, 1);
  server.reply(QStringLiteral("/api/v1.9/countryList"), Json{{"message", "Countries are unavailable"}});
  send(LocationEvent::reload());
  const auto* error = state().as<LocationError>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message(), "Countries are unavailable");
  // Nothing had been loaded before the failure, so the error has no countries to carry.
  EXPECT_FALSE(error->countries.has_value());
  // Gives the path back to the simulated back office's own answer, so the same machine can now
  // succeed.
  server.removeHandler(QStringLiteral("/api/v1.9/countryList"));
  send(LocationEvent::reload());
  ASSERT_TRUE(state().is<LocationIdle>());
  EXPECT_EQ(state().cities()->parent.id, 1);

  // An empty country list is a failure: there is no parent to take.
  server.reply(QStringLiteral("/api/v1.9/countryList"), Json::array());
  // A fresh machine has no older countries to fall back on.
  make(5681);
  send(LocationEvent::reload());
  EXPECT_TRUE(state().is<LocationError>());
}

TEST_F(LocationMachineTest, FailedPicksKeepTheListsAndNeverLeaveALoadRunning) {
  loadNewYork();
  const LocationState before = state();
  server.reply(QStringLiteral("/api/v1.9/regionList"), Json{{"message", "down"}}, 500);
  send(LocationEvent::selectCountry(kKazakhstan));
  // A failed pick of a country ends in the very state before it. The failed pick of a region below
  // ends in an error that carries the old lists.
  EXPECT_EQ(state(), before);

  server.reply(QStringLiteral("/api/v1.9/cityList"), Json{{"message", "down"}}, 500);
  send(LocationEvent::selectRegion(kCalifornia));
  const auto* error = state().as<LocationError>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->cities, before.cities());
  EXPECT_EQ(error->regions, before.regions());

  // A pick that supersedes a load and then fails ends that load.
  server.removeHandler(QStringLiteral("/api/v1.9/cityList"));
  bloc->add(LocationEvent::updateLocale(QStringLiteral("es")));
  bloc->add(LocationEvent::selectCountry(kKazakhstan));
  settle();
  EXPECT_TRUE(state().is<LocationError>()) << state().toString().toStdString();
  // The regions are still the United States', from before the language change.
  EXPECT_EQ(state().regions(), before.regions());
}

TEST_F(LocationMachineTest, EventsAndStatesHaveTextForms) {
  // No machine is needed here, so `bloc` stays empty and the tear-down has nothing to settle.
  const std::pair<LocationEvent, const char*> events[] = {
      {LocationEvent::reload(), "LocationEvent.reload()"},
      {LocationEvent::selectZipCode(QStringLiteral("10001")), "LocationEvent.selectZipCode(zipCode: 10001)"},
      {LocationEvent::updateLocale(QStringLiteral("kk")), "LocationEvent.updateLocale(languageCode: kk)"},
      {LocationEvent::selectRegion(kNewYork),
       "LocationEvent.selectRegion(region: RegionUnit(id: 1, name: New York))"},
  };
  for (const auto& [event, text] : events) EXPECT_EQ(event.toString(), QLatin1String(text));
  // Events compare by value: two of a kind with equal contents are equal, two with different codes
  // are not.
  EXPECT_EQ(LocationEvent::reload(), LocationEvent::reload());
  EXPECT_NE(LocationEvent::selectZipCode(QStringLiteral("1")),
            LocationEvent::selectZipCode(QStringLiteral("2")));

  // Hides the fixture's `states` within this test. Values that are missing must appear as "null"
  // in the text.
  const std::pair<LocationState, const char*> states[] = {
      {LocationState(LocationInitial{QStringLiteral("en"), 5681, 1, std::nullopt}),
       "LocationState.initial(languageCode: en, countryId: 5681, regionId: 1, cityId: null)"},
      {LocationState(LocationIdle{QStringLiteral("en"), CountryList{kKazakhstan},
                                  RegionList{std::vector<RegionUnit>{kAlmatyRegion}, kKazakhstan},
                                  std::nullopt}),
       "LocationState.idle(languageCode: en, countries: [CountryUnit(id: 398, name: Kazakhstan, phoneMask: "
       "+7 ### ### "
       "## ##)], regions: LocationUnitList(innerUnits: [RegionUnit(id: 20, name: Almaty Region)], parent: "
       "CountryUnit(id: 398, name: Kazakhstan, phoneMask: +7 ### ### ## ##)), cities: null)"},
      {LocationState(LocationLoading{QStringLiteral("ru"), {}, {}, {}}),
       "LocationState.loading(languageCode: ru, countries: null, regions: null, cities: null)"},
  };
  for (const auto& [state, text] : states) EXPECT_EQ(state.toString(), QLatin1String(text));
}

// The scope of an address form: loaded at once, told the interface language.
class LocationScopeTest : public LocationMachineTest {
 protected:
  void TearDown() override {
    // The scope goes first, so that the change back to English does not reach it. The language
    // belongs to a single shared instance, and leaving it at "es" or "ru" would carry over into
    // the tests that follow.
    scope.reset();
    AppLocalizations::instance().load(QStringLiteral("en"));
    LocationMachineTest::TearDown();
  }
  std::unique_ptr<LocationScope> scope;
};

TEST_F(LocationScopeTest, TheScopeLoadsAtOnceAndFollowsTheInterfaceLanguage) {
  // Set before the scope is made, because the scope is given no language of its own.
  AppLocalizations::instance().load(QStringLiteral("en"));
  scope = std::make_unique<LocationScope>(repository, 5681, 1, 100);
  // Shares the scope's machine with the fixture, so that `state`, `settle` and `watch` work on it.
  // The load is already under way by now, which is why the present state is checked below and not
  // the log.
  bloc = scope->bloc();
  watch();
  EXPECT_TRUE(state().is<LocationLoading>());
  settle();
  ASSERT_TRUE(state().is<LocationIdle>());
  EXPECT_EQ(state().cities()->parent, kNewYork);

  // The test sends no event itself: the reload has to come from the scope noticing the change.
  AppLocalizations::instance().load(QStringLiteral("es"));
  settle();
  EXPECT_EQ(state().languageCode(), "es");
  EXPECT_EQ(state().countries()->front().name, "Estados Unidos");

  // A closed scope's machine takes nothing more.
  forget();
  // The fixture's `bloc` still holds the machine, so its state can be read after the scope is
  // gone. It stays at "es" because nobody passes on the change to "ru".
  scope.reset();
  AppLocalizations::instance().load(QStringLiteral("ru"));
  settle();
  EXPECT_TRUE(sent().isEmpty());
  EXPECT_EQ(state().languageCode(), "es");
}

}  // namespace
