#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "app/registry/register_local_server.h"
#include "app/registry/service_registry.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/shifts_repository.h"
#include "domain/usecases/shifts/shift_use_cases.h"
#include "server/local_server_fixture.h"

namespace {

// A terminal made the venue's server in the middle of the day: the back
// office holds the sales point's open shift 9000 with the demo's orders of
// it, the server's own database none of them. Its requests go to its own
// local server, as the server settings make it.
class BackOfficeShiftTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    pointSyncAtBackOffice(account->issueToken());
    setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    setPref(QStringLiteral("port"), QString::number(httpPort()));
    setPref(QStringLiteral("token"), token);
    account->putRows(QStringLiteral("d_changes"), Json::array({shift("9000", nullptr)}));
    const QDir orders(QStringLiteral(":/support/fixtures/demo/orders"));
    for (const QString& file : orders.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
      QFile rows(orders.filePath(file));
      ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
      account->putRows(file.chopped(5), Json::parse(rows.readAll().toStdString()));
    }
    dayOrders = account->rows(QStringLiteral("d_order"), QStringLiteral("changeid = '9000'")).size();
    ASSERT_GT(dayOrders, 1u);
  }

  static Json shift(const char* id, const char* closedAt, const char* idlink = "9000") {
    return Json{{"id", id},           {"idlink", idlink},      {"idautomated_point", "1"},
                {"idworkplace", "1"}, {"employeeid", "1"},     {"dtopen", "2026-01-15 08:00:00"},
                {"dtclosed", closedAt ? Json(closedAt) : Json()}, {"closed", closedAt ? "1" : "0"},
                {"mark_deleted", "0"}};
  }
  size_t count(const QString& table, const QString& where = QStringLiteral("1")) {
    return query(QStringLiteral("SELECT id FROM ") + table + QStringLiteral(" WHERE ") + where).size();
  }
  QString openShift() {
    OpenShift open(sl<ShiftsRepository>(), sl<DBRepository>());
    return run(open.handle(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("1")));
  }

  size_t dayOrders = 0;
};

TEST_F(BackOfficeShiftTest, OpeningAShiftTakesTheBackOfficesOpenOneWithItsOrders) {
  EXPECT_EQ(openShift(), QStringLiteral("9000"));

  EXPECT_EQ(count(QStringLiteral("d_changes")), 1u);
  EXPECT_EQ(count(QStringLiteral("d_changes"), QStringLiteral("id = '9000' AND dtclosed IS NULL")), 1u);
  EXPECT_EQ(count(QStringLiteral("d_order"), QStringLiteral("changeid = '9000'")), dayOrders);
  EXPECT_EQ(count(QStringLiteral("t_order"), QStringLiteral("orderid = '9002'")), 3u);
  EXPECT_EQ(count(QStringLiteral("t_order_tax"), QStringLiteral("d_order_id = '9001'")), 2u);
  EXPECT_EQ(count(QStringLiteral("r_table_details"), QStringLiteral("table_row_id = '9003'")), 2u);
  // Rows the back office has wait for no upload, and none went up as new.
  EXPECT_EQ(count(QStringLiteral("d_order"), QStringLiteral("idlink IN ('0', '-1')")), 0u);
  EXPECT_EQ(count(QStringLiteral("d_changes"), QStringLiteral("idlink IN ('0', '-1')")), 0u);
  EXPECT_EQ(count(QStringLiteral("r_table_details"), QStringLiteral("idlink IN ('0', '-1')")), 0u);
  EXPECT_EQ(account->rows(QStringLiteral("d_changes")).size(), 1u);

  // Taken once: the next opening finds it here.
  server.clearRequests();
  EXPECT_EQ(openShift(), QStringLiteral("9000"));
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/get")).isEmpty());
}

// Started as the venue's server, the terminal takes the day before anyone
// asks: a client reading the open shift finds it and is offered no opening.
TEST_F(BackOfficeShiftTest, AServerStartingInTheDayTakesTheBackOfficesOpenShift) {
  run(RegisterLocalServer::takeBackOfficeShift());
  EXPECT_EQ(count(QStringLiteral("d_changes"), QStringLiteral("id = '9000' AND dtclosed IS NULL")), 1u);
  EXPECT_EQ(count(QStringLiteral("d_order"), QStringLiteral("changeid = '9000'")), dayOrders);
  const std::optional<DChange> open = run(GetDChanges(sl<ShiftsRepository>()).handle(
      QStringLiteral("idautomated_point = '1'")));
  ASSERT_TRUE(open.has_value());
  EXPECT_EQ(open->id, QStringLiteral("9000"));
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/create")).isEmpty());
}

// The server that took no day at its start (it started before the back
// office opened one, or before it had its synchronisation token): the first
// read of the shifts takes it, so a client's first sign-in goes on with the
// back office's shift and is not asked to open one; a back office that does
// not answer leaves the read to what the server holds.
TEST_F(BackOfficeShiftTest, AShiftReadOfAServerWithoutTheDayFollowsTheBackOfficesOpenShift) {
  const auto newest = [] {
    return run(GetDChanges(sl<ShiftsRepository>()).handle(QStringLiteral("idautomated_point = '1'")));
  };
  server.kill();
  EXPECT_FALSE(newest().has_value());
  EXPECT_EQ(count(QStringLiteral("d_changes")), 0u);
  ASSERT_TRUE(server.restart());

  const std::optional<DChange> open = newest();
  ASSERT_TRUE(open.has_value());
  EXPECT_EQ(open->id, QStringLiteral("9000"));
  EXPECT_FALSE(open->dtclosed.has_value() && !open->dtclosed->isEmpty());
  EXPECT_EQ(count(QStringLiteral("d_order"), QStringLiteral("changeid = '9000'")), dayOrders);
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/create")).isEmpty());

  // Held now: the next reads ask the back office nothing.
  server.clearRequests();
  EXPECT_EQ(newest().value_or(DChange{}).id, QStringLiteral("9000"));
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/get")).isEmpty());
}

// What the server holds or cannot learn decides: it opens its own shift when
// the back office has none open or does not answer, and never opens again
// a shift it closed itself.
TEST_F(BackOfficeShiftTest, TheServerOpensItsOwnShiftWhereTheBackOfficeHasNoneToHandOn) {
  struct Case {
    const char* name;
    Json atBackOffice;
    Json here;
    bool backOfficeDown;
  };
  const Case cases[] = {
      {"the back office's newest shift is closed", shift("9000", "2026-01-15 07:00:00"), Json(), false},
      {"the back office does not answer", shift("9000", nullptr), Json(), true},
      {"the server closed that shift and has not sent it yet", shift("9000", nullptr),
       shift("9000", "2026-01-15 09:30:00", "-1"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec(QStringLiteral("DELETE FROM d_changes"));
    exec(QStringLiteral("DELETE FROM d_order"));
    if (!c.here.is_null()) insert(QStringLiteral("d_changes"), Json::array({c.here}));
    account->putRows(QStringLiteral("d_changes"), Json::array({c.atBackOffice}));
    if (c.backOfficeDown) server.kill();

    const QString opened = openShift();
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_NE(opened, QStringLiteral("9000"));
    EXPECT_EQ(count(QStringLiteral("d_order")), 0u);
    if (!c.here.is_null()) {
      EXPECT_EQ(count(QStringLiteral("d_changes"), QStringLiteral("id = '9000' AND idlink = '-1' AND dtclosed IS NOT NULL")), 1u);
    }
    if (c.backOfficeDown) ASSERT_TRUE(server.restart());
  }
}

}  // namespace
