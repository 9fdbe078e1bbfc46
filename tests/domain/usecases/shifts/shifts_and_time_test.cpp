/*
 * Covers opening and checking shifts, the time cards of employees, and times taken from the
 * server's clock. The use cases run through real repositories against the simulated back office,
 * while a local table tells whether shifts are kept per workplace. Most tests look at the request
 * that was sent as well as the result. They also fix how failures show: some calls throw, while
 * others log and return an empty result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/status/bottom_status_bar_stream.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "core/errors/server_unreachable.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/db_repository_impl.h"
#include "data/repositories/shifts_repository_impl.h"
#include "data/repositories/orders_repository.h"
#include "data/repositories/time_clock_repositories.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/local/orders_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/shifts/shift_use_cases.h"
#include "domain/usecases/time/server_time_use_cases.h"
#include "support/orders_back_office_fixture.h"

namespace {

class ShiftsTest : public OrdersBackOfficeTest {
 protected:
  // The local schema can only be created once the base set-up is done and the local database is
  // open.
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    openLocalDb();
    createLocalSchema();
  }

  // Replaces the row instead of adding one, so a test can switch the setting back and forth and
  // one row remains.
  void salesPointKeepsShiftsPerWorkplace(bool perWorkplace) {
    run(LocalDB::instance().deleteRows(QStringLiteral("s_automated_point")));
    Json row = Json::object();
    row["id"] = "1";
    row["divChangeWorkplace"] = perWorkplace ? "1" : "0";
    run(LocalDB::instance().insert(QStringLiteral("s_automated_point"), row));
  }

  // Writes straight to the table, past the check that refuses a second open shift, so tests can
  // set up states the server would not accept. The close time is Json so that null, empty text and
  // the text "null" can be told apart.
  void shiftOnServer(const char* id, const char* workplace, const Json& closedAt, const char* openedAt) {
    Json row = Json::object();
    row["id"] = id;
    row["idautomated_point"] = "1";
    row["idworkplace"] = workplace;
    row["dtopen"] = openedAt;
    row["dtclosed"] = closedAt;
    account->putRows(QStringLiteral("d_changes"), Json::array({row}));
  }

  std::shared_ptr<DBRemoteSourceImpl> remote = std::make_shared<DBRemoteSourceImpl>();
  std::shared_ptr<ShiftsRepository> tables = std::make_shared<ShiftsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), remote);
  std::shared_ptr<OrdersRepository> ordersRepository = std::make_shared<OrdersRepositoryImpl>(
      std::make_shared<OrdersLocalSourceImpl>(), std::make_shared<OrdersRemoteSourceImpl>());
};

// One sales point keeps one open shift (one per workplace when it keeps
// shifts per workplace): opening takes the one the server has, and the
// server refuses a second one beside it.
TEST_F(ShiftsTest, OpeningTakesTheShiftTheServerHasOpenAndTheServerRefusesASecond) {
  struct Case {
    const char* name;
    bool perWorkplace;
    const char* workplace;  // of the shift on the server
    Json closedAt;
    bool taken;
  };
  // Case by case: a shift of workplace 2 counts for workplace 1 when the sales point shares one
  // shift, but not when shifts are kept per workplace. A closed shift is not taken even at the
  // same workplace.
  const Case cases[] = {
      {"open for the sales point", false, "2", nullptr, true},
      {"open for this workplace", true, "1", nullptr, true},
      {"open for another workplace, shifts per workplace", true, "2", nullptr, false},
      {"closed", false, "1", "2026-01-15 07:00:00", false},
  };
  const auto settings = std::make_shared<DBRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), remote);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    account->removeRows(QStringLiteral("d_changes"), QStringLiteral("1=1"));
    salesPointKeepsShiftsPerWorkplace(c.perWorkplace);
    // The setting goes to the server as well as the local table, so that both follow the same
    // rule: the client when it looks for an open shift, the server when it refuses one.
    account->putRows(QStringLiteral("s_automated_point"),
                     Json::array({Json{{"id", "1"}, {"divChangeWorkplace", c.perWorkplace ? "1" : "0"}}}));
    shiftOnServer("700", c.workplace, c.closedAt, "2026-01-15 08:00:00");
    server.clearRequests();
    // The first case finds shift 700 and returns its id without a create. In the last two cases
    // nothing fits, so one create is sent and the id of the new shift comes back.
    const QString id = run(OpenShift(tables, settings).handle("1", "7", "1"));
    if (c.taken) {
      EXPECT_EQ(id, "700");
      EXPECT_TRUE(server.requestsTo("/api/v1.9/create").empty());
    } else {
      EXPECT_FALSE(id.isEmpty());
      EXPECT_NE(id, "700");
      EXPECT_EQ(server.requestsTo("/api/v1.9/create").size(), 1);
    }
    // A second open shift sent all the same is refused and not stored.
    const Json refused = run(CreateDChanges(tables).handle("1", "8", "1"));
    // By now there is an open shift in every case, either 700 or the new one. Employee 8 is used
    // only for this attempt, so a search for that id shows whether it was stored.
    EXPECT_FALSE(refused.contains("data")) << refused.dump();
    EXPECT_EQ(account->rows(QStringLiteral("d_changes"), QStringLiteral("employeeid = '8'")).size(), 0u);
  }
}

TEST_F(ShiftsTest, OpeningAShiftWhileTheServerDoesNotAnswerOpensNone) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const auto settings = std::make_shared<DBRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), remote);
  salesPointKeepsShiftsPerWorkplace(false);
  server.kill();
  // No answer must not be read as no open shift, because that would lead to opening one. The call
  // throws instead of returning an empty id.
  EXPECT_THROW(run(OpenShift(tables, settings).handle("1", "7", "1")), ServerUnreachableException);
  // The server is brought back before its records are examined; they must show that no create
  // arrived and no shift was stored.
  ASSERT_TRUE(server.restart());
  EXPECT_TRUE(server.requestsTo("/api/v1.9/create").empty());
  EXPECT_EQ(account->rows(QStringLiteral("d_changes")).size(), 0u);
}

TEST_F(ShiftsTest, OpenedShiftIsReadBackAsTheCurrentOne) {
  const Json reply = run(CreateDChanges(tables).handle("1", "7", "1"));
  const Json sent = server.requestsTo("/api/v1.9/create").last().json();
  EXPECT_EQ(sent["table"], "d_changes");
  std::vector<std::string> keys;
  for (auto it = sent["data"].begin(); it != sent["data"].end(); ++it) keys.push_back(it.key());
  // The order of the columns is checked along with their names.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "idlink", "idworkplace", "dtopen", "idautomated_point", "employeeid"}));
  EXPECT_EQ(sent["data"]["dtopen"], "now()");

  const QString id = QString::fromStdString(reply["data"]["id"].get<std::string>());
  // currentChange() takes no id. It reads the one stored under changeid, as the condition of the
  // request further down shows.
  setPref(QStringLiteral("changeid"), id);
  const std::optional<DChange> current = run(GetDChanges(tables).currentChange());
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(current->id, id);
  EXPECT_EQ(current->employeeid, "7");
  // The shift was sent with the text "now()", so the stored time is the server's and not one made
  // up by the client.
  EXPECT_EQ(current->dtopen, BackOfficeAccount::now());
  EXPECT_FALSE(current->dtclosed.has_value());
  EXPECT_EQ(current->packed_order_id, "null");  // a column without a value reads "null"
  const Json get = server.requestsTo("/api/v1.9/get").last().json();
  EXPECT_EQ(get, (Json{{"table", "d_changes"}, {"condition", ("id = '" + id + "'").toStdString()},
                       {"sort", "dtopen desc"}, {"limit", "1"}, {"page", "0"}}));
  EXPECT_TRUE(BottomStatusBarStream::instance().text().isEmpty());

  server.reply("/api/v1.9/create", Json{{"message", "down"}}, 500);
  // A failed create gives an empty object and does not throw, so a caller has to look for the data
  // itself.
  EXPECT_EQ(run(CreateDChanges(tables).handle("1", "7", "1")), Json::object());
}

TEST_F(ShiftsTest, ShiftOpenRule) {
  struct Case {
    const char* name;
    Json closedAt;
    const char* workplace;  // of the newest shift
    bool perWorkplace;
    bool open;
  };
  // Each case's shift is newer than those of the cases before it.
  const Case cases[] = {
      {"no close time", Json(), "1", false, true},
      {"close time \"null\"", Json("null"), "1", false, true},
      {"empty close time", Json(""), "1", false, true},
      {"closed", Json("2026-01-15 11:00:00"), "1", false, false},
      {"open on another workplace, shifts per sales point", Json(), "2", false, true},
      // The newest shift of this workplace is the closed one above.
      {"open on another workplace, shifts per workplace", Json(), "2", true, false},
  };
  CheckShiftIsOpen check(ordersRepository, tables);
  int hour = 10;
  for (const Case& c : cases) {
    // Opening times run from 10:00 to 15:00, one hour per case, which keeps the latest case the
    // newest. The case name serves as the row id, so no row replaces another.
    const std::string openedAt = QStringLiteral("2026-01-15 %1:00:00").arg(hour++).toStdString();
    shiftOnServer(c.name, c.workplace, c.closedAt, openedAt.c_str());
    salesPointKeepsShiftsPerWorkplace(c.perWorkplace);
    EXPECT_EQ(run(check.handle(QStringLiteral("1"))), c.open) << c.name;
  }
  const Json condition = server.requestsTo("/api/v1.9/get").last().json()["condition"];
  // The workplace is part of the condition only while shifts are kept per workplace; after the
  // switch below, the sales point stands alone.
  EXPECT_EQ(condition, "idautomated_point = '1' AND idworkplace = '1'");
  salesPointKeepsShiftsPerWorkplace(false);
  run(check.handle(QStringLiteral("1")));
  EXPECT_EQ(server.requestsTo("/api/v1.9/get").last().json()["condition"], "idautomated_point = '1'");
  EXPECT_TRUE(log->entries.isEmpty());

  server.reply("/api/v1.9/get", Json{{"data", false}});
  // A reply with false instead of rows means no open shift, and it is not treated as a failure.
  EXPECT_FALSE(run(check.handle(QStringLiteral("1"))));
  // The scripted reply is removed so that the next failure comes from the missing sales point id
  // alone.
  server.removeHandler("/api/v1.9/get");
  // A read that cannot be made tells nothing of the shift: it fails, logged.
  run(SharedDB::instance().remove(QStringLiteral("apid")));
  EXPECT_THROW(run(check.handle(QStringLiteral("1"))), std::exception);
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries.front().startsWith("OrdersRemoteSourceImpl/checkIsShiftOpen: "));
}

TEST_F(ShiftsTest, TimeCardsShowTheLatestEventOfEachEmployee) {
  CreateRemoteTransaction record(std::make_shared<DUrvTransactionsRepositoryImpl>(
      std::make_shared<DUrvTransactionsRemoteSourceImpl>()));
  auto event = [](const char* employee, const char* name, const char* state, const char* kind) {
    DURVTransaction e;
    e.id_employee = employee;
    e.name = name;
    e.state = state;
    e.event = kind;
    e.dt = QStringLiteral("now()");
    e.roleid = QStringLiteral("2");
    return e;
  };
  run(record.handle(event("7", "clockin", "1", "0")));
  // One hour passes (3,600,000 ms), so the clock-out of employee 7 is clearly later than the
  // clock-in. Without it both events would have the same time and the latest would not be defined.
  clock->advance(3'600'000);
  run(record.handle(event("7", "clockout", "0", "1")));
  run(record.handle(event("8", "clockin", "1", "0")));
  const Json sent = server.requestsTo("/api/v1.9/create").last().json();
  std::vector<std::string> keys;
  for (auto it = sent["data"].begin(); it != sent["data"].end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "id_employee", "state", "name", "dt", "roleid", "event"}));

  std::vector<DURVTransaction> cards = run(GetRemoteTimeCards(tables).handle());
  // The cards are sorted by employee here because the test does not rely on the order of the
  // report.
  std::sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a.id_employee < b.id_employee; });
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].name, "clockout");
  EXPECT_EQ(cards[0].state, "0");
  EXPECT_EQ(cards[1].name, "clockin");
  ASSERT_TRUE(cards[1].dateTime.has_value());
  // Employee 8 clocked in after the clock was moved, and it has not moved since, so the time on
  // the card equals the present one.
  EXPECT_EQ(*cards[1].dateTime, clock->now());
  EXPECT_EQ(server.requestsTo("/api/v1.9/getReport").last().json()["query"], DBRemoteSourceImpl::timeCardsQuery().toStdString());

  // A text instead of rows is no time card and no error.
  server.reply("/api/v1.9/getReport", Json("No rows"));
  EXPECT_TRUE(run(GetRemoteTimeCards(tables).handle()).empty());
  EXPECT_TRUE(log->entries.isEmpty());
  server.reply("/api/v1.9/getReport", Json{{"error", "1"}, {"message", "bad query"}});
  // An error reply gives an empty list as well, so a caller cannot tell it from a report without
  // rows.
  EXPECT_TRUE(run(GetRemoteTimeCards(tables).handle()).empty());

  // A time that cannot be read is kept as text while the parsed time stays empty, so the row
  // itself is not lost.
  const DURVTransaction odd = DURVTransaction::fromJson(Json{{"id", "1"}, {"dt", "yesterday"}});
  EXPECT_EQ(odd.dt, "yesterday");
  EXPECT_FALSE(odd.dateTime.has_value());
}

// Holds the two readers of server time. They use different repositories but the same back office,
// whose clock can be shifted against that of the device.
class ServerTimeTest : public OrdersBackOfficeTest {
 protected:
  std::shared_ptr<DBRepository> tables =
      std::make_shared<DBRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
  GetLastActionDifference lastAction{
      std::make_shared<TableServiceRepositoryImpl>(std::make_shared<TableServiceRemoteSourceImpl>())};
};

TEST_F(ServerTimeTest, LastActionSecondsFollowTheServersClockWhateverTheDeviceSays) {
  // The back office's clock runs three hours ahead of this device's.
  BackOfficeAccount::setClockOffset(3 * 3600);
  Json header = Json::object();
  header["id"] = "7001";
  header["last_action_dt"] = "now()";
  header["order_type"] = "1";
  Json body = Json::object();
  body["d_order"] = header;
  // The order is handed to the account directly, without a request, and its last action gets the
  // server's present time.
  account->orders().handle(QStringLiteral("addOrder"), body);
  // Twelve seconds pass on both clocks. Taking the device's time instead of the server's would
  // give 12 - 10800 = -10788.
  clock->advance(12'000);

  struct Case {
    const char* hostDBType;
    const char* nowExpression;
  };
  // The two database types need different expressions for the present time. The result must be 12
  // for both, and the query must contain the matching expression.
  for (const Case c : {Case{"sqlite", "datetime('now')"}, Case{"mysql", "now()"}}) {
    setPref(QStringLiteral("hostDBType"), QString::fromLatin1(c.hostDBType));
    EXPECT_EQ(run(lastAction.handle(QStringLiteral("7001"))), std::optional<qint64>(12)) << c.hostDBType;
    const QString query = QString::fromStdString(server.requestsTo("/api/v1.9/getReport").last().json()["query"].get<std::string>());
    EXPECT_TRUE(query.contains(QLatin1String(c.nowExpression))) << query.toStdString();
    EXPECT_TRUE(query.endsWith(QLatin1String("WHERE id = '7001'"))) << query.toStdString();
  }
  // The date and time read through the tables is the server's as well: the device's time plus
  // 10800 seconds.
  EXPECT_EQ(run(GetDBDateTime(tables).handle()), clock->now().addSecs(3 * 3600));
}

TEST_F(ServerTimeTest, LastActionUnknownCases) {
  // This header has no last action time, unlike the one in the test before.
  Json header = Json::object();
  header["id"] = "7002";
  header["order_type"] = "1";
  Json body = Json::object();
  body["d_order"] = header;
  account->orders().handle(QStringLiteral("addOrder"), body);
  EXPECT_EQ(run(lastAction.handle(QStringLiteral("7002"))), std::nullopt);  // never touched
  EXPECT_EQ(run(lastAction.handle(QStringLiteral("9999"))), std::nullopt);  // no such order
  // An untouched order and an unknown one are ordinary answers: no value and no log entry. No
  // value also differs from 0, which would mean an action just now.
  EXPECT_TRUE(log->entries.isEmpty());

  // An id that is not an id never reaches the query.
  server.clearRequests();
  EXPECT_EQ(run(lastAction.handle(QStringLiteral("1' OR '1'='1"))), std::nullopt);
  EXPECT_TRUE(server.requestsTo("/api/v1.9/getReport").isEmpty());
  // The refused id also gives no value, but it is logged, and that entry is what sets it apart
  // from an unknown order.
  ASSERT_EQ(log->entries.size(), 1);

  server.reply("/api/v1.9/getReport", Json{{"error", "7"}, {"message", "no such table"}});
  // Order 7002 exists, so the missing value comes from the error reply here. The failure is logged
  // and not thrown.
  EXPECT_EQ(run(lastAction.handle(QStringLiteral("7002"))), std::nullopt);
  ASSERT_EQ(log->entries.size(), 2);
  EXPECT_TRUE(log->entries.last().startsWith("TableServiceRemoteSourceImpl/getLastActionDifference: "));
}

}  // namespace
