/*
 * Runs InventoryDeletion against rows that exist both on the simulated back office and in the
 * local database. Set-up seeds the server and pulls, so both sides start alike. The deletion gets
 * its query, send and pull as functions that log each call before doing the real work, or throwing
 * in its place. The tests then compare those logs, the outcome and the local rows still live.
 */
#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "data/db/local_db.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/exchange/inventory_deletion.h"
#include "domain/usecases/sync/sync_tables.h"
#include "support/registered_terminal.h"

namespace {

// The deletion over the simulated back office and the terminal's local
// database, with a catalogue of 2,500 live items.
class InventoryDeletionTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    // The base set-up comes first because `account` is used straight after it. The pull comes
    // last, since it is what carries the seeded rows into the local tables.
    RegisteredTerminal::SetUp();
    for (const char* table : {"s_items", "s_modificator_s_items", "s_modifier", "s_nds_type"})
      account->removeRows(QString::fromLatin1(table), QStringLiteral("1 = 1"));
    Json items = Json::array();
    for (int i = 1; i <= 2500; ++i)
      items.push_back(Json{{"id", std::to_string(70000 + i)}, {"name", "Item " + std::to_string(i)},
                           {"mark_deleted", "0"}});
    // Already marked, and with an id before 70001: were it counted as live, the check below would
    // find 2,501 items.
    items.push_back(Json{{"id", "69999"}, {"name", "Gone"}, {"mark_deleted", "1"}});
    account->putRows(QStringLiteral("s_items"), items);
    account->putRows(QStringLiteral("s_modifier"), Json::array({Json{{"id", "501"}, {"name", "Sauce"},
                                                                     {"mark_deleted", "0"}}}));
    run(sl<SyncTables>()->syncTableByList(InventoryDeletion::pulledTables(), true, false));
    ASSERT_EQ(live("s_items"), 2500);
  }

  int live(const char* table) {
    return static_cast<int>(
        run(LocalDB::instance().rawQuery(
                QStringLiteral("SELECT id FROM %1 where mark_deleted = 0").arg(QLatin1String(table))))
            .size());
  }

  // `failAt` makes that slice (counted from 1 over the run) fail.
  InventoryDeletion::Services services(int failAt = 0) {
    // The functions hold `this`, so the fixture must outlive the deletion that uses them.
    InventoryDeletion::Services s;
    s.query = [](QString sql) { return LocalDB::instance().rawQuery(std::move(sql)); };
    auto remote = std::make_shared<DBRemoteSourceImpl>();
    s.send = [this, remote, failAt](std::vector<Json> rows, QString table) -> QCoro::Task<> {
      // Logged before the failure check, so a refused slice counts too. With `failAt` 2 the log
      // holds two entries; 0 never matches, as the size is at least 1 here.
      slices.push_back({table, static_cast<int>(rows.size())});
      if (static_cast<int>(slices.size()) == failAt) throw std::runtime_error("The back office refused the slice");
      co_await remote->updateMultipleRows(std::move(rows), std::move(table));
    };
    s.pull = [this](QStringList tables) -> QCoro::Task<> {
      pulled << tables;
      co_await sl<SyncTables>()->syncTableByList(tables, true, false);
    };
    return s;
  }

  std::vector<std::pair<QString, int>> slices;
  QList<QStringList> pulled;
};

TEST_F(InventoryDeletionTest, EveryLiveRowIsSentInSlicesOfAThousandAndThePullBringsTheMarksHome) {
  std::vector<int> progress;
  const InventoryDeletion::Outcome outcome =
      run(InventoryDeletion(services()).run([&](int sent) { progress.push_back(sent); }));
  EXPECT_FALSE(outcome.error.has_value()) << outcome.error.value_or(QString()).toStdString();
  EXPECT_EQ(outcome.deleted, 2501);
  const std::vector<std::pair<QString, int>> expected = {
      {"s_items", 1000}, {"s_items", 1000}, {"s_items", 500}, {"s_modifier", 1}};
  EXPECT_EQ(slices, expected);  // tables without live rows send nothing
  // Running totals across tables, not sizes of slices: 1000, 1000 + 1000, 2000 + 500, 2500 + 1.
  EXPECT_EQ(progress, (std::vector<int>{1000, 2000, 2500, 2501}));
  // Each row went as its id and the deletion mark only.
  const QList<RecordedRequest> updates = server.requestsTo(QStringLiteral("/api/v1.9/update"));
  ASSERT_FALSE(updates.isEmpty());
  const std::string first = updates.front().json().dump();
  EXPECT_NE(first.find(R"({"id":"70001","mark_deleted":"1"})"), std::string::npos) << first.substr(0, 300);
  EXPECT_EQ(pulled, (QList<QStringList>{{"s_modificator_s_items", "s_items", "s_modifier", "s_nds_type"}}));
  EXPECT_EQ(live("s_items"), 0);
  EXPECT_EQ(live("s_modifier"), 0);
}

TEST_F(InventoryDeletionTest, AFailedSliceStopsTheRunSaysHowManyWentAndStillPulls) {
  // The second slice throws before it reaches the server, so 2,500 - 1,000 = 1,500 items stay
  // live.
  const InventoryDeletion::Outcome outcome = run(InventoryDeletion(services(2)).run());
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_TRUE(outcome.error->contains("refused")) << outcome.error->toStdString();
  EXPECT_EQ(outcome.deleted, 1000);
  EXPECT_EQ(slices.size(), 2u);  // nothing after the failure, the modifier's table neither
  ASSERT_EQ(pulled.size(), 1);
  // The terminal holds what the server holds: the first thousand deleted.
  EXPECT_EQ(live("s_items"), 1500);
  EXPECT_EQ(live("s_modifier"), 1);
}

}  // namespace
