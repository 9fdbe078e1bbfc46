#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "app/registry/register_local_server.h"
#include "app/startup/local_servers.h"
#include "domain/rights/pin_encoding.h"
#include "server/app_local_server.h"
#include "server/core/bad_response.h"
#include "server/core/client_sql_reader.h"
#include "server/core/local_server_services.h"
#include "server/local_server_router.h"
#include "server/order_tables_fixture.h"

namespace {

const char* kReportSyncToken = "server-sync-token-42";

class ReportRoutesTest : public OrderTablesFixture {
 protected:
  void SetUp() override {
    OrderTablesFixture::SetUp();
    insert(QStringLiteral("d_order"), Json::parse(R"([{"id":"o1","totalsum":12.5,"note":null},
                                                       {"id":"o2","totalsum":3,"note":"n"}])"));
  }
  Answer report(const char* route, const QByteArray& body) {
    return call("POST", QStringLiteral("/api/v1.9") + QLatin1String(route), body, bearer());
  }
  // The routes again, with this terminal on or off the network.
  void setOnline(bool online) {
    auto services = std::make_shared<LocalServerServices>(*RegisterLocalServer::services());
    services->online = [online]() { return online; };
    LocalServers::httpServer().routes().clear();
    LocalServerRouter::init(LocalServers::httpServer(), services);
  }
};

TEST_F(ReportRoutesTest, QueriesAnswerTheirRowsAsText) {
  struct Case {
    const char* name;
    const char* route;
    const char* body;
    const char* reply;
  };
  const Case cases[] = {
      {"one query", "/getReport", R"({"q":"SELECT id, totalsum, note FROM d_order ORDER BY id"})",
       R"([{"id":"o1","totalsum":"12.5","note":null},{"id":"o2","totalsum":"3","note":"n"}])"},
      {"only the first key runs", "/getReport", R"({"a":"SELECT 1 AS one","b":"SELECT 2 AS two"})",
       R"([{"one":"1"}])"},
      {"no rows", "/getReport", R"({"q":"SELECT id FROM d_order WHERE id = 'none'"})", "[]"},
      {"joined word passes the filter", "/getReport",
       R"({"q":"SELECT id AS last_update FROM d_order WHERE id = 'o1'"})", R"([{"last_update":"o1"}])"},
      {"named queries", "/getReports",
       R"({"n":"SELECT count(*) AS n FROM d_order","none":"SELECT id FROM d_order WHERE 0"})",
       R"({"n":[{"n":"2"}],"none":[]})"},
      {"no queries", "/getReports", "{}", "[]"},
      {"a token reads as null", "/getReport", R"({"q":"SELECT cookie_key FROM s_employee WHERE id = '5'"})",
       R"([{"cookie_key":null}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(report(c.route, c.body).body, QByteArray(c.reply));
  }
}

TEST_F(ReportRoutesTest, FilteredWordsAndAnythingButAReadAreRefused) {
  struct Case {
    const char* name;
    const char* route;
    const char* body;
    const char* reply;  // none: the failure reply
  };
  const Case cases[] = {
      {"update in one query", "/getReport", R"({"q":"UpDaTe d_order SET note = 1"})",
       R"J({"error":"400","message":"Bad Request injection ([set, update])"})J"},
      {"update in named queries", "/getReports", R"({"q":"select 1 where 'update'"})",
       R"({"error":"400","message":"Bad Request injection [update]"})"},
      {"a key named table", "/getReport", R"({"table":"SELECT 1"})",
       R"J({"error":"400","message":"Bad Request injection ([table])"})J"},
      {"no query", "/getReport", "{}", nullptr},
      {"attach", "/getReport", R"({"q":"ATTACH '/tmp/x.db' AS x"})", nullptr},
      {"pragma", "/getReport", R"({"q":"PRAGMA journal_mode=OFF"})", nullptr},
      {"write through a function-free statement", "/getReport", R"({"q":"DETACH main"})", nullptr},
      {"two statements", "/getReport", R"({"q":"SELECT 1; DROP TABLE d_order"})", nullptr},
      {"one failing query fails all", "/getReports",
       R"({"a":"SELECT 1 AS one","b":"SELECT nothing FROM nowhere"})", nullptr},
      {"query not a text", "/getReport", R"({"q":5})", nullptr},
      {"a word spelt with escapes", "/getReport", R"({"q":"\u0064rop"})",
       R"J({"error":"400","message":"Bad Request injection ([drop])"})J"},
      {"a function outside the plain ones", "/getReport", R"({"q":"SELECT fts3_tokenizer('simple') AS a"})",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = report(c.route, c.body);
    if (c.reply) {
      EXPECT_EQ(answer.body, QByteArray(c.reply));
    } else {
      EXPECT_EQ(answer.json()["error"], "400") << answer.body.toStdString();
      EXPECT_FALSE(answer.json().contains("a"));
    }
  }
  EXPECT_EQ(count("d_order"), 2);
}

// A report that runs on does not hold the terminal: the status answers while
// it runs, and the report is refused at its time limit.
TEST_F(ReportRoutesTest, AnEndlessReportIsStoppedAtItsLimitWhileTheServerAnswers) {
  auto services = std::make_shared<LocalServerServices>(*RegisterLocalServer::services());
  services->reader = ClientSqlReader::forLocalDb(LocalDB::instance());
  setPref(QStringLiteral("local_server_sql_time_limit_ms"), QStringLiteral("2000"));
  LocalServers::httpServer().routes().clear();
  LocalServerRouter::init(LocalServers::httpServer(), services);

  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1.9/getReport").arg(httpPort())));
  request.setRawHeader("Authorization", bearer());
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  QNetworkReply* endless = network.post(
      request, QByteArray(R"({"q":"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n) )"
                          R"(SELECT count(*) AS c FROM n"})"));
  // The report runs before the status is asked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return services->reader->running() == 1; }, 5'000));
  const Answer status = call("GET", QStringLiteral("/api/v1.9/getStatus"), {}, {});
  EXPECT_EQ(status.body, R"({"dbtype":"sqlite"})");
  EXPECT_FALSE(endless->isFinished());

  ASSERT_TRUE(QTest::qWaitFor([&] { return endless->isFinished(); }, 10'000));
  const Json refused = json::parseOrNull(QString::fromUtf8(endless->readAll()));
  EXPECT_EQ(refused["error"], "400");
  EXPECT_NE(json::text(refused, "message").indexOf(QStringLiteral("longer than 2000 ms")), -1) << refused.dump();
  endless->deleteLater();
  EXPECT_EQ(services->reader->limits().timeLimitMs, 2000);
  // The reader reads on.
  EXPECT_EQ(report("/getReport", R"({"q":"SELECT count(*) AS n FROM d_order"})").body, R"([{"n":"2"}])");
}

TEST_F(ReportRoutesTest, NowIsTheDatabasesLocalTime) {
  const QByteArray zone = qgetenv("TZ");
  qputenv("TZ", "Asia/Almaty");  // five hours from UTC, no summer time
  tzset();
  const Answer answer = report(
      "/getReport",
      R"J({"q":"SELECT now() = datetime('now','localtime') AS local, datetime('now') = datetime('now','localtime') AS utc"})J");
  if (zone.isNull())
    qunsetenv("TZ");
  else
    qputenv("TZ", zone);
  tzset();
  EXPECT_EQ(answer.body, R"([{"local":"1","utc":"0"}])");
}

TEST_F(ReportRoutesTest, AShortLinkComesFromTheBackOfficeUnderTheServersToken) {
  pointSyncAtBackOffice(QLatin1String(kReportSyncToken));
  const QString path = QStringLiteral("/api/v1.9/getOrderShortlink");
  server.reply(path, Json::parse(R"({"url":"https://v.example/r/abc"})"));

  setOnline(false);
  EXPECT_EQ(report("/getOrderShortlink", R"({"id":"o1"})").body, R"({"url":"no internet connection"})");
  setOnline(true);
  EXPECT_EQ(report("/getOrderShortlink", "{}").body, R"({"error":"400","message":"Bad Request "})");
  EXPECT_TRUE(server.requestsTo(path).isEmpty());
  EXPECT_EQ(report("/getOrderShortlink", R"({"id":17})").body, R"({"url":"https://v.example/r/abc"})");
  const auto sent = server.requestsTo(path);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].body, R"({"id":17})");
  EXPECT_EQ(sent[0].header(QStringLiteral("authorization")),
            QStringLiteral("Bearer ") + QLatin1String(kReportSyncToken));
}

}  // namespace

namespace {

class ReportLoadTest : public ReportRoutesTest {
 protected:
  void SetUp() override {
    ReportRoutesTest::SetUp();
    services = std::make_shared<LocalServerServices>(*RegisterLocalServer::services());
    services->reader = ClientSqlReader::forLocalDb(LocalDB::instance());
    setPref(QStringLiteral("local_server_sql_time_limit_ms"), QStringLiteral("3000"));
    LocalServers::httpServer().routes().clear();
    LocalServerRouter::init(LocalServers::httpServer(), services);
  }
  // The routes go back to the start-up's reader and its limits.
  void TearDown() override {
    LocalServers::httpServer().routes().clear();
    LocalServerRouter::init(LocalServers::httpServer(), RegisterLocalServer::services());
    ReportRoutesTest::TearDown();
  }
  QNetworkReply* startReport(const QByteArray& body, const QByteArray& authorization) {
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1.9/getReport").arg(httpPort())));
    request.setRawHeader("Authorization", authorization);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return network.post(request, body);
  }
  static constexpr const char* kEndless =
      R"({"q":"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n) )"
      R"(SELECT count(*) AS c FROM n"})";
  std::shared_ptr<LocalServerServices> services;
  QNetworkAccessManager network;
};

