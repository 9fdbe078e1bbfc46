/*
 * Checks that pulls from the back office neither lose nor duplicate rows when things go wrong:
 * repeated full pulls, rows without an id, unusable change times, a clock that differs from the
 * server's, an owner destroyed in mid-pull, and tables that fail. Rows are planted in the
 * simulated account, a pull runs through SyncTables or SyncTable, and the local counts are
 * compared with the account. Where the watermark matters, the test reads it from the condition of
 * the last request sent for the table. Errors land in a recording sink installed for the length of
 * each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/status/bottom_status_bar_stream.h"
#include "data/db/local_db.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/sync/sync_tables.h"
#include "sync_fixture.h"

namespace {

// Keeps what the error log would store.
class PullRecordingSink : public ExceptionUtils::Sink {
 public:
  QCoro::Task<> record(RuntimeException error, QString, LogOptions) override {
    records.push_back(error);
    co_return;
  }
  void statusError(const QString&) override {}

  std::vector<RuntimeException> records;
};

// The id is a Json value and not a string so that a test can pass nullptr and get a row whose id
// is null.
Json tip(const Json& id, const std::string& name, const std::string& dtedit) {
  return Json{{"id", id}, {"name", name}, {"percent", "5"}, {"mark_deleted", "0"}, {"dtedit", dtedit}};
}

class PullReliabilityTest : public SyncFixture {
 protected:
  void SetUp() override {
    SyncFixture::SetUp();
    createLocalSchema();
    // The sink is global to ExceptionUtils, so TearDown takes it out again before the rest of the
    // fixture is dismantled.
    ExceptionUtils::setSink(sink);
  }
  void TearDown() override {
    ExceptionUtils::setSink(nullptr);
    SyncFixture::TearDown();
  }

  // What the PIN screen runs after a sign-in on a device's first start.
  void signInOnFirstStart() {
    // Moves the test clock by a minute, so that two sign-ins in a row do not happen at the same
    // moment.
    clock->advance(60'000);
    run(tables.handle(true));
  }

  int deletedLineRows() { return localCount("r_table_details", "key_name = 'delete_row'"); }

  std::shared_ptr<PullRecordingSink> sink = std::make_shared<PullRecordingSink>();
  // Uses the repositories of SyncFixture, which are ready by then because base class members are
  // initialised first.
  SyncTables tables{repository, sync, settings, BottomStatusBarStream::instance()};
};

TEST_F(PullReliabilityTest, TwoSignInsInARowKeepTheNotificationsAndDeletedLineRows) {
  const int deletedOnBackOffice = static_cast<int>(account->rows("r_table_details", "key_name = 'delete_row'").size());
  // Without rows of both kinds on the back office the later comparisons would pass on 0 == 0 and
  // prove nothing.
  ASSERT_GT(account->count("s_notifications"), 0);
  ASSERT_GT(deletedOnBackOffice, 0);

  signInOnFirstStart();
  EXPECT_EQ(localCount("s_notifications"), account->count("s_notifications"));
  EXPECT_EQ(deletedLineRows(), deletedOnBackOffice);

  // One notification arrives between the sign-ins; the second brings it
  // beside the ones the first one stored.
  account->putRows("s_notifications", Json::array({Json{{"id", "2"}, {"name", "Later"}, {"mark_deleted", "0"},
                                                         {"dtedit", clock->nowText().toStdString()}}}));
  signInOnFirstStart();
  EXPECT_EQ(localCount("s_notifications"), account->count("s_notifications"));
  EXPECT_EQ(deletedLineRows(), deletedOnBackOffice);

  clock->advance(60'000);
  // A pull that does not empty first must also leave both kinds of rows in place and add no
  // copies.
  run(tables.handle(false));
  EXPECT_EQ(localCount("s_notifications"), account->count("s_notifications"));
  EXPECT_EQ(deletedLineRows(), deletedOnBackOffice);
}

TEST_F(PullReliabilityTest, RowsWithoutIdAreRefusedAndLoggedByEveryKindOfPull) {
  account->putRows("s_tips", Json::array({tip(nullptr, "no id", "2026-01-12 10:00:00")}));
  // The account counts the planted row without an id too, hence one less is expected locally.
  const int tipsWithId = account->count("s_tips") - 1;
  SyncTable one(repository, sync);
  // The four ways to start a pull, held as functions so that one loop puts them through the same
  // checks. The lambdas capture by reference and are called only while `one` and the fixture are
  // alive.
  const std::vector<std::pair<const char*, std::function<QCoro::Task<>()>>> pulls = {
      {"full pull by watermark", [&] { return tables.handle(false); }},
      {"replacing full pull", [&] { return tables.handle(true); }},
      {"pull by list in full", [&] { return tables.syncTableByList({"s_tips"}, true); }},
      {"one table", [&] { return one.handle("s_tips"); }},
  };
  for (const auto& [name, pull] : pulls) {
    SCOPED_TRACE(name);
    // The second round shows that a refused row is refused and logged again when it comes back,
    // with exactly one record per pull.
    for (int time = 0; time < 2; ++time) {
      // Cleared before each pull, as the size check below counts the records of that pull alone.
      sink->records.clear();
      clock->advance(60'000);
      run(pull());
      EXPECT_EQ(localCount("s_tips", "id IS NULL OR id = ''"), 0);
      EXPECT_EQ(localCount("s_tips"), tipsWithId);
      ASSERT_EQ(sink->records.size(), 1u);
      EXPECT_TRUE(sink->records.front().message().contains("s_tips")) << sink->records.front().message().toStdString();
    }
  }
}

// A change time that cannot be the watermark, stored as the back office sent it.
class UnsoundChangeTimeTest : public PullReliabilityTest, public ::testing::WithParamInterface<const char*> {};

// Every parameter sorts after "2026-01-15 12:00:30" when compared as plain text, so a watermark
// taken as the greatest string would stick at the odd value and rows 901 and 902 would never be
// asked for. Row 900 itself must still be stored.
TEST_P(UnsoundChangeTimeTest, DoesNotHideTheLaterChangesOfItsTable) {
  run(tables.handle(false));
  account->putRows("s_tips", Json::array({tip("900", "odd", GetParam())}));
  clock->advance(60'000);
  run(tables.syncTableByList({"s_tips"}, false));
  ASSERT_EQ(localCount("s_tips", "id = '900'"), 1);

  account->putRows("s_tips", Json::array({tip("901", "by date", "2026-01-15 12:00:30")}));
  clock->advance(60'000);
  run(tables.handle(false));
  EXPECT_EQ(localCount("s_tips", "id = '901'"), 1);

  account->putRows("s_tips", Json::array({tip("902", "one table", "2026-01-15 12:01:30")}));
  run(SyncTable(repository, sync).handle("s_tips"));
  EXPECT_EQ(localCount("s_tips", "id = '902'"), 1);
  // The watermark is the time of row 901, the latest sound one stored before this pull, and not
  // the odd time of row 900. The comparison is >=, so a row stamped in that same second is asked
  // for again and not missed.
  EXPECT_EQ(getsOf("s_tips").last().json()["condition"], "`dtedit` >= \"2026-01-15 12:00:30\"");
}

// An order screen that closes while its pull waits for the back office
// leaves the pull to finish on its own.
TEST_F(PullReliabilityTest, APullWhoseOwnerGoesWhileItWaitsForTheBackOfficeStillLandsItsRows) {
  account->putRows("s_tips", Json::array({tip("904", "owner gone", "2026-01-15 12:01:30")}));
  auto owner = std::make_unique<SyncTable>(repository, sync);
  // A QCoro task starts at once and runs to its first suspension, so the pull is already under way
  // when its owner is destroyed. From there on it must not touch members of the SyncTable.
  QCoro::Task<> pull = owner->handle("s_tips");
  owner.reset();
  run(std::move(pull));
  EXPECT_EQ(localCount("s_tips", "id = '904'"), 1);
  EXPECT_TRUE(sink->records.empty());
}

INSTANTIATE_TEST_SUITE_P(ChangeTimes, UnsoundChangeTimeTest,
                         ::testing::Values("2099-12-31", "2099-12-31 23:59:59", "not a date", "2026-13-45 10:00:00",
                                           "31.12.2099", "99999999"));

TEST_F(PullReliabilityTest, ChangeTimeAheadOfThisTerminalButNotOfTheBackOfficeMovesTheWatermark) {
  run(tables.handle(false));
  EXPECT_TRUE(server.requestsTo("/api/v1.9/getReport").isEmpty());  // sound times ask nothing more

  // The terminal's clock stands at 12:00 and the back office's now at 13:00. A change at 12:30 is
  // then possible and may become the watermark, while one at 14:00 is ahead of both clocks and may
  // not.
  account->setClockOffset(3600);  // the back office's clock runs an hour ahead
  account->putRows("s_tips", Json::array({tip("900", "stamped ahead", "2026-01-15 12:30:00")}));
  account->putRows("s_tips", Json::array({tip("901", "far ahead", "2026-01-15 14:00:00")}));
  run(tables.syncTableByList({"s_tips"}, false));
  // The first pull stores the rows; the watermark they produce becomes visible only in the
  // condition of the next request, so the pull is run twice.
  run(tables.syncTableByList({"s_tips"}, false));
  EXPECT_EQ(getsOf("s_tips").last().json()["condition"], "dtedit >= \"2026-01-15 12:30:00\"");
  // Asked only by the pull that met a change time ahead of this terminal.
  EXPECT_EQ(server.requestsTo("/api/v1.9/getReport").size(), 1);

  // Two tables stamped ahead in one pull: the back office's clock is asked
  // once and serves both.
  account->putRows("s_tips", Json::array({tip("902", "ahead again", "2026-01-15 12:40:00")}));
  account->putRows("s_discount", Json::array({Json{{"id", "903"}, {"name", "ahead"}, {"mark_deleted", "0"},
                                                   {"dtedit", "2026-01-15 12:50:00"}}}));
  run(tables.syncTableByList({"s_tips", "s_discount"}, false));
  run(tables.syncTableByList({"s_tips", "s_discount"}, false));
  EXPECT_EQ(getsOf("s_tips").last().json()["condition"], "dtedit >= \"2026-01-15 12:40:00\"");
  EXPECT_EQ(getsOf("s_discount").last().json()["condition"], "dtedit >= \"2026-01-15 12:50:00\"");
}

TEST_F(PullReliabilityTest, ATableTheBackOfficeFailsHoldsUpNoOtherAndFailsThePull) {
  const std::set<std::string> failing = {"s_clients", "s_tips"};
  // Answers 500 for the two failing tables and passes other requests on to the account. The
  // handler refers to the local `failing` set, so it has to be removed before the set goes.
  server.on("/api/v1.9/get", [&](const RecordedRequest& r) {
    if (failing.count(r.json().value("table", ""))) return ScriptedReply::ofJson(Json{{"message", "busy"}}, 500);
    return *account->handle(r);
  });
  for (const bool clearFirst : {false, true}) {
    SCOPED_TRACE(clearFirst ? "replacing" : "by watermark");
    // A known value, so the check below can tell that a failed pull did not move the time of the
    // last sync.
    setPref("last_sync_time", "2026-01-01 00:00:00");
    clock->advance(60'000);
    EXPECT_THROW(run(tables.handle(clearFirst)), std::exception);
    for (const QString& table : SyncTables::syncedTables()) {
      // c_base_config is skipped because the terminal does not hold as many of its rows as the
      // account; the failing tables are skipped because they cannot be complete.
      if (table == "c_base_config" || failing.count(table.toStdString())) continue;
      EXPECT_EQ(localCount(table), account->count(table)) << table.toStdString();
    }
    EXPECT_EQ(localCount("s_clients"), 0);
    EXPECT_EQ(pref("last_sync_time"), "2026-01-01 00:00:00");
    // The running flag has to be cleared on the error path too, or it would still report a pull
    // after this one had failed.
    EXPECT_FALSE(SyncTables::isFullPullRunning());
  }

  server.removeHandler("/api/v1.9/get");
  // One ordinary pull is enough to catch up on the tables that failed, with no need to empty
  // anything first.
  run(tables.handle(false));
  EXPECT_EQ(localCount("s_clients"), account->count("s_clients"));
  EXPECT_EQ(localCount("s_tips"), account->count("s_tips"));
}

}  // namespace
