#include <gtest/gtest.h>

#include "data/db/local_db.h"
#include "data/sources/local/sync_local_source.h"
#include "support/held_connection.h"
#include "support/temp_profile.h"

namespace {

// Table names reach SQL text here; only plain identifiers may.
class SyncLocalSourceTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    run(db.init(QStringLiteral("bistro")));
    run(db.rawUpdate("CREATE TABLE s_tips (id TEXT PRIMARY KEY, dtedit TEXT, idlink TEXT)"));
    run(db.rawUpdate("CREATE TABLE s_notes (id TEXT PRIMARY KEY, dtedit TEXT)"));
    run(db.insertManyBatch("s_tips", {Json{{"id", "1"}, {"dtedit", "2026-01-02 10:00:00"}, {"idlink", "0"}},
                                      Json{{"id", "2"}, {"dtedit", "2099-12-31"}, {"idlink", "2"}}}));
  }

  int count() { return run(db.rawQuery("SELECT count(*) AS n FROM s_tips")).front()["n"].get<int>(); }

  LocalDB& db = LocalDB::instance();
  SyncLocalSource source{db};
};

TEST_F(SyncLocalSourceTest, ANameThatIsNoIdentifierReadsAndClearsNothing) {
  for (const char* name : {"s_tips; DELETE FROM s_tips", "s_tips WHERE 1=1", "s-tips", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(run(source.newestChangeTime(QString::fromLatin1(name))), std::nullopt);
    EXPECT_EQ(run(source.newestChangeTimeUpTo(QString::fromLatin1(name), "2030-01-01 00:00:00")), std::nullopt);
    run(source.clearTable(QString::fromLatin1(name)));
    EXPECT_EQ(count(), 2);
  }
  run(source.clearTable("s_tips"));
  EXPECT_EQ(count(), 0);
}

TEST_F(SyncLocalSourceTest, TheWatermarkSkipsChangeTimesBeyondTheCeiling) {
  EXPECT_EQ(run(source.newestChangeTime("s_tips")), "2099-12-31");
  EXPECT_EQ(run(source.newestChangeTimeUpTo("s_tips", "2030-01-01 00:00:00")), "2026-01-02 10:00:00");
  EXPECT_EQ(run(source.newestChangeTimeUpTo("s_tips", "2020-01-01 00:00:00")), std::nullopt);
}

TEST_F(SyncLocalSourceTest, AMarkerMovesOnlyWhileTheRowStillHoldsTheOneItWasReadWith) {
  const Rows unsent = run(source.unsentRows("s_tips"));
  ASSERT_EQ(unsent.size(), 1u);
  run(db.rawUpdate("UPDATE s_tips SET idlink='-1' WHERE id='1'"));  // changed meanwhile
  run(source.setMarker("s_tips", "1", unsent.front()));
  EXPECT_EQ(run(source.changedRows("s_tips")).size(), 1u);
  run(source.setMarker("s_tips", "1", run(source.changedRows("s_tips")).front()));
  EXPECT_TRUE(run(source.unsentRows("s_tips")).empty());
}

// Each check is made while a transaction holds the connection, so that its
// first read suspends.
QCoro::Task<> markersWhileHeld(LocalDB& db, SyncLocalSource& source, QStringList tables, QStringList& log) {
  for (const QString& table : tables) {
    QCoro::Task<> held = holdConnection(db, log);
    const bool marker = co_await source.hasUploadMarker(table);
    log << table + (marker ? QStringLiteral(" marked") : QStringLiteral(" unmarked"));
    co_await held;
  }
}

TEST_F(SyncLocalSourceTest, TheUploadMarkerCheckWaitsForAHeldConnectionAndThenAnswers) {
  const QStringList tables{"s_tips", "s_notes", "s_missing"};
  QStringList log;
  run(markersWhileHeld(db, source, tables, log));
  EXPECT_EQ(log, (QStringList{"released", "s_tips marked", "released", "s_notes unmarked", "released",
                              "s_missing unmarked"}));
}

}  // namespace