// A read that runs to its limit holds no lock a write waits for: the write
// lands, and is answered, while the read still runs.
TEST_F(ReportLoadTest, AWriteLandsWhileALongReportRuns) {
  QNetworkReply* endless = startReport(kEndless, bearer());
  ASSERT_TRUE(QTest::qWaitFor([&] { return services->reader->running() == 1; }, 5'000));
  const Answer written =
      post(QStringLiteral("/create"), Json::parse(R"({"table":"s_clients","data":{"id":"c-during"}})"));
  EXPECT_EQ(written.json()["message"], "success") << written.body.toStdString();
  EXPECT_EQ(services->reader->running(), 1);
  EXPECT_FALSE(endless->isFinished());
  EXPECT_EQ(query(QStringLiteral("SELECT id FROM s_clients WHERE id = 'c-during'")).size(), 1u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return endless->isFinished(); }, 10'000));
  endless->deleteLater();
}

// One function call over long texts is one step of a statement: it must
// not run long in itself, and a text beyond the value limit is refused.
TEST_F(ReportLoadTest, OneCallOverLongTextsAnswersWellInsideTheLimit) {
  // Texts of the length a pull may hold, far over a report's value limit.
  ClientSqlLimits limits = services->reader->limits();
  limits.maxValueBytes = 4LL * 1024 * 1024;
  services->reader->setLimits(limits);
  QElapsedTimer clock;
  clock.start();
  const Answer found =
      report("/getReport",
             R"q({"q":"SELECT instr(h, n) AS at, instr(h, substr(n, 1, 100000)) AS same FROM )q"
             R"q((SELECT printf('%.*c', 4000000, 'a') AS h, printf('%.*c', 200000, 'a') || 'b' AS n)"})q");
  EXPECT_EQ(found.body, R"([{"at":"0","same":"1"}])") << found.body.left(300).toStdString();
  EXPECT_LT(clock.elapsed(), 3'000);
  const struct {
    const char* body;
    const char* reply;
  } cases[] = {
      {R"({"q":"SELECT instr('abcåbc', 'bc') AS a, instr('abcåbc', 'åb') AS b, instr('abc', '') AS c"})",
       R"([{"a":"2","b":"4","c":"1"}])"},
      {R"({"q":"SELECT instr(x'616263', x'63') AS a, instr(NULL, 'a') AS b"})", R"([{"a":"3","b":null}])"},
  };
  for (const auto& c : cases) EXPECT_EQ(report("/getReport", c.body).body, c.reply) << c.body;
  const Json tooLong = report("/getReport", R"({"q":"SELECT length(zeroblob(20000000)) AS n"})").json();
  EXPECT_TRUE(tooLong.is_object() && tooLong.value("error", Json()) == "400") << tooLong.dump();
}

// Endless reports of one caller take at most a few places, and those of all
// callers a bounded queue: past it a read is answered busy at once.
TEST_F(ReportLoadTest, ACallerQueuesAFewReadsAndTheRestAreAnsweredBusy) {
  // Fewer places than the HTTP client's six connections to one host, so
  // that the reads past them reach the server at once.
  ClientSqlLimits limits = services->reader->limits();
  limits.maxPendingPerCaller = 3;
  services->reader->setLimits(limits);
  std::vector<QNetworkReply*> endless;
  for (int i = 0; i < 6; ++i) endless.push_back(startReport(kEndless, bearer()));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return std::count_if(endless.begin(), endless.end(),
                             [](QNetworkReply* r) { return r->isFinished(); }) >= 3;
      },
      2'000));
  int busy = 0;
  for (QNetworkReply* reply : endless) {
    if (!reply->isFinished()) continue;
    const Json answer = json::parseOrNull(QString::fromUtf8(reply->readAll()));
    if (json::text(answer, "message").contains(QLatin1String("busy"))) ++busy;
  }
  EXPECT_EQ(busy, 3);
  EXPECT_LE(services->reader->pending(), 3);
  for (QNetworkReply* reply : endless) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 10'000));
    reply->deleteLater();
  }
}

