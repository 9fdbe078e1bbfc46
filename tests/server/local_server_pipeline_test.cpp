/*
 * Checks the local server from the outside, over real loopback connections: reply headers, allowed
 * origins, request logging, the route table, restarts, body limits and a peer that never reads.
 * Each test starts from the running server of the fixture and changes it through preferences,
 * LocalServers::configure or the request log sink. A changed port or limit is applied by stop,
 * configure and start in that order. Since the server object is shared, tests that install a sink,
 * a message handler or a short summary interval rely on it being put back, here or in the
 * fixture's TearDown.
 */
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/logging/log_file.h"
#include "app/registry/register_local_server.h"
#include "app/startup/local_servers.h"
#include "server/app_local_server.h"
#include "server/local_server_fixture.h"
#include "server/local_server_router.h"

namespace {

using LocalServerPipelineTest = LocalServerFixture;

// Compared value for value with each reply. Adjacent string pieces join without a gap, so
// "If-Modified-" and "Since," read as one header name.
const std::pair<const char*, const char*> kReplyHeaders[] = {
    {"Access-Control-Allow-Headers",
     "Authorization,Accept,Origin,DNT,X-CustomHeader,Keep-Alive,User-Agent,X-Requested-With,If-Modified-"
     "Since,"
     "Cache-Control,Content-Type,Content-Range,Range,x-uber-signature,x-postmates-signature"},
    {"Access-Control-Allow-Methods", "GET, POST, OPTIONS, PUT, DELETE, PATCH"},
    {"Cache-Control", "no-store, no-cache, must-revalidate"},
    {"Pragma", "no-cache"},
    {"Expires", "Thu, 19 Nov 1981 08:52:00 GMT"},
    {"Content-Type", "application/json; charset=utf-8"},
    {"X-Frame-Options", "SAMEORIGIN"},
    {"X-XSS-Protection", "1; mode=block"},
    {"X-Content-Type-Options", "nosniff"},
};

// The cases take different ways through the server: preflights with and without a route, a route
// hit, misses by method and by path, and a refused token. The header set must not depend on which
// one was taken.
TEST_F(LocalServerPipelineTest, EveryReplyCarriesTheHeaderSetWithoutCredentialsOrFalseProductNames) {
  struct Case {
    const char* name;
    QByteArray method;
    const char* path;
    int status;
    QByteArray body;
  };
  // A miss is a 404 with a plain text body, while a missing token is a 200 whose JSON body carries
  // the error. A trailing slash makes another path, so it misses too.
  const Case cases[] = {
      {"OPTIONS on a route", "OPTIONS", "/api/v1.9/get", 200, ""},
      {"OPTIONS on no route", "OPTIONS", "/nowhere/at/all", 200, ""},
      {"status probe", "GET", "/api/v1.9/getStatus", 200, R"({"dbtype":"sqlite"})"},
      {"HEAD of the status probe", "HEAD", "/api/v1.9/getStatus", 200, ""},
      {"wrong method", "POST", "/api/v1.9/getStatus", 404, "Route not found"},
      {"GET of a POST route", "GET", "/api/v1.9/get", 404, "Route not found"},
      {"trailing slash", "GET", "/api/v1.9/get/", 404, "Route not found"},
      {"token reply", "POST", "/api/v1.9/create", 200, R"({"error":"103","message":"Token is empty"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The "{}" goes out with every method but HEAD, where call() leaves the body out. No
    // authorization is sent, which is what brings the 103 in the last case.
    const Answer answer = call(c.method, QString::fromLatin1(c.path), "{}", {});
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.body, c.body);
    for (const auto& [name, value] : kReplyHeaders) EXPECT_EQ(answer.header(name), QByteArray(value)) << name;
    EXPECT_TRUE(answer.header("Access-Control-Allow-Credentials").isEmpty());
    EXPECT_TRUE(answer.header("Access-Control-Allow-Origin").isEmpty());
    EXPECT_TRUE(answer.header("Server").isEmpty());
    EXPECT_TRUE(answer.header("X-Powered-By").isEmpty());
  }
}

// Only the origins of the setting are allowed, the sign-in's preflight among
// them; by default a browser page may read nothing.
TEST_F(LocalServerPipelineTest, ABrowserOriginIsAllowedOnlyWhenTheSettingNamesIt) {
  // Sends one request with an Origin header, which call() cannot set, and returns the origin the
  // reply allows, empty when it allows none.
  const auto fromOrigin = [this](const QByteArray& method, const char* origin) {
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1.9/getToken").arg(httpPort())));
    request.setRawHeader("Origin", origin);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.sendCustomRequest(request, method, QByteArray("{}"));
    EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000));
    const QByteArray allowed = reply->rawHeader("Access-Control-Allow-Origin");
    reply->deleteLater();
    return allowed;
  };
  // No origins are set yet, so both the preflight and the request itself go without the header.
  EXPECT_TRUE(fromOrigin("OPTIONS", "http://evil.example").isEmpty());
  EXPECT_TRUE(fromOrigin("POST", "http://evil.example").isEmpty());

  setPref(QStringLiteral("local_server_origins"), QStringLiteral("http://till.local:8080, http://kds.local"));
  // The server is already running with routes built under the old preference, so the table is
  // emptied and built again for the new origins to take effect.
  LocalServers::httpServer().routes().clear();
  LocalServerRouter::init(LocalServers::httpServer(), RegisterLocalServer::services());
  // The reply names the one origin that asked, not the whole list. The two entries are parted by a
  // comma and a space, and the second must match without that space.
  EXPECT_EQ(fromOrigin("OPTIONS", "http://kds.local"), "http://kds.local");
  EXPECT_EQ(fromOrigin("POST", "http://till.local:8080"), "http://till.local:8080");
  EXPECT_TRUE(fromOrigin("OPTIONS", "http://evil.example").isEmpty());
}

