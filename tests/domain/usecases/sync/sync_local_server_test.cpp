/*
 * Tests the upload from the venue's local database to the back office: table rows, log clean-up,
 * orders, shifts and the database dump. The idlink column is the shared thread: "0" means not yet
 * sent, "-1" means changed since, and another value is the id known to the back office. Tests
 * insert rows with a marker, run SyncLocalServer, then check the requests, the account and the new
 * marker. SyncLocalServerTest covers plain tables and overlapping runs; LocalServerUploadTest adds
 * server mode with a scripted order engine. Timing rests on the test clock, which starts at
 * 2026-01-15 12:00:00.
 */
#include <QCryptographicHash>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/status/bottom_status_bar_stream.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/order_payment.h"
#include "domain/usecases/sync/order_uploader.h"
#include "domain/usecases/sync/sync_local_server.h"
#include "sync_fixture.h"

namespace {

// The date decides whether clean-up may take the row and the idlink whether an upload still has
// to, so tests vary these two and leave the rest fixed.
Json logRow(int id, const QString& date, const char* idlink = "0") {
  return Json{{"id", std::to_string(id)}, {"desc", "entry " + std::to_string(id)}, {"ip", nullptr},
              {"userid", nullptr},        {"usertype", nullptr},                   {"idlink", idlink},
              {"mark_deleted", "0"},      {"date", date.toStdString()}};
}

Json clientRow(int id, const char* idlink) {
  return Json{{"id", std::to_string(id)}, {"guid", "g" + std::to_string(id)}, {"idlink", idlink},
              {"name", "Client " + std::to_string(id)}, {"mark_deleted", "0"}, {"phone", "555"}};
}

// Ids of the rows sent by the "/create" requests of `table`.
std::multiset<std::string> createdIds(const QList<RecordedRequest>& requests, const std::string& table) {
  // A multiset keeps repeats, so comparing its size with that of a std::set of the same ids
  // reveals a row sent twice.
  std::multiset<std::string> ids;
  for (const RecordedRequest& r : requests) {
    const Json body = r.json();
    if (r.path != "/api/v1.9/create" || body.value("table", "") != table) continue;
    for (const Json& row : body["data"]) ids.insert(row["id"].get<std::string>());
  }
  return ids;
}

// Runs an upload to its end without waiting for it.
QCoro::Task<> runAndFlag(SyncLocalServer& upload, bool& done) {
  // The failure is swallowed because the callers care only that the run has ended. Both references
  // are used after the first suspension, so the upload and the flag must outlive the coroutine.
  try {
    co_await upload.handle();
  } catch (...) {
  }
  done = true;
}

class SyncLocalServerTest : public SyncFixture {
 protected:
  void SetUp() override {
    SyncFixture::SetUp();
    createLocalSchema();
    // Records the text of every status from here on. The connection has `listening` as its context
    // object, so it ends when that object is destroyed.
    QObject::connect(&BottomStatusBarStream::instance(), &BottomStatusBarStream::statusAdded, &listening,
                     [this](const BottomStatus& status) { statuses << status.type.text; });
  }

  void insert(const QString& table, const Json& rows) {
    Rows list(rows.begin(), rows.end());
    run(LocalDB::instance().insertManyBatch(table, list));
  }

  // Ids run upwards from firstId, but the idlink is the same for all rows: three rows from 100
  // with "100" are 100, 101 and 102, each marked uploaded.
  void insertLogs(int count, int firstId, const QString& date, const char* idlink = "0") {
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) rows.push_back(logRow(firstId + i, date, idlink));
    insert("z_logs", rows);
  }

  QString idlinkOf(const QString& table, const QString& id) {
    const Rows rows = run(LocalDB::instance().rawQuery("SELECT idlink FROM " + table + " WHERE id='" + id + "'"));
    return rows.empty() ? QStringLiteral("<gone>") : json::text(rows.front(), "idlink");
  }

  // Looks for a part of the text, as a status may carry more around the words a test knows.
  bool statusSeen(const QString& text) const {
    for (const QString& s : statuses) {
      if (s.contains(text)) return true;
    }
    return false;
  }