// One terminal reads several lists at once on one change (its floor twice,
// the open orders and their counts): the venue's server terminal, a client
// of its own local server, gets every one of them answered, none busy.
TEST_F(ReportLoadTest, OneTerminalsReadsOfOneChangeAreNotAnsweredBusy) {
  ClientSqlLimits limits = services->reader->limits();
  limits.timeLimitMs = 300;
  services->reader->setLimits(limits);
  std::vector<QNetworkReply*> burst;
  for (int i = 0; i < 6; ++i) burst.push_back(startReport(kEndless, bearer()));
  for (QNetworkReply* reply : burst) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 10'000));
    const Json answer = json::parseOrNull(QString::fromUtf8(reply->readAll()));
    EXPECT_FALSE(json::text(answer, "message").contains(QLatin1String("busy"))) << answer.dump();
    reply->deleteLater();
  }
}

// The queue of all callers is bounded too: past it, the read of any caller
// is answered busy at once while the others run, and reads run again once
// they are done.
TEST_F(ReportLoadTest, TheQueueOfAllCallersIsBoundedAndAnswersBusyAtOnce) {
  ClientSqlLimits limits = services->reader->limits();
  limits.maxPending = 4;
  limits.maxPendingPerCaller = 3;
  services->reader->setLimits(limits);
  const auto signIn = [this](const char* id, const char* name) {
    insert(QStringLiteral("s_employee"),
           Json::array({Json{{"id", id},
                             {"name", name},
                             {"isuser", "1"},
                             {"mark_deleted", "0"},
                             {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("66")))}}}));
    Json body = Json::object();
    body["login"] = std::string(name) + ".cafe";
    body["password"] = "66";
    return json::text(
        call("POST", QStringLiteral("/api/v1.9/getToken"), json::dump(body).toUtf8(), {}).json(), "token");
  };
  const QString second = signIn("6", "Second");
  const QString third = signIn("7", "Third");
  ASSERT_FALSE(second.isEmpty());
  ASSERT_FALSE(third.isEmpty());
  std::vector<QNetworkReply*> endless;
  for (int i = 0; i < 3; ++i) endless.push_back(startReport(kEndless, bearer()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return services->reader->pending() == 3; }, 5'000));
  for (int i = 0; i < 3; ++i) endless.push_back(startReport(kEndless, "Bearer " + second.toUtf8()));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return std::count_if(endless.begin(), endless.end(),
                             [](QNetworkReply* r) { return r->isFinished(); }) >= 2;
      },
      2'000));
  EXPECT_EQ(services->reader->pending(), 4);
  // A caller with nothing queued is refused too while the queue is full.
  const Answer refused = call("POST", QStringLiteral("/api/v1.9/getReport"), R"({"q":"SELECT 1 AS one"})",
                              "Bearer " + third.toUtf8());
  EXPECT_NE(json::text(refused.json(), "message").indexOf(QLatin1String("busy")), -1)
      << refused.body.toStdString();
  int busy = 0;
  for (QNetworkReply* reply : endless) {
    if (!reply->isFinished()) continue;
    if (json::text(json::parseOrNull(QString::fromUtf8(reply->readAll())), "message")
            .contains(QLatin1String("busy")))
      ++busy;
  }
  EXPECT_EQ(busy, 2);
  for (QNetworkReply* reply : endless) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 10'000));
    reply->deleteLater();
  }
  EXPECT_EQ(services->reader->pending(), 0);
  EXPECT_EQ(report("/getReport", R"({"q":"SELECT 1 AS one"})").body, R"([{"one":"1"}])");
}

