#include <gtest/gtest.h>

#include "data/db/dio_client.h"
#include "data/db/local_db.h"
#include "data/repositories/location_repository.h"
#include "data/sources/remote/location_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "support/back_office_fixture.h"
#include "support/failure_text.h"

namespace {

// Before any sign-in, as the setup wizard asks: no token is stored.
class LocationSourceTest : public BackOfficeFixture {
 protected:
  // The one request sent to `path`, its body as sent.
  RecordedRequest onlyRequestTo(const char* path) const {
    const QList<RecordedRequest> sent = server.requestsTo(QStringLiteral("/api/v1.9/") + QLatin1String(path));
    EXPECT_EQ(sent.size(), 1) << path;
    return sent.isEmpty() ? RecordedRequest{} : sent.last();
  }

  LocationRepositoryImpl repository{std::make_shared<LocationRemoteSourceImpl>(&RemoteDB::shared)};
};

TEST_F(LocationSourceTest, ListsAreAskedInTheLanguageWithoutAToken) {
  setPref(QStringLiteral("authentication.partner.token"), QStringLiteral("partner-secret"));
  const std::vector<CountryUnit> countries = run(repository.fetchCountries(QStringLiteral("en")));
  ASSERT_EQ(countries.size(), 3u);
  // The United States' id comes as a text, the others as numbers.
  EXPECT_EQ(countries[0],
            (CountryUnit{QStringLiteral("United States"), 5681, QStringLiteral("+1 ### ### ####")}));
  EXPECT_EQ(countries[1].id, 398);
  const RecordedRequest sent = onlyRequestTo("countryList");
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body, R"({"lang":"en"})");
  for (const RecordedRequest& request : server.requests()) {
    EXPECT_TRUE(request.header(QStringLiteral("authorization")).isEmpty());
    for (const QString& value : request.headers)
      EXPECT_FALSE(value.contains(QLatin1String("partner-secret")));
  }

  const std::vector<RegionUnit> regions = run(repository.fetchRegions(5681, QStringLiteral("es")));
  // Every state and the District of Columbia.
  ASSERT_EQ(regions.size(), 51u);
  EXPECT_EQ(regions[0], (RegionUnit{QStringLiteral("Nueva York"), 1}));
  EXPECT_EQ(onlyRequestTo("regionList").body, R"({"countryId":5681,"lang":"es"})");

  const std::vector<CityUnit> cities = run(repository.fetchCities(QStringLiteral("en"), 2));
  ASSERT_EQ(cities.size(), 2u);
  EXPECT_EQ(cities[1], (CityUnit{QStringLiteral("San Francisco"), 201}));
  EXPECT_EQ(onlyRequestTo("cityList").body, R"({"regionId":2,"lang":"en"})");
  EXPECT_TRUE(run(repository.fetchCities(QStringLiteral("en"), 999)).empty());
}

// A venue's server stores its own local server as "host" and "port", and
// its clients that server's: the lists come from the back office that the
// account's settings name, never from the local server, which has none.
TEST_F(LocationSourceTest, AVenueServerAndItsClientsAskTheBackOffice) {
  openLocalDb();
  createLocalSchema();
  run(LocalDB::instance().rawUpdate(
      QStringLiteral("INSERT INTO c_base_config (id, key_name, key_value, ap_id, wp_id, mark_deleted) "
                     "VALUES ('u', 'api.url', ?, '0', '0', '0')"),
      Json::array({server.apiBase().toStdString()})));
  // Where the local server would listen: nothing answers there.
  setPref(QStringLiteral("port"), QStringLiteral("1"));
  for (const char* role : {"is_server_on", "is_client_on"}) {
    server.clearRequests();
    setPref(QStringLiteral("is_server_on"), QStringLiteral("false"));
    setPref(QStringLiteral("is_client_on"), QStringLiteral("false"));
    setPref(QString::fromLatin1(role), QStringLiteral("true"));
    const std::vector<CountryUnit> countries = run(repository.fetchCountries(QStringLiteral("en")));
    EXPECT_EQ(countries.size(), 3u) << role;
    EXPECT_EQ(onlyRequestTo("countryList").body, R"({"lang":"en"})") << role;
    EXPECT_EQ(run(repository.fetchRegions(5681, QStringLiteral("en"))).size(), 51u) << role;
  }
  // The shared client still names the local server for everything else.
  run(RemoteDB::setEndpoint());
  EXPECT_EQ(RemoteDB::instance().baseUrl().port(), 1);
}

TEST_F(LocationSourceTest, AZipCodeGivesItsLocationOrNothing) {
  const std::optional<Location> found =
      run(repository.findLocation(5681, QStringLiteral("en"), QStringLiteral("96813")));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->country.id, 5681);
  EXPECT_EQ(found->region, (RegionUnit{QStringLiteral("Hawaii"), 3}));
  EXPECT_EQ(found->city, (CityUnit{QStringLiteral("Honolulu"), 300}));
  EXPECT_EQ(found->timezone, "Pacific/Honolulu");
  EXPECT_EQ(onlyRequestTo("locationByZipcode").body, R"({"zipcode":"96813","lang":"en","countryId":5681})");

  // An unknown code is an empty list: no location and no failure.
  EXPECT_FALSE(run(repository.findLocation(5681, QStringLiteral("en"), QStringLiteral("00000"))).has_value());
}

TEST_F(LocationSourceTest, RefusalsAndUnreadableRepliesFail) {
  struct Case {
    const char* reply;
    const char* failure;  // the message, or empty for any failure
  };
  const Case lists[] = {
      {R"({"message": "Service is down"})", "Service is down"},
      {R"({})", "Unexpected error"},
      {R"({"message": null})", "Unexpected error"},
      {R"("maintenance")", "Unexpected error"},
      // One element that does not read fails the whole list.
      {R"([{"id": 1, "name": "A", "phone_mask": ""}, {"id": "x", "name": "B", "phone_mask": ""}])", ""},
      {R"([{"id": 1, "name": "A", "phone_mask": ""}, {"id": 2, "phone_mask": ""}])", ""},
      {R"([{"id": 1, "name": "A", "phone_mask": ""}, 7])", ""},
  };
  for (const Case& c : lists) {
    server.reply(QStringLiteral("/api/v1.9/countryList"), Json::parse(c.reply));
    const QString failure = failureOf(repository.fetchCountries(QStringLiteral("en")));
    EXPECT_NE(failure, "(no failure)") << c.reply;
    if (*c.failure) EXPECT_EQ(failure, QLatin1String(c.failure)) << c.reply;
  }
  // The simulated back office's own refusal of a request without its key.
  server.removeHandler(QStringLiteral("/api/v1.9/countryList"));
  EXPECT_EQ(failureOf(repository.fetchCountries(QString())), "lang is required");

  for (const char* reply : {R"([{"timezone": "UTC"}])", R"({"timezone": "UTC"})", R"("none")"}) {
    server.reply(QStringLiteral("/api/v1.9/locationByZipcode"), Json::parse(reply));
    EXPECT_NE(failureOf(repository.findLocation(5681, QStringLiteral("en"), QStringLiteral("10001"))),
              "(no failure)")
        << reply;
  }
  server.reply(QStringLiteral("/api/v1.9/regionList"), Json{{"message", "down"}}, 500);
  EXPECT_THROW(run(repository.fetchRegions(5681, QStringLiteral("en"))), DioException);
}

}  // namespace
