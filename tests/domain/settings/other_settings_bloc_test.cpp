/*
 * Runs the other-settings state machine against a simulated server and a real local database. A
 * test adds an event, waits for a final status, then looks at the state, at the statuses passed on
 * the way and at the requests the server recorded. A load pulls the settings and keeps the live
 * rows of workplace 1, a create writes to the back office and reloads, and a dispose empties the
 * state. Work runs through the Qt event loop, so results appear only while a wait is spinning it.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <set>

#include "app/registry/service_registry.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "domain/settings/other_settings_bloc.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"
#include "support/registered_terminal.h"

namespace {

// Values are texts throughout, the deleted mark included, which is "1" or "0". The row belongs to
// point 1, and the caller chooses the workplace, so a foreign row can be made too.
Json otherSettingsRow(const char* id, const char* key, const char* value, const char* wp,
                      bool deleted = false) {
  return Json{{"id", id},
              {"key_name", key},
              {"key_value", value},
              {"ap_id", "1"},
              {"wp_id", wp},
              {"mark_deleted", deleted ? "1" : "0"},
              {"dtedit", "2026-12-01 10:00:00"}};
}

// The other-settings state machine with the terminal's own use cases, over
// the simulated back office and the local database of workplace 1.
class OtherSettingsBlocTest : public RegisteredTerminal {
 protected:
  // The bloc is built on the use cases taken from the registry, after the base set-up, and goes
  // before the base tear-down. The listener is attached last and sees each status from then on.
  void SetUp() override {
    RegisteredTerminal::SetUp();
    bloc = std::make_unique<OtherSettingsBloc>(sl<GetLocalSettings>(), sl<ScopedSettingWrite>(),
                                               sl<SyncTable>(), sl<GetLocalSAutomatedPoint>(),
                                               sl<GetLocalWorkplace>(), SharedDB::instance());
    following = bloc->onState([this](const OtherSettingsState& s) { statuses << s.status; });
  }
  void TearDown() override {
    // Cancelled before the bloc goes, because the callback captures the fixture and writes to its
    // status list.
    following.cancel();
    bloc.reset();
    RegisteredTerminal::TearDown();
  }

  // Sends the event and waits until the machine has settled on a final status.
  void send(OtherSettingsEvent event) {
    // Emptied first, because the bloc may still hold the final status of the event before. The
    // wait asks for at least one new entry and so cannot end on that old one.
    statuses.clear();
    bloc->add(std::move(event));
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after a
    // timed-out send still run.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return !statuses.isEmpty() && statuses.back() != OtherSettingsBlocStatus::loading &&
                 bloc->state().status != OtherSettingsBlocStatus::loading;
        },
        10'000));
    // Spins the event loop a little longer, so that a status sent right after the final one is
    // recorded too.
    QTest::qWait(20);
  }

  // Returned as a set, so the tests compare which rows are held and not their order.
  std::set<QString> keptIds() const {
    std::set<QString> ids;
    for (const CBaseConfig& row : bloc->state().settings) ids.insert(row.id);
    return ids;
  }

  // Pulls of different tables share one path, so the table named in the request body decides. A
  // body without that key counts as no match.
  int settingsPulls() const {
    int n = 0;
    for (const RecordedRequest& r : server.requestsTo(QStringLiteral("/api/v1.9/get"))) {
      if (r.json().value("table", Json()) == "c_base_config") ++n;
    }
    return n;
  }

  std::unique_ptr<OtherSettingsBloc> bloc;
  Subscription following;
  QList<OtherSettingsBlocStatus> statuses;
};

TEST_F(OtherSettingsBlocTest, TheLoadPullsAndKeepsThisWorkplacesLiveRowsWithTheLastTipRows) {
  // t2 must win over t1 because it comes later. d1 comes after t3 but is marked deleted, so t3
  // stays the tip.ask row. o1 belongs to workplace 2 and must not appear at all.
  account->putRows(
      QStringLiteral("c_base_config"),
      Json::array({otherSettingsRow("t1", "tip.use", "10", "1"), otherSettingsRow("t2", "tip.use", "15", "1"),
                   otherSettingsRow("t3", "tip.ask", "1", "1"),
                   otherSettingsRow("d1", "tip.ask", "0", "1", true),
                   otherSettingsRow("o1", "tip.use", "20", "2")}));
  setPref(QStringLiteral("is_server_on"), QStringLiteral("true"));
  setPref(QStringLiteral("accountName"), QStringLiteral("Bistro"));
  // The load reads its point and its workplace from the local database, so these two tables are
  // pulled beforehand.
  run(sl<SyncTable>()->handle(QStringLiteral("s_automated_point")));
  run(sl<SyncTable>()->handle(QStringLiteral("t_workplace")));
  // Forgets the requests of the two pulls above, so that what is counted next belongs to the load.
  server.clearRequests();
  send(OtherSettingsLoad{});
  const OtherSettingsState& state = bloc->state();
  EXPECT_EQ(state.status, OtherSettingsBlocStatus::completed);
  EXPECT_GE(settingsPulls(), 1);
  // The demo workplace's own rows 7, 9, 16 (the kiosk options), 17 (the
  // home's tile dragging), 19 (the assistant's options), 20 (the stored
  // order's kitchen ticket), 43 (the delivery board's options) and 61 (the
  // order-ready board's options) beside the tip rows.
  EXPECT_EQ(keptIds(), (std::set<QString>{"7", "9", "16", "17", "19", "20", "43", "61", "t1", "t2", "t3"}));
  ASSERT_TRUE(state.tipUse && state.tipAsk);
  EXPECT_EQ(state.tipUse->id, "t2");
  EXPECT_EQ(state.tipAsk->id, "t3");
  EXPECT_EQ(state.isServerConnect, true);
  // No preference for the client flag is set in this test, and it reads as false.
  EXPECT_EQ(state.isClientConnect, false);
  EXPECT_EQ(state.accountName, QStringLiteral("Bistro"));
  ASSERT_TRUE(state.ap && state.wp);
  EXPECT_EQ(state.ap->id, "1");
  EXPECT_EQ(state.wp->id, "1");

  // An empty local table keeps the lists held and still completes.
  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  send(OtherSettingsLoad{});
  EXPECT_EQ(bloc->state().status, OtherSettingsBlocStatus::completed);
  EXPECT_EQ(keptIds(), (std::set<QString>{"7", "9", "16", "17", "19", "20", "43", "61", "t1", "t2", "t3"}));
  EXPECT_EQ(bloc->state().tipUse->id, "t2");
}

// Two separate causes must end in the same way: a flag text that is neither true nor false, and a
// table that cannot be read.
TEST_F(OtherSettingsBlocTest, ALoadThatCannotReadItsRowsOrFlagsStaysFailed) {
  struct Case {
    const char* name;
    bool breakTable;
    const char* serverFlag;
  };
  // The table goes last: it is not made again.
  for (const Case& c :
       {Case{"server flag not a flag", false, "yes"}, Case{"rows unreadable", true, "false"}}) {
    SCOPED_TRACE(c.name);
    setPref(QStringLiteral("is_server_on"), QString::fromLatin1(c.serverFlag));
    if (c.breakTable) run(LocalDB::instance().rawUpdate(QStringLiteral("DROP TABLE c_base_config")));
    send(OtherSettingsLoad{});
    EXPECT_EQ(statuses.back(), OtherSettingsBlocStatus::failed);
    // Gives late work the time to arrive. A completed status coming after the failure would
    // overwrite it and show up in the next check.
    QTest::qWait(50);
    EXPECT_EQ(bloc->state().status, OtherSettingsBlocStatus::failed);
    EXPECT_TRUE(bloc->state().error && !bloc->state().error->isEmpty());
  }
}

TEST_F(OtherSettingsBlocTest, ACreateWritesAtThisWorkplacePullsAndReloads) {
  send(OtherSettingsCreateSetting{QStringLiteral("version_code"), QStringLiteral("245")});
  // send() may return on the final status of the write, before the reload has filled the list.
  // Waiting for rows as well makes sure the reload is done.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return bloc->state().status == OtherSettingsBlocStatus::completed && !bloc->state().settings.empty();
      },
      10'000));
  // Read from the simulated account and not from the local copy, so it proves that the write
  // reached the back office with point 1 and workplace 1.
  const Json rows =
      account->rows(QStringLiteral("c_base_config"), QStringLiteral("key_name = 'version_code'"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(json::text(rows[0], "key_value"), "245");
  EXPECT_EQ(json::text(rows[0], "ap_id"), "1");
  EXPECT_EQ(json::text(rows[0], "wp_id"), "1");
  // Its own pull, then the reload's.
  EXPECT_TRUE(QTest::qWaitFor([&] { return settingsPulls() >= 2; }, 10'000));
  // The new row has to be in the state as well, which shows that the reload picked it up.
  bool held = false;
  for (const CBaseConfig& row : bloc->state().settings)
    held = held || row.keyName == QLatin1String("version_code");
  EXPECT_TRUE(held);
}

TEST_F(OtherSettingsBlocTest, ACreateWithoutAWorkplaceFailsAndPullsNothing) {
  // An empty workplace id leaves the write without a place to go.
  setPref(QStringLiteral("wpid"), QString());
  send(OtherSettingsCreateSetting{QStringLiteral("version_code"), QStringLiteral("245")});
  QTest::qWait(50);
  EXPECT_EQ(bloc->state().status, OtherSettingsBlocStatus::failed);
  ASSERT_TRUE(bloc->state().error);
  // The error names the key that could not be written.
  EXPECT_TRUE(bloc->state().error->contains(QLatin1String("version_code")));
  EXPECT_EQ(settingsPulls(), 0);
  // The refusal comes before any traffic: no create request is sent, and the pull that follows a
  // successful write does not happen.
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/create")).isEmpty());
}

TEST_F(OtherSettingsBlocTest, TheEmployeeIsDefinedAndADisposeClearsEverything) {
  TWorkplace workplace;
  workplace.id = QStringLiteral("2");
  SEmployee employee;
  employee.id = QStringLiteral("31");
  send(OtherSettingsDefineEmployee{workplace, employee});
  // The exact list can be compared because send() clears it first: one loading, then one
  // completed.
  EXPECT_EQ(statuses, (QList<OtherSettingsBlocStatus>{OtherSettingsBlocStatus::loading,
                                                      OtherSettingsBlocStatus::completed}));
  ASSERT_TRUE(bloc->state().workplace && bloc->state().employee);
  EXPECT_EQ(bloc->state().workplace->id, "2");
  EXPECT_EQ(bloc->state().employee->id, "31");
  // Fills the settings beside the employee, so that the dispose has something of both to clear.
  send(OtherSettingsLoad{});
  ASSERT_FALSE(bloc->state().settings.empty());

  send(OtherSettingsDispose{});
  OtherSettingsState cleared;
  cleared.status = OtherSettingsBlocStatus::completed;
  // The whole state is compared, so any field left over from the load or the employee would fail.
  // A disposed state carries an empty sync date, which is set here by hand to match.
  cleared.lastSyncDate = QString();
  EXPECT_EQ(bloc->state(), cleared);
}

}  // namespace