  SyncLocalServer upload{repository, sync, BottomStatusBarStream::instance()};
  // Declared before `listening` and so destroyed after it; no status can reach the list once it is
  // gone.
  QStringList statuses;
  QObject listening;  // ends the status connection with the test
};

TEST_F(SyncLocalServerTest, LogRowsGoUpAHundredPerRunAndEachRowOnce) {
  // 1500 rows at 100 per run take 15 runs: one here and 14 in the loop below.
  insertLogs(1500, 1, "2026-01-15 11:00:00");
  run(upload.handle());

  EXPECT_TRUE(statusSeen("Unloading tables z_logs(100)"));
  const auto creates = server.requestsTo("/api/v1.9/create");
  ASSERT_EQ(createdIds(creates, "z_logs").size(), 100u);
  EXPECT_EQ(account->count("z_logs"), 100);
  // A row is marked as uploaded by writing its own id into idlink; the 1400 others keep "0" and
  // wait for later runs.
  EXPECT_EQ(localCount("z_logs", "idlink = id"), 100);
  EXPECT_EQ(localCount("z_logs", "idlink = '0'"), 1400);
  // The marker never goes up.
  const Json firstBatch = creates.front().json();
  for (const Json& row : firstBatch["data"]) EXPECT_FALSE(row.contains("idlink"));

  for (int runs = 1; runs < 15; ++runs) run(upload.handle());
  const auto ids = createdIds(server.requestsTo("/api/v1.9/create"), "z_logs");
  EXPECT_EQ(ids.size(), 1500u);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1500u);  // none twice
  EXPECT_EQ(localCount("z_logs", "idlink = '0'"), 0);
  server.clearRequests();
  // With nothing waiting, a run sends no creation at all, not even an empty one.
  run(upload.handle());
  EXPECT_TRUE(server.requestsTo("/api/v1.9/create").isEmpty());
}

TEST_F(SyncLocalServerTest, OldLogRowsAreDeletedOnlyOnceUploaded) {
  insertLogs(5, 1, "2026-01-13 10:00:00");            // two days old, waiting
  insertLogs(3, 100, "2026-01-13 10:00:00", "100");   // two days old, uploaded before
  insertLogs(2, 200, "2026-01-15 11:59:00");          // fresh
  Json requests = Json::array();
  for (int i = 0; i < 2; ++i) {
    // 25 hours old and still waiting: they must go up first and may be deleted in the same run.
    requests.push_back(Json{{"id", std::to_string(300 + i)}, {"uri", "/x"}, {"create_dt", "2026-01-14 11:00:00"},
                            {"idlink", "0"}});
  }
  requests.push_back(Json{{"id", "310"}, {"uri", "/y"}, {"create_dt", "2026-01-14 12:00:01"}, {"idlink", "310"}});
  insert("api_request", requests);

  run(upload.handle());

  // Everything waiting went up; then only the old uploaded rows left.
  EXPECT_EQ(account->count("z_logs"), 7);
  EXPECT_EQ(localCount("z_logs"), 2);
  EXPECT_EQ(localCount("z_logs", "id IN ('200', '201')"), 2);
  EXPECT_EQ(account->count("api_request"), 2);
  EXPECT_EQ(localCount("api_request"), 1);  // 23:59:59 old: kept
}

TEST_F(SyncLocalServerTest, RowsStayWaitingWhenTheBackOfficeRefusesThem) {
  // At 26 hours these rows are old enough for clean-up, so only their waiting marker can keep
  // them.
  insertLogs(10, 1, "2026-01-14 10:00:00");
  // The refusal stands in the body of an answered request. Unlike the 500 in the next test it does
  // not make the run throw; the rows just stay as they were.
  server.reply("/api/v1.9/create", Json{{"message", "error"}});
  run(upload.handle());
  EXPECT_EQ(localCount("z_logs", "idlink = '0'"), 10);
  EXPECT_EQ(localCount("z_logs"), 10);  // nothing deleted without an upload
}