// A preflight and a request without a route count as requests too, so three calls give three
// lines, in the order of the calls.
TEST_F(LocalServerPipelineTest, EachRequestWritesOneLogLine) {
  QStringList lines;
  LocalServers::httpServer().setRequestLog([&](const QString& line) { lines << line; });
  call("GET", QStringLiteral("/api/v1.9/getStatus?token=secret"), {}, {});
  call("OPTIONS", QStringLiteral("/x"), {}, {});
  call("POST", QStringLiteral("/api/v1.9/nothing"), "{}", {});
  ASSERT_EQ(lines.size(), 3);
  // Lines begin with the arrival time to the millisecond. The comparison holds only because the
  // fixture's clock shows the same time now as it did during the first request.
  const QString arrived = clock->now().toString(Qt::ISODateWithMs);
  EXPECT_TRUE(lines[0].startsWith(arrived + QLatin1Char(' '))) << lines[0].toStdString();
  // The query string, which may carry a token, stays out of the log.
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" GET     [200] /api/v1.9/getStatus"))) << lines[0].toStdString();
  // The 15 characters after the timestamp and its space hold the duration, whose number varies, so
  // only the unit is checked.
  EXPECT_EQ(lines[0].mid(arrived.size() + 1, 15).trimmed().endsWith(QStringLiteral("ms")), true);
  // The method is padded to seven characters, the length of OPTIONS, so that the status stands in
  // the same column on each line.
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" OPTIONS [200] /x"))) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" POST    [404] /api/v1.9/nothing")))
      << lines[2].toStdString();
}

// The request log's messages, by their category.
struct LoggedMessage {
  QtMsgType type;
  QString text;
};
// A Qt message handler is a plain function and can capture nothing, so the messages are kept in a
// static that outlives the test. Clear it before installing the handler.
std::vector<LoggedMessage>& requestMessages() {
  static std::vector<LoggedMessage> messages;
  return messages;
}
// While installed, this replaces the usual output: messages of other categories are dropped, not
// passed on. The category can be null, hence the check before the comparison.
void recordRequestMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (context.category && QLatin1String(context.category) == QLatin1String("velmar.server.requests"))
    requestMessages().push_back({type, text});
}