// The server's own like() and glob() answer as SQLite's do, case folding,
// sets, escapes and the text's first zero byte included.
TEST_F(ReportRoutesTest, PatternCallsAnswerAsTheDatabasesOwn) {
  const char* const calls[] = {
      "'abc' LIKE 'ABC'",
      "'abc' LIKE 'a_c'",
      "'abc' LIKE 'a%'",
      "'abc' LIKE '%c'",
      "'abc' LIKE '%b%'",
      "'abc' LIKE 'b%'",
      "'' LIKE '%'",
      "'' LIKE '_'",
      "'ÄBC' LIKE 'äbc'",
      "'äbc' LIKE '_bc'",
      "'a%c' LIKE 'a!%c' ESCAPE '!'",
      "'abc' LIKE 'a!%c' ESCAPE '!'",
      "'a_c' LIKE 'a%_c' ESCAPE '%'",
      "'abc' LIKE 'a%' ESCAPE '%'",
      "'abc' LIKE 'abc!' ESCAPE '!'",
      "'aXb' LIKE '%x%'",
      "'mississippi' LIKE '%iss%ipp_'",
      "'mississippi' LIKE 'm%s%s%z'",
      "12 LIKE '1%'",
      "NULL LIKE 'a'",
      "'a' LIKE NULL",
      "'a' LIKE 'a' ESCAPE NULL",
      "'abc' GLOB 'a*'",
      "'abc' GLOB 'A*'",
      "'abc' GLOB '?b?'",
      "'abc' GLOB '[a-c]bc'",
      "'dbc' GLOB '[^a-c]bc'",
      "'-' GLOB '[a-]'",
      "']' GLOB '[]]'",
      "']' GLOB '[^]]'",
      "'b' GLOB '[]-c]'",
      "'x' GLOB '[x'",
      "'ab' GLOB '*[b'",
      "'a*' GLOB 'a[*]'",
      "'abc' GLOB '*'",
      "'' GLOB '?'",
      "'é' GLOB '[à-ê]'",
      "'a' || char(0) || 'b' LIKE 'a'",
      "'a' || char(0) || 'b' GLOB 'a*b'",
      "x'616263' LIKE 'a_c'",
      "'abc' GLOB x'612a'",
      "'aaab' LIKE '%a_b'",
      "'abcabd' LIKE '%ab_'",
      "'aab' LIKE '%ab%b'",
      "'xaybzc' GLOB '*a*b*c'",
      "'abc' GLOB '*[bc]'",
      "'abab' LIKE 'a%b%b'",
  };
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    const QString select = QStringLiteral("SELECT ") + QLatin1String(call) + QStringLiteral(" AS m");
    const Rows own = query(select);
    ASSERT_EQ(own.size(), 1u);
    const Json expected =
        Json::array({Json{{"m", own.front().value("m", Json()).is_null()
                                    ? Json()
                                    : Json(json::textForm(own.front().value("m", Json())).toStdString())}}});
    EXPECT_EQ(report("/getReport", json::dump(Json{{"q", select.toStdString()}}).toUtf8()).json(), expected);
  }
  const struct {
    const char* call;
    const char* refusal;
  } refused[] = {
      {"'a' LIKE 'a' ESCAPE 'ab'", "ESCAPE expression must be a single character"},
      {"'a' LIKE printf('%.*c', 300, '%')", "pattern too complex"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.call);
    const Json answer =
        report("/getReport", json::dump(Json{{"q", std::string("SELECT ") + r.call + " AS m"}}).toUtf8())
            .json();
    EXPECT_NE(json::text(answer, "message").indexOf(QLatin1String(r.refusal)), -1) << answer.dump();
  }
}