TEST_F(SyncLocalServerTest, AFailedRequestEndsTheRunWithItsTextAndTheNextRunGoesOn) {
  // Clients are walked before the logs, so a failure on s_clients shows whether the run goes on to
  // later tables.
  insert("s_clients", Json::array({clientRow(921, "0")}));
  insertLogs(3, 1, "2026-01-13 10:00:00");
  server.reply("/api/v1.9/create", Json{{"message", "Internal error"}}, 500);
  // The exception is kept and not just expected, because its description has to match the end of
  // the last status shown.
  std::exception_ptr failure;
  try {
    run(upload.handle());
  } catch (...) {
    failure = std::current_exception();
  }
  ASSERT_TRUE(failure);
  ASSERT_FALSE(statuses.isEmpty());
  EXPECT_TRUE(statuses.last().endsWith(ExceptionUtils::describe(failure))) << statuses.last().toStdString();
  EXPECT_FALSE(SyncLocalServer::isUploadRunning());
  // The run stopped at the first table: the log rows were not even tried.
  EXPECT_TRUE(createdIds(server.requestsTo("/api/v1.9/create"), "z_logs").empty());
  EXPECT_EQ(localCount("z_logs"), 3);

  // Replaces the failing answer with the account's own, so the second run meets a working back
  // office.
  server.on("/api/v1.9/create", [this](const RecordedRequest& r) { return *account->handle(r); });
  run(upload.handle());
  EXPECT_EQ(idlinkOf("s_clients", "921"), "921");
  EXPECT_EQ(localCount("z_logs"), 0);  // uploaded, then old enough to go
}

TEST_F(SyncLocalServerTest, AChangeMadeDuringTheUploadIsNotOverwritten) {
  insert("s_clients", Json::array({clientRow(901, "0"), clientRow(902, "0")}));
  // The change is written while the request is being answered, after the batch was read and before
  // its result is stored. Marking by id alone would set 902 to uploaded and lose the new name.
  server.on("/api/v1.9/create", [this](const RecordedRequest& r) {
    // The local server changes client 902 while its creation travels.
    run(LocalDB::instance().rawUpdate("UPDATE s_clients SET idlink='-1', name='Changed' WHERE id='902'"));
    return *account->handle(r);
  });
  run(upload.handle());
  EXPECT_EQ(idlinkOf("s_clients", "901"), "901");

  // The creation's answer did not mark the changed row uploaded: it went
  // alone by "/update" in the same walk of the table, so the change arrived.
  const auto updates = server.requestsTo("/api/v1.9/update");
  ASSERT_EQ(updates.size(), 1);
  EXPECT_EQ(updates.front().method, "PUT");
  // An update carries a single row as an object, where a creation carries an array of rows.
  EXPECT_EQ(updates.front().json()["data"]["name"], "Changed");
  EXPECT_FALSE(updates.front().json()["data"].contains("idlink"));
  EXPECT_EQ(account->rows("s_clients", "id = '902'")[0]["name"], "Changed");
  EXPECT_EQ(idlinkOf("s_clients", "902"), "902");
}

TEST_F(SyncLocalServerTest, ChangedRowsGoOneByOneAndShowAStatusOnlyWhenAsked) {
  // The back office has to know both clients already, since a changed row is sent as an update and
  // not as a creation.
  account->putRows("s_clients", Json::array({clientRow(911, "911"), clientRow(912, "912")}));
  insert("s_clients", Json::array({clientRow(911, "-1"), clientRow(912, "-1")}));
  // The argument governs the status line alone: with false both rows are still sent and marked.
  run(upload.handle(false));
  EXPECT_EQ(server.requestsTo("/api/v1.9/update").size(), 2);
  EXPECT_FALSE(statusSeen("Updating tables s_clients"));
  EXPECT_EQ(idlinkOf("s_clients", "911"), "911");
  EXPECT_EQ(idlinkOf("s_clients", "912"), "912");

  run(LocalDB::instance().rawUpdate("UPDATE s_clients SET idlink='-1' WHERE id='911'"));
  run(upload.handle(true));
  EXPECT_TRUE(statusSeen("Updating tables s_clients"));
}