// Without a sink the log has no line per request, only a summary of the
// interval: how many, how many failed and the slowest.
TEST_F(LocalServerPipelineTest, WithoutASinkTheLogHasASummaryOfTheRequestsAndNoLineForEach) {
  LocalServers::httpServer().setRequestLog(nullptr);
  // Shortened to 200 ms so that a summary arrives within the wait; the "0.2 s" in the pattern
  // below is this value. It goes back to a minute once the messages are in.
  LocalServers::httpServer().setRequestSummaryInterval(200);
  requestMessages().clear();
  const QtMessageHandler previous = qInstallMessageHandler(recordRequestMessage);
  call("GET", QStringLiteral("/api/v1.9/getStatus?token=secret"), {}, {});
  call("GET", QStringLiteral("/api/v1.9/getStatus"), {}, {});
  call("POST", QStringLiteral("/api/v1.9/nothing"), "{}", {});
  // Group 1 is the number of requests and group 2 the failed ones. The pattern is anchored at both
  // ends and its paths have no query string, so a summary that showed the token would not match.
  static const QRegularExpression summary(
      QStringLiteral("^(\\d+) requests in 0.2 s, (\\d+) failed \\(status 400 or above\\), slowest \\d+\\.\\d{3} ms: "
                     "(GET|POST) (/api/v1\\.9/getStatus|/api/v1\\.9/nothing)$"));
  // A busy moment may put the three in two intervals.
  int requests = 0;
  int failed = 0;
  const bool summed = QTest::qWaitFor(
      [&] {
        // Each poll adds up all messages from the start, so the totals begin at zero again. Two
        // summaries of 2 requests with 0 failed and 1 with 1 failed give 3 and 1.
        requests = failed = 0;
        for (const LoggedMessage& message : requestMessages()) {
          const QRegularExpressionMatch match = summary.match(message.text);
          if (!match.hasMatch()) continue;
          requests += match.captured(1).toInt();
          failed += match.captured(2).toInt();
        }
        // A surplus also ends the wait, and the exact comparison below then reports it.
        return requests >= 3;
      },
      5000);
  // Put back before the first ASSERT, which would leave the test at once and keep the recording
  // handler installed for later tests.
  qInstallMessageHandler(previous);
  LocalServers::httpServer().setRequestSummaryInterval(60'000);
  ASSERT_TRUE(summed) << requestMessages().size() << " messages, first: "
                      << (requestMessages().empty() ? std::string() : requestMessages().front().text.toStdString());
  EXPECT_EQ(requests, 3);
  EXPECT_EQ(failed, 1);
  // Every message of the category has to be an info-level summary, so a line for a single request
  // or a warning for the failed one fails here.
  for (const LoggedMessage& message : requestMessages()) {
    EXPECT_EQ(message.type, QtInfoMsg) << message.text.toStdString();
    EXPECT_TRUE(summary.match(message.text).hasMatch()) << message.text.toStdString();
    EXPECT_FALSE(message.text.contains(QLatin1String("secret")));
  }
}

// The terminal's own log as it starts (no sink of the server's, the
// default levels): a burst of requests, failed ones among them, is one
// summary later on, so a small file keeps the line written before it and
// never rotates.
TEST_F(LocalServerPipelineTest, ABurstOfRequestsLeavesTheLogFilesEarlierLinesInPlace) {
  LocalServers::httpServer().setRequestLog(nullptr);
  // Empty rules drop any filter set earlier in the process, which could otherwise hide the very
  // lines this test looks for.
  QLoggingCategory::setFilterRules(QString());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("logs/velmar-pos.log"));
  // A line a request is some 70 bytes: 300 of them would fill it twice.
  ASSERT_TRUE(LogFile::install(path, {8 * 1024, 2, 1000}));
  // Written first, so it is the line a rotation would carry out of the current file.
  qInfo("a line from before the burst");
  int failed = 0;
  for (int i = 0; i < 300; ++i) {
    // True for 9, 19 and so on up to 299, which makes 30 failed requests among the 300.
    const bool wrong = i % 10 == 9;
    const Answer answer = wrong ? call("POST", QStringLiteral("/api/v1.9/nothing"), "{}", {})
                                : call("GET", QStringLiteral("/api/v1.9/getStatus?token=secret"), {}, {});
    failed += answer.status >= 400 ? 1 : 0;
  }
  // Logging to the file ends before it is read, so nothing is added to it between the checks.
  LogFile::uninstall();
  EXPECT_EQ(failed, 30);
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".1")));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray log = file.readAll();
  EXPECT_TRUE(log.contains("a line from before the burst")) << log.left(400).toStdString();
  EXPECT_FALSE(log.contains("getStatus")) << log.left(400).toStdString();
  // Leaves room for the marker line and a summary, but not for a line per request.
  EXPECT_LT(log.size(), 1024) << log.left(400).toStdString();
}