// A chain of pattern calls over long texts in one row ends at the time
// limit, not when its calls are done; the table reads of a client terminal
// are answered meanwhile, even with every report thread taken.
TEST_F(ReportLoadTest, AChainOfPatternCallsEndsAtTheTimeLimitWhileTableReadsAnswer) {
  // Over texts of the length a pull may hold, one row's calls would run
  // for minutes.
  ClientSqlLimits limits = services->reader->limits();
  limits.timeLimitMs = 1'000;
  limits.maxValueBytes = 4LL * 1024 * 1024;
  services->reader->setLimits(limits);
  insert(QStringLiteral("s_clients"), Json::parse(R"([{"id":"c-beside"}])"));
  // A pattern the database's own LIKE takes a power of the text's length
  // for, and one the server's takes the product of the two lengths for.
  const std::string runs = "%a%a%a%a%a%a%a%b";
  const std::string longOne = "%" + std::string(200, 'a') + "b";
  std::string chain;
  for (int i = 0; i < 40; ++i)
    chain += std::string(i ? " OR " : "") + "h LIKE '" + (i % 2 ? longOne : runs) + "'";
  const std::string sql =
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n), "
      "t(h) AS (SELECT printf('%.*c', 2000000 - i % 2, 'a') FROM n) "
      "SELECT count(*) AS c FROM t WHERE " +
      chain;
  const QByteArray body = json::dump(Json{{"q", sql}}).toUtf8();
  QElapsedTimer clock;
  clock.start();
  std::vector<QNetworkReply*> reports;
  for (int i = 0; i < 4; ++i) reports.push_back(startReport(body, bearer()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return services->reader->running() == 4; }, 5'000));
  const Answer beside =
      post(QStringLiteral("/get"), Json{{"table", "s_clients"}, {"condition", "id = 'c-beside'"}});
  EXPECT_EQ(beside.json()["data"].size(), 1u) << beside.body.toStdString();
  for (QNetworkReply* reply : reports) EXPECT_FALSE(reply->isFinished());
  for (QNetworkReply* reply : reports) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 10'000));
    const Json answer = json::parseOrNull(QString::fromUtf8(reply->readAll()));
    EXPECT_NE(json::text(answer, "message").indexOf(QLatin1String("longer than 1000 ms")), -1)
        << answer.dump();
    reply->deleteLater();
  }
  EXPECT_LT(clock.elapsed(), 4'000);
}