TEST_F(SyncLocalServerTest, ASecondRunWhileOneIsGoingPostsAlreadyInProgress) {
  insertLogs(1, 1, "2026-01-15 11:00:00");
  server.on("/api/v1.9/create", [this](const RecordedRequest& r) {
    ScriptedReply reply = *account->handle(r);
    // Holds the answer back for 200 ms so that the first run is still going when the second one
    // starts.
    reply.delayMs = 200;
    return reply;
  });
  bool firstDone = false;
  runAndFlag(upload, firstDone);
  // Waits for the flag that all SyncLocalServer objects share; the second run is refused because
  // of it, although it belongs to another object.
  EXPECT_TRUE(QTest::qWaitFor([] { return SyncLocalServer::isUploadRunning(); }, 5000));
  ASSERT_TRUE(SyncLocalServer::isUploadRunning());

  SyncLocalServer second(repository, sync, BottomStatusBarStream::instance());
  bool secondDone = false;
  runAndFlag(second, secondDone);
  EXPECT_TRUE(statusSeen("Sync is already in progress!"));
  EXPECT_EQ(BottomStatusBarStream::instance().color(), "red");
  EXPECT_FALSE(secondDone);  // it waits its 3 s
  // The refused run waits on the test clock, so moving it by 3000 ms ends the wait without three
  // real seconds passing.
  clock->advance(3000);
  EXPECT_TRUE(secondDone);
  // The first run still uses `upload` and `firstDone`, so the test may not return before it has
  // ended.
  spinUntil([&] { return firstDone; });
  // The one creation came from the first run; the refused one sent nothing.
  EXPECT_EQ(server.requestsTo("/api/v1.9/create").size(), 1);
}

// Runs one table's walk to its end without waiting for it, as the error log
// does after each entry it writes.
QCoro::Task<> walkAndFlag(SyncLocalServer& upload, QString table, bool& done) {
  // The table name is taken by value, so the coroutine owns its copy after the caller's temporary
  // is gone. As in runAndFlag, the upload and the flag must live until the end.
  try {
    co_await upload.syncTables(false, table);
  } catch (...) {
  }
  done = true;
}

TEST_F(SyncLocalServerTest, TheErrorLogsOwnUploadDuringARunSendsNoRowTwice) {
  insertLogs(10, 1, "2026-01-15 11:00:00");
  server.on("/api/v1.9/create", [this](const RecordedRequest& r) {
    ScriptedReply reply = *account->handle(r);
    reply.delayMs = 200;
    return reply;
  });
  bool runDone = false;
  runAndFlag(upload, runDone);
  // Once the server has seen the creation, the ten rows are on their way but still marked "0"
  // locally. A second walk starting now would find them waiting and could send them again.
  spinUntil([this] { return server.requestsTo("/api/v1.9/create").size() == 1; });

  // The error log's upload of its table while the run's batch travels.
  SyncLocalServer logUpload(repository, sync, BottomStatusBarStream::instance());
  bool logDone = false;
  walkAndFlag(logUpload, QStringLiteral("z_logs"), logDone);
  spinUntil([&] { return runDone && logDone; });

  const auto ids = createdIds(server.requestsTo("/api/v1.9/create"), "z_logs");
  EXPECT_EQ(ids.size(), 10u);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 10u);
  EXPECT_EQ(localCount("z_logs", "idlink = id"), 10);

  // Once the run is over the table can be walked again.
  insertLogs(2, 50, "2026-01-15 11:00:00");
  run(logUpload.syncTables(false, QStringLiteral("z_logs")));
  // The requests were not cleared, so this is the total: ten rows from the first part and the two
  // added now.
  EXPECT_EQ(createdIds(server.requestsTo("/api/v1.9/create"), "z_logs").size(), 12u);
}

// The order calls of the order engine, answering from a script.
class ScriptedOrders : public OrderUploader {
 public:
  QCoro::Task<CreateResult> create(std::vector<TOrder> lines, DOrder header,
                                   std::vector<TOrderPriceType> payments) override {
    // Noted before the scripted throw, so failed attempts are in the list too.
    created << header.id;
    lineCounts << static_cast<int>(lines.size());
    // Thrown inside the coroutine, so it reaches the caller when the task is awaited and not at
    // the call itself.
    if (createThrows.contains(header.id)) throw std::runtime_error("engine down");
    CreateResult result;
    if (createError.contains(header.id)) {
      result.error = createError.value(header.id);
    } else {
      // The "S" makes the returned id differ from the local one. A marker of "S1" on order 1
      // proves that the answer was stored and not the order's own id.
      result.headerId = QStringLiteral("S") + header.id;
    }
    co_return result;
  }
  QCoro::Task<std::optional<QString>> update(DOrder header, std::vector<TOrderPriceType> payments,
                                             std::vector<TOrder> lines) override {
    updated << header.id;
    // An empty result means that the back office returned no order; the upload must then leave the
    // marker at "-1".
    if (updateRefused.contains(header.id)) co_return std::nullopt;
    co_return header.id;
  }