TEST_F(LocalServerPipelineTest, TheRouteTableHoldsThirtySevenRowsAndOnlyTwoGoWithoutAToken) {
  struct Row {
    QByteArray method;
    const char* path;
    bool token;
  };
  // In the order of registration: row i of the server is compared with row i here, so a new route
  // belongs at the same place in both.
  const Row table[] = {
      {"POST", "/getToken", false},
      {"POST", "/getStructureSQLite", true},
      {"GET", "/getStatus", false},
      {"POST", "/getSyncListByDate", true},
      {"POST", "/getWorkplaceToken", true},
      {"POST", "/get", true},
      {"POST", "/create", true},
      {"PUT", "/update", true},
      {"PUT", "/delete", true},
      {"POST", "/getOrder", true},
      {"POST", "/addOrder", true},
      {"PUT", "/updateOrder", true},
      {"POST", "/searchOrders", true},
      {"POST", "/orders/payments/search", true},
      {"POST", "/orders/payments/search/voided", true},
      {"POST", "/getOrderShortlink", true},
      {"POST", "/getReport", true},
      {"POST", "/getReports", true},
      {"POST", "/getDeliveryOrder", true},
      {"POST", "/addDeliveryOrder", true},
      {"PUT", "/updateDeliveryOrder", true},
      {"POST", "/searchDeliveryOrder", true},
      {"PUT", "/setDeliveryOrderStatus", true},
      {"POST", "/push", true},
      {"POST", "/sendSMS", true},
      {"POST", "/sendEmail", true},
      {"POST", "/searchGDBI", true},
      {"POST", "/appList", true},
      {"POST", "/getApp", true},
      {"POST", "/account/apps", true},
      {"POST", "/account/apps/install", true},
      {"POST", "/account/apps/delete", true},
      {"POST", "/AIChat", true},
      {"POST", "/AIDataUpload", true},
      {"POST", "/account/info", true},
      {"POST", "/paymentGateway", true},
      {"POST", "/employeeByPin", true},
  };
  const auto& rows = LocalServers::httpServer().routes().rows();
  // Has to stop the test on a mismatch, as the loop runs over the server's rows and indexes this
  // table with the same number.
  ASSERT_EQ(rows.size(), std::size(table));
  for (size_t i = 0; i < rows.size(); ++i) {
    const QString path = QStringLiteral("/api/v1.9") + QLatin1String(table[i].path);
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(rows[i].method, table[i].method);
    EXPECT_EQ(rows[i].path, path);
    EXPECT_EQ(rows[i].tokenRequired, table[i].token);
    // A refused token is told apart by the error in the body, not by the status: 103 when there is
    // none, 102 when it is forged.
    const Answer withoutToken = call(table[i].method, path, "{}", {});
    EXPECT_EQ(withoutToken.status, 200);
    // Compares two truths, so it works both ways: a route with a token must answer 103, and a
    // route without one must not.
    EXPECT_EQ(withoutToken.json().value("error", Json()) == Json("103"), table[i].token);
    const Answer forged = call(table[i].method, path, "{}", "Bearer forged");
    EXPECT_EQ(forged.json().value("error", Json()) == Json("102"), table[i].token);
  }
}

// Starting a running server is meant to change nothing: the rows are not added again, the port
// stays, and the probe still answers.
TEST_F(LocalServerPipelineTest, ASecondStartRegistersNothingTwiceAndKeepsItsListener) {
  const size_t rows = LocalServers::httpServer().routes().rows().size();
  const quint16 port = httpPort();
  run(LocalServers::start());
  EXPECT_EQ(LocalServers::httpServer().routes().rows().size(), rows);
  EXPECT_EQ(httpPort(), port);
  EXPECT_EQ(call("GET", QStringLiteral("/api/v1.9/getStatus"), {}, {}).body, R"({"dbtype":"sqlite"})");
}

TEST_F(LocalServerPipelineTest, TheStartUpServesTheStatusProbeOnTheConfiguredPort) {
  // The fixture's server is already listening, and a start would keep that listener and its port,
  // so it is stopped first.
  LocalServers::stop();
  // A port that was free a moment ago, rather than one that another program
  // on this machine may hold.
  quint16 port = 0;
  {
    // The block closes the probe and so frees the port before the server binds it.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    port = probe.serverPort();
  }
  LocalServers::configure({port, 0, QHostAddress::LocalHost, {}});
  run(LocalServers::start());
  ASSERT_EQ(httpPort(), port);
  EXPECT_EQ(call("GET", QStringLiteral("/api/v1.9/getStatus"), {}, {}).body, R"({"dbtype":"sqlite"})");
}