// A statement that piles up function calls is refused before it runs; one
// within the bound runs.
TEST_F(ReportRoutesTest, AStatementWithTooManyFunctionCallsIsRefused) {
  const auto calls = [](int count) {
    std::string sql = "SELECT ";
    for (int i = 0; i < count; ++i) sql += std::string(i ? " || " : "") + "upper('a')";
    return json::dump(Json{{"q", sql + " AS u"}}).toUtf8();
  };
  const Json within = report("/getReport", calls(64)).json();
  ASSERT_TRUE(within.is_array()) << within.dump();
  EXPECT_EQ(json::text(within[0], "u"), QString(64, QLatin1Char('A')));
  const Json refused = report("/getReport", calls(65)).json();
  EXPECT_EQ(refused["error"], "400");
  EXPECT_NE(json::text(refused, "message").indexOf(QLatin1String("more than 64 functions")), -1)
      << refused.dump();
}

// A report's values stay within the client's value limit, however they are
// made; a pull of a table hands on a stored value longer than it.
TEST_F(ReportRoutesTest, AReportsValuesStayWithinTheLimitAndAPullTakesTheStoredOnes) {
  const std::string stored(100'000, 's');
  insert(QStringLiteral("s_clients"), Json::array({Json{{"id", "c-long"}, {"name", stored}}}));
  for (const char* made :
       {"SELECT length(printf('%.*c', 70000, 'a')) AS n", "SELECT length(zeroblob(70000)) AS n",
        "SELECT length(name) AS n FROM s_clients WHERE id = 'c-long'"}) {
    SCOPED_TRACE(made);
    const Json answer = report("/getReport", json::dump(Json{{"q", made}}).toUtf8()).json();
    EXPECT_FALSE(answer.is_array() && !answer.empty() && json::text(answer[0], "n") == QLatin1String("70000"))
        << answer.dump();
    EXPECT_FALSE(answer.dump().find("100000") != std::string::npos) << answer.dump();
  }
  EXPECT_EQ(report("/getReport", R"({"q":"SELECT length(printf('%.*c', 60000, 'a')) AS n"})").body,
            R"([{"n":"60000"}])");
  const Json pulled =
      post(QStringLiteral("/get"), Json{{"table", "s_clients"}, {"condition", "id = 'c-long'"}}).json();
  ASSERT_EQ(pulled["data"].size(), 1u) << pulled.dump().substr(0, 300);
  EXPECT_EQ(json::text(pulled["data"][0], "name").size(), 100'000);
}

// A report's body holds queries, never data: one over its bound is refused
// before it is sent; big bodies pipelined on several connections are
// decoded off the event loop, and the status answers while they are.
TEST_F(ReportRoutesTest, ReportBodiesAreBoundedAndDecodedOffTheEventLoop) {
  const auto head = [this](qint64 length) {
    return "POST /api/v1.9/getReport HTTP/1.1\r\nHost: a\r\nAuthorization: " + bearer() +
           "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n";
  };
  QTcpSocket over;
  over.connectToHost(QHostAddress::LocalHost, httpPort());
  ASSERT_TRUE(over.waitForConnected(5000));
  over.write(head(300 * 1024));
  ASSERT_TRUE(QTest::qWaitFor([&] { return over.bytesAvailable() > 0; }, 5000));
  EXPECT_TRUE(over.readAll().startsWith("HTTP/1.1 413 "));

  // Words the filter looks for are searched through all of each body.
  QByteArray padding;
  while (padding.size() < 240 * 1024) padding += "selected tables were counted ";
  const QByteArray body = R"({"a":"SELECT 1 AS one","b":")" + padding + R"("})";
  QByteArray pipelined;
  constexpr int kEach = 8;
  for (int i = 0; i < kEach; ++i) pipelined += head(body.size()) + body;
  std::vector<std::unique_ptr<QTcpSocket>> peers;
  for (int c = 0; c < 8; ++c) {
    peers.push_back(std::make_unique<QTcpSocket>());
    peers.back()->connectToHost(QHostAddress::LocalHost, httpPort());
    ASSERT_TRUE(peers.back()->waitForConnected(5000));
    peers.back()->write(pipelined);
  }
  const Answer status = call("GET", QStringLiteral("/api/v1.9/getStatus"), {}, {});
  EXPECT_EQ(status.body, R"({"dbtype":"sqlite"})");
  // All reads come under one token: past the reads one caller may have
  // waiting, a slow server refuses them busy with a pause, and each peer
  // sends a refused read again after it, as a terminal does, until every
  // read has its rows.
  const QByteArray rows = R"([{"one":"1"}])";
  const QByteArray busy = "HTTP/1.1 503 ";
  std::vector<QByteArray> replies(peers.size());
  std::vector<int> resent(peers.size(), 0);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        int answered = 0;
        for (size_t c = 0; c < peers.size(); ++c) {
          replies[c] += peers[c]->readAll();
          answered += static_cast<int>(replies[c].count(rows));
          for (const auto refused = replies[c].count(busy); resent[c] < refused; ++resent[c]) {
            QTimer::singleShot(kBusyRetryAfterSeconds * 1000, peers[c].get(),
                               [&, c] { peers[c]->write(head(body.size()) + body); });
          }
        }
        return answered == kEach * static_cast<int>(peers.size());
      },
      60'000))
      << "first reply: " << replies[0].left(200).toStdString();
  // Nothing but the rows and the busy refusals with their pause.
  for (size_t c = 0; c < peers.size(); ++c) {
    EXPECT_EQ(replies[c].count("HTTP/1.1 "), kEach + resent[c]) << c;
    EXPECT_EQ(replies[c].count("\r\nRetry-After: "), resent[c]) << c;
  }
}

// The limits of one statement hold for the whole answer of several.
TEST_F(ReportLoadTest, TheStatementsOfOneAnswerShareItsLimits) {
  ClientSqlLimits limits = services->reader->limits();
  limits.maxRows = 1'000;
  services->reader->setLimits(limits);
  const char* each =
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 600) SELECT i FROM n";
  Json body = Json::object();
  body["a"] = each;
  EXPECT_EQ(report("/getReports", json::dump(body).toUtf8()).json()["a"].size(), 600u);
  body["b"] = each;
  EXPECT_EQ(report("/getReports", json::dump(body).toUtf8()).json()["error"], "400");
}

}  // namespace