  QStringList created, updated;
  QList<int> lineCounts;
  QHash<QString, QString> createError;
  QSet<QString> updateRefused;
  QSet<QString> createThrows;
};

Json orderRow(const char* id, const char* idlink) {
  return Json{{"id", id}, {"guid", std::string("guid-") + id}, {"idlink", idlink}, {"closed", "1"},
              {"order_type", "0"}, {"totalsum", "10"}, {"mark_deleted", "0"}, {"creationdt", "2026-01-15 11:00:00"}};
}

// Puts the terminal in server mode, with a sync token and a back office address, which is the
// setting for uploading orders, shifts and the dump.
class LocalServerUploadTest : public SyncLocalServerTest {
 protected:
  void SetUp() override {
    SyncLocalServerTest::SetUp();
    setPref("is_server_on", "true");
    setPref("tokenSync", pref("token"));
    // The back office of the venue's server is the simulated one.
    insert("c_base_config", Json::array({Json{{"id", "api1"}, {"key_name", "api.url"},
                                              {"key_value", server.apiBase().toStdString()}, {"ap_id", "0"},
                                              {"wp_id", "0"}, {"mark_deleted", "0"}}}));
  }

  std::shared_ptr<ScriptedOrders> orders = std::make_shared<ScriptedOrders>();
  // Unlike the inherited `upload`, this one is given the scripted engine. `orders` is declared
  // first because members are initialised in that order.
  SyncLocalServer serverUpload{repository, sync, BottomStatusBarStream::instance(), orders};
};

TEST_F(LocalServerUploadTest, OrdersMoveTheirMarkerOnlyAsTheBackOfficeAnswers) {
  insert("d_order", Json::array({orderRow("1", "0"), orderRow("2", "0"), orderRow("3", "-1"),
                                 orderRow("4", "-1"), orderRow("5", "0")}));
  insert("t_order", Json::array({Json{{"id", "11"}, {"idlink", "0"}, {"orderid", "1"}, {"mark_deleted", "0"}},
                                 Json{{"id", "12"}, {"idlink", "0"}, {"orderid", "1"}, {"mark_deleted", "0"}}}));
  // Order 2 gets the duplicate error, which says the order exists there, and order 5 an error that
  // says nothing of the kind. The two must end with different markers.
  orders->createError.insert("2", "Error: Duplicate entry '2' for key 'PRIMARY'");
  orders->createError.insert("5", "Order is locked");
  orders->updateRefused.insert("4");

  run(serverUpload.handle());

  EXPECT_EQ(orders->created, QStringList({"1", "2", "5"}));
  // Both lines belong to order 1, which is created first, so its call received two.
  EXPECT_EQ(orders->lineCounts.front(), 2);
  EXPECT_EQ(orders->updated, QStringList({"3", "4"}));
  EXPECT_EQ(idlinkOf("d_order", "1"), "S1");  // saved: the back office's id
  EXPECT_EQ(idlinkOf("d_order", "2"), "-1");  // known there: an update next time
  EXPECT_EQ(idlinkOf("d_order", "3"), "3");
  EXPECT_EQ(idlinkOf("d_order", "4"), "-1");  // nothing came back: sent again
  EXPECT_EQ(idlinkOf("d_order", "5"), "0");   // another error: waits
  EXPECT_TRUE(statusSeen("unloading new order #1"));
  EXPECT_TRUE(statusSeen("Sync local server completed."));

  orders->created.clear();
  orders->updated.clear();
  run(serverUpload.handle());
  // Orders 1 and 3 are settled and stay out. Order 5 is tried as new again, while order 2 has
  // moved from creation to update and joins order 4, which is still refused.
  EXPECT_EQ(orders->created, QStringList({"5"}));
  EXPECT_EQ(orders->updated, QStringList({"2", "4"}));
}