// The request and push limits follow the settings that name them; a value
// that is no positive number leaves the built-in limit.
TEST_F(LocalServerPipelineTest, TheRequestLimitsFollowTheirSettings) {
  struct Case {
    const char* name;
    const char* setting;
    int bodyBytes;
    int status;
  };
  // The body sent is a little over 2000 bytes, which lies between the two numeric limits of 1000
  // and 4096.
  const Case cases[] = {
      {"a body within the set limit", "4096", 2000, 200},
      {"a body over the set limit", "1000", 2000, 413},
      {"no number keeps the built-in limit", "lots", 2000, 200},
      {"zero keeps the built-in limit", "0", 2000, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round restarts the server, so that the start reads the limit just set.
    LocalServers::stop();
    setPref(QStringLiteral("local_server_max_body_bytes"), QString::fromLatin1(c.setting));
    quint16 port = 0;
    {
      QTcpServer probe;
      ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
      port = probe.serverPort();
    }
    LocalServers::configure({port, 0, QHostAddress::LocalHost, {}});
    run(LocalServers::start());
    ASSERT_EQ(httpPort(), port);
    // The wrapping adds 10 bytes, so 2000 becomes a body of 2010.
    const QByteArray body = "{\"pad\":\"" + QByteArray(c.bodyBytes, 'x') + "\"}";
    // Only refusal for size is compared; the 200 in the table stands for any answer other than
    // 413.
    const bool refused = call("POST", QStringLiteral("/api/v1.9/getToken"), body, {}).status == 413;
    EXPECT_EQ(refused, c.status == 413);
  }
  LocalServers::configure({});
}

}  // namespace

namespace {

// A peer that pipelines requests and never reads its answers: the server
// stops reading it once its unsent answers pass the bound, so what it
// answers (and holds) is bounded by the bound and the network's buffers,
// and another client is answered meanwhile.
TEST_F(LocalServerPipelineTest, APeerThatNeverReadsItsAnswersHoldsABoundedShareOfTheServer) {
  int answered = 0;
  // The sink is called once for each answered request, which makes it a count of answers the
  // silent peer cannot distort.
  LocalServers::httpServer().setRequestLog([&](const QString&) { ++answered; });
  QTcpSocket hog;
  hog.setReadBufferSize(1);  // takes nothing after its first byte
  hog.connectToHost(QHostAddress::LocalHost, httpPort());
  ASSERT_TRUE(hog.waitForConnected(5000));
  // HTTP/1.1 keeps the connection open unless told otherwise, so all copies travel on one
  // connection. One is 45 bytes, the whole flood 9,000,000.
  const QByteArray one = "GET /api/v1.9/getStatus HTTP/1.1\r\nHost: x\r\n\r\n";
  constexpr int kSent = 200'000;
  QByteArray flood;
  flood.reserve(one.size() * kSent);
  for (int i = 0; i < kSent; ++i) flood += one;
  // Only queues the bytes in the client; they go out while the waits below run the event loop.
  hog.write(flood);
  // Until the server has answered it, and then answers it no more for half
  // a second: a loaded machine may pause it a while before its first answer
  // or between two.
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered > 0; }, 10'000));
  // No count is ever -1, so the first round cannot pass as a quiet one.
  int last = -1;
  // Five rounds of 100 ms in a row without a new answer make the half second; one new answer
  // starts the count again. The 300 rounds end the wait after some 30 s even if answers never
  // stop.
  for (int round = 0, quiet = 0; round < 300 && quiet < 5; ++round) {
    quiet = answered == last ? quiet + 1 : 0;
    last = answered;
    QTest::qWait(100);
  }
  const int held = answered;
  // An answer is some 400 bytes: the bound and the loopback buffers hold a
  // few tens of thousands, far from every request sent.
  EXPECT_LT(held, kSent / 2);
  EXPECT_GT(held, 0);

  // The silent peer is still connected here, so this shows that it does not keep others from being
  // served.
  const Answer other = call("GET", QStringLiteral("/api/v1.9/getStatus"), {}, {});
  EXPECT_EQ(other.status, 200);
  // Exactly one more: the new client's answer, and none for the peer that is held back.
  EXPECT_EQ(answered, held + 1);
  // The sink writes to a local of this test, so it is removed while that local still exists.
  LocalServers::httpServer().setRequestLog({});
}

}  // namespace