namespace {

// Tokens and hashes never leave the terminal through a client's SQL, the
// pull of a table included: client terminals have their PINs checked here.
TEST_F(ReportRoutesTest, TokensAndHashesReadAsNullOnEveryRead) {
  insert(QStringLiteral("t_workplace"),
         Json::parse(
             R"([{"id":"w7","password":"wp-hash","cookie_key":"wp-token","smartpay_token":"sp-token"}])"));
  insert(QStringLiteral("s_automated_point"),
         Json::parse(R"([{"id":"a7","pwdexit":"exit-hash","cookie_key":"ap-token"}])"));
  const struct {
    const char* query;
    const char* reply;
  } reports[] = {
      {"SELECT password, cookie_key FROM s_employee WHERE id = '5'",
       R"([{"password":null,"cookie_key":null}])"},
      {"SELECT password, cookie_key, smartpay_token FROM t_workplace WHERE id = 'w7'",
       R"([{"password":null,"cookie_key":null,"smartpay_token":null}])"},
      {"SELECT pwdexit, cookie_key FROM s_automated_point WHERE id = 'a7'",
       R"([{"pwdexit":null,"cookie_key":null}])"},
      {"SELECT count(*) AS n FROM s_employee WHERE password IS NOT NULL AND id = '5'", R"([{"n":"0"}])"},
  };
  for (const auto& r : reports) {
    SCOPED_TRACE(r.query);
    EXPECT_EQ(report("/getReport", json::dump(Json{{"q", r.query}}).toUtf8()).body, r.reply);
  }
  const Json staff =
      post(QStringLiteral("/get"),
           Json{{"table", "s_employee"}, {"field", "password,cookie_key"}, {"condition", "id = '5'"}})
          .json();
  ASSERT_EQ(staff["data"].size(), 1u);
  EXPECT_TRUE(staff["data"][0]["password"].is_null());
  EXPECT_TRUE(staff["data"][0]["cookie_key"].is_null());
  const Json tills =
      post(QStringLiteral("/get"), Json{{"table", "t_workplace"}, {"condition", "id = 'w7'"}}).json();
  ASSERT_EQ(tills["data"].size(), 1u);
  for (const char* column : {"password", "cookie_key", "smartpay_token"})
    EXPECT_TRUE(tills["data"][0][column].is_null()) << column;
}

}  // namespace