TEST_F(LocalServerUploadTest, AnOrderUploadThatThrowsFailsTheRunAndTheNextRunUploadsAgain) {
  insert("d_order", Json::array({orderRow("1", "0")}));
  orders->createThrows.insert("1");
  // An exception from the engine ends the run, unlike an error text in the result, which leaves
  // the order waiting and lets the run go on.
  EXPECT_THROW(run(serverUpload.handle()), std::runtime_error);
  EXPECT_EQ(idlinkOf("d_order", "1"), "0");

  orders->createThrows.clear();
  run(serverUpload.handle());
  // Two entries for one order: the attempt that threw and the one that succeeded, so a failed run
  // does not block the next.
  EXPECT_EQ(orders->created, QStringList({"1", "1"}));
  EXPECT_EQ(idlinkOf("d_order", "1"), "S1");
}

TEST_F(LocalServerUploadTest, ShiftsGoUpWithTheSyncToken) {
  // Shift 71 is new and has no closing time; it goes up as a creation whose "closed" is "0".
  insert("d_changes", Json::array({Json{{"id", "71"}, {"idlink", "0"}, {"employeeid", "5"},
                                        {"dtopen", "2026-01-15 08:00:00"}, {"dtclosed", nullptr}}}));
  // Shift 72 is marked as changed, so the account must hold it before the update can find it.
  account->putRows("d_changes", Json::array({Json{{"id", "72"}, {"employeeid", "5"}}}));
  insert("d_changes", Json::array({Json{{"id", "72"}, {"idlink", "-1"}, {"employeeid", "5"},
                                        {"dtopen", "2026-01-15 07:00:00"}, {"dtclosed", "2026-01-15 09:00:00"}}}));
  run(serverUpload.handle());
  EXPECT_EQ(idlinkOf("d_changes", "71"), "71");
  EXPECT_EQ(idlinkOf("d_changes", "72"), "72");
  // Without this flag the checks inside the loop would pass unnoticed if no shift had been created
  // at all.
  bool sawCreate = false;
  for (const RecordedRequest& r : server.requestsTo("/api/v1.9/create")) {
    if (r.json().value("table", "") != "d_changes") continue;
    sawCreate = true;
    EXPECT_EQ(r.header("authorization"), "Bearer " + pref("tokenSync"));
    EXPECT_EQ(r.json()["data"]["closed"], "0");
  }
  EXPECT_TRUE(sawCreate);
  EXPECT_TRUE(statusSeen("unloading changes #71"));
}

TEST_F(LocalServerUploadTest, TheDumpGoesUpOncePerChangeAndItsDigestIsKeptOnlyAfterSuccess) {
  insert("d_order", Json::array({orderRow("1", "1")}));
  // The error stands in the body of the reply; dumpServer has to read it there and throw.
  server.reply("/api/v1.9/addLocalDump", Json{{"error", "500"}, {"message", "disk full"}});
  EXPECT_ANY_THROW(run(serverUpload.dumpServer()));
  EXPECT_FALSE(hasPref("localServerDumpHash"));  // a failed upload is tried again

  server.reply("/api/v1.9/addLocalDump", Json{{"message", "success"}});
  run(serverUpload.dumpServer());
  const auto dumps = server.requestsTo("/api/v1.9/addLocalDump");
  // The failed attempt counts as well: one request refused, one accepted.
  ASSERT_EQ(dumps.size(), 2);
  // The dump travels as base64 text of a JSON object that maps table names to rows. It is decoded
  // first because the digest is taken over the JSON bytes and not over the encoded text.
  const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(dumps.back().json()["data"]));
  EXPECT_EQ(json::parseOrNull(QString::fromUtf8(bytes))["d_order"][0]["id"], "1");
  // The kept digest is the SHA-1 of those bytes in hex. The next call can compare against it
  // without keeping the dump itself.
  EXPECT_EQ(pref("localServerDumpHash"),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));

  run(serverUpload.dumpServer());
  EXPECT_EQ(server.requestsTo("/api/v1.9/addLocalDump").size(), 2);  // unchanged: not sent

  // A new order changes the dump and with it the digest, so the third upload goes out.
  insert("d_order", Json::array({orderRow("2", "2")}));
  run(serverUpload.dumpServer());
  EXPECT_EQ(server.requestsTo("/api/v1.9/addLocalDump").size(), 3);
}

}  // namespace
