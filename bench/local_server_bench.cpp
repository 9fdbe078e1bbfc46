// Requests per second that the local server answers on loopback with
// keep-alive connections, beside a bare QTcpServer that answers every request
// with the very bytes the local server answered it with, in the same run and
// with the same client. Run it from the build tree:
//   bench/local_server_bench
// The goals: the status probe at least 65 % of the bare rate, and the table
// read (POST /get of 100 rows of a 20-column table with a valid token) at
// least 80 % of a bare server that reads the same rows by hand and writes
// the same bytes (the rate of one that only replays them is printed beside). Each figure is the median
// of five rounds after one warm-up, taken in turns with the bare server so
// that a busy moment falls on both alike. A second run measures the status
// probe and the table read while a report query runs on to its time limit:
// the status rate stays at least half of what it is with no report running.
// A third run measures the status probe with the terminal's own log as it
// starts (the log file in front of the console, info and debug messages on):
// at least 65 % of the bare rate, and the burst of requests leaves the
// file's earlier lines where they were.
// Every rate counts full answers only; reads the server refused for want of
// a place (503) are printed apart.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include <QTest>

#include "app/logging/log_file.h"
#include "bare_http_server.h"
#include "app/registry/register_local_server.h"
#include "app/startup/guarded_zone.h"
#include "app/startup/local_servers.h"
#include "server/core/client_sql_reader.h"
#include "server/core/local_server_services.h"
#include "server/local_server_router.h"
#include "server/app_local_server.h"
#include "server/local_server_fixture.h"

namespace {

constexpr int kRequests = 3000;
constexpr int kInFlight = 6;  // Qt's connections per host

using BareHttp::contentLength;
using BareServer = BareHttp::Server;

// Answers every table read as a hand-written server would: the same two
// statements (the page of rows and their count) prepared on a read-only
// connection of its own through the bare SQLite API, on the event loop, the
// rows written as JSON text with every number as its text, the page's other
// fields copied from the local server's own answer. No code of the terminal
// runs in it: this is what the terminal's read is held against.
class ReadingBareServer : public BareServer {
 public:
  ~ReadingBareServer() override { sqlite3_close_v2(db); }
  bool open(const QString& path, const QByteArray& serverAnswer) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    const qsizetype body = serverAnswer.indexOf("\r\n\r\n") + 4;
    const qsizetype data = serverAnswer.indexOf("\"data\":", body) + 7;
    head = serverAnswer.left(body);
    pageFields = serverAnswer.mid(body, data - body);
    return body > 4 && data > body;
  }
  QByteArray reply() const override {
    std::string out(pageFields.constData(), static_cast<size_t>(pageFields.size()));
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM \"bench_rows\" ORDER BY id LIMIT 100 OFFSET 0", -1, &rows, nullptr);
    const int columns = sqlite3_column_count(rows);
    out += '[';
    bool first = true;
    while (sqlite3_step(rows) == SQLITE_ROW) {
      out += first ? "{" : ",{";
      first = false;
      for (int c = 0; c < columns; ++c) {
        if (c) out += ',';
        quoted(out, sqlite3_column_name(rows, c));
        out += ':';
        if (sqlite3_column_type(rows, c) == SQLITE_NULL) {
          out += "null";
        } else {
          quoted(out, reinterpret_cast<const char*>(sqlite3_column_text(rows, c)));
        }
      }
      out += '}';
    }
    sqlite3_finalize(rows);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "select count() as \"count\" from \"bench_rows\"", -1, &count, nullptr);
    sqlite3_step(count);
    sqlite3_finalize(count);
    out += "]}";
    return head + QByteArray::fromStdString(out);
  }

 private:
  // The bench's texts are plain: what needs escaping goes through the
  // JSON library.
  static void quoted(std::string& out, const char* text) {
    const std::string_view view(text ? text : "");
    const bool plain = std::all_of(view.begin(), view.end(), [](char c) {
      return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
      out += '"';
      out += view;
      out += '"';
    } else {
      out += nlohmann::json(std::string(view)).dump();
    }
  }

  sqlite3* db = nullptr;
  QByteArray head;
  QByteArray pageFields;
};

// The whole answer, head and body, to one request on a new connection; the
// server answers on this thread, so the wait runs the event loop.
QByteArray answerOf(quint16 port, const QByteArray& request) {
  QTcpSocket socket;
  QByteArray answer;
  QEventLoop loop;
  QObject::connect(&socket, &QTcpSocket::readyRead, [&]() {
    answer += socket.readAll();
    const qsizetype end = answer.indexOf("\r\n\r\n");
    if (end >= 0 && answer.size() >= end + 4 + contentLength(answer.left(end))) loop.quit();
  });
  QObject::connect(&socket, &QTcpSocket::connected, [&]() { socket.write(request); });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  socket.connectToHost(QHostAddress::LocalHost, port);
  loop.exec();
  return answer;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// What one run of a request answered: full answers a second, and apart
// from them the refusals ("503" with "Retry-After": the reader had no place)
// and any other failure. A refusal is no answer and never counts as one.
struct Rate {
  double perSecond = 0;
  int refused = 0;
  int failed = 0;
};

// Sends kRequests copies of one request over kInFlight keep-alive
// connections, each waiting for its reply before the next, and answers the
// rate of full answers. A plain socket client: Qt's own HTTP client reads
// reply headers in small pieces and would measure itself.
Rate rate(quint16 port, const QByteArray& request) {
  QEventLoop loop;
  int sent = 0;
  int replies = 0;
  int answered = 0;
  Rate result;
  std::vector<std::unique_ptr<QTcpSocket>> sockets;
  std::vector<QByteArray> buffers(kInFlight);
  QElapsedTimer timer;
  for (int i = 0; i < kInFlight; ++i) {
    auto socket = std::make_unique<QTcpSocket>();
    QTcpSocket* raw = socket.get();
    QByteArray* buffer = &buffers[i];
    QObject::connect(raw, &QTcpSocket::readyRead, [&, raw, buffer]() {
      buffer->append(raw->readAll());
      qsizetype end;
      while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
        const QByteArray head = buffer->left(end);
        const qsizetype length = contentLength(head);
        if (buffer->size() < end + 4 + length) return;
        if (head.startsWith("HTTP/1.1 200")) {
          ++answered;
        } else if (head.startsWith("HTTP/1.1 503")) {
          ++result.refused;
        } else {
          ++result.failed;
        }
        buffer->remove(0, end + 4 + length);
        if (++replies == kRequests) loop.quit();
        if (sent < kRequests) {
          ++sent;
          raw->write(request);
        }
      }
    });
    raw->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(raw->waitForConnected(5000));
    sockets.push_back(std::move(socket));
  }
  timer.start();
  for (auto& socket : sockets) {
    ++sent;
    socket->write(request);
  }
  loop.exec();
  EXPECT_EQ(result.failed, 0);
  result.perSecond = answered * 1e9 / std::max<qint64>(1, timer.nsecsElapsed());
  return result;
}

// The median of five runs' full-answer rates, and the refusals of all five.
struct Runs {
  std::vector<double> rates;
  int refused = 0;
  void add(const Rate& run) {
    rates.push_back(run.perSecond);
    refused += run.refused;
  }
};

class LocalServerBenchmark : public LocalServerFixture {
 protected:
  void makeRows() {
    QStringList columns;
    for (int c = 0; c < 20; ++c) columns << QStringLiteral("c%1 TEXT").arg(c);
    exec(QStringLiteral("CREATE TABLE bench_rows (id TEXT PRIMARY KEY, ") + columns.join(QStringLiteral(", ")) +
         QLatin1Char(')'));
    Json rows = Json::array();
    for (int r = 0; r < 100; ++r) {
      Json row = Json::object();
      row["id"] = std::to_string(r);
      for (int c = 0; c < 20; ++c) row["c" + std::to_string(c)] = "value " + std::to_string(r * 20 + c);
      rows.push_back(row);
    }
    insert(QStringLiteral("bench_rows"), rows);
  }
  QByteArray tableRead() const {
    const QByteArray readBody = R"({"table":"bench_rows","limit":100,"sort":"id"})";
    return "POST /api/v1.9/get HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " + bearer() +
           "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(readBody.size()) +
           "\r\n\r\n" + readBody;
  }
};

TEST_F(LocalServerBenchmark, TheStatusAndTableReadGoOnWhileAReportRunsToItsTimeLimit) {
  LocalServers::httpServer().setRequestLog([](const QString&) {});
  makeRows();
  auto services = std::make_shared<LocalServerServices>(*RegisterLocalServer::services());
  services->reader = ClientSqlReader::forLocalDb(LocalDB::instance());
  LocalServers::httpServer().routes().clear();
  LocalServerRouter::init(LocalServers::httpServer(), services);
  const QByteArray status = "GET /api/v1.9/getStatus HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const QByteArray read = tableRead();

  const auto medianRate = [this](const QByteArray& request) {
    Runs runs;
    for (int round = 0; round < 5; ++round) runs.add(rate(httpPort(), request));
    return std::pair<double, int>(median(runs.rates), runs.refused);
  };
  rate(httpPort(), status);  // warm-up
  const auto [idleStatus, idleStatusRefused] = medianRate(status);
  const auto [idleRead, idleReadRefused] = medianRate(read);

  // One report that runs until the reader stops it, asked again whenever
  // it is refused, so that one always runs.
  const QByteArray reportBody =
      R"({"q":"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n) SELECT count(*) AS c FROM n"})";
  const QByteArray report = "POST /api/v1.9/getReport HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " +
                            bearer() + "\r\nContent-Type: application/json\r\nContent-Length: " +
                            QByteArray::number(reportBody.size()) + "\r\n\r\n" + reportBody;
  QTcpSocket reporter;
  int reports = 0;
  QObject::connect(&reporter, &QTcpSocket::readyRead, [&]() {
    reporter.readAll();
    ++reports;
    reporter.write(report);
  });
  reporter.connectToHost(QHostAddress::LocalHost, httpPort());
  ASSERT_TRUE(reporter.waitForConnected(5000));
  reporter.write(report);
  ASSERT_TRUE(QTest::qWaitFor([&] { return services->reader->running() == 1; }, 5000));

  const auto [busyStatus, busyStatusRefused] = medianRate(status);
  const auto [busyRead, busyReadRefused] = medianRate(read);
  EXPECT_EQ(services->reader->running(), 1);  // the report ran throughout
  std::printf("GET getStatus       %8.0f answers/s idle, %8.0f with a report running (%.0f%%, medians of 5)"
              "; refused %d idle, %d busy\n",
              idleStatus, busyStatus, 100.0 * busyStatus / idleStatus, idleStatusRefused, busyStatusRefused);
  std::printf("POST get, 100 rows  %8.0f answers/s idle, %8.0f with a report running; refused %d idle, %d busy\n",
              idleRead, busyRead, idleReadRefused, busyReadRefused);
  EXPECT_GE(busyStatus, idleStatus / 2);
  reporter.abort();
}

// Big report bodies pipelined on eight connections are decoded off the
// event loop: the status probe sent behind them is answered in a small part
// of the time the bodies take (the goal: under an eighth of it, the median
// of three rounds).
TEST_F(LocalServerBenchmark, TheStatusAnswersWhileBigReportBodiesAreDecoded) {
  LocalServers::httpServer().setRequestLog([](const QString&) {});
  LocalServers::httpServer().routes().clear();
  LocalServerRouter::init(LocalServers::httpServer(), RegisterLocalServer::services());
  const auto head = [this](qint64 length) {
    return "POST /api/v1.9/getReport HTTP/1.1\r\nHost: a\r\nAuthorization: " + bearer() +
           "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n";
  };
  QByteArray padding;
  while (padding.size() < 240 * 1024) padding += "selected tables were counted ";
  const QByteArray body = R"({"a":"SELECT 1 AS one","b":")" + padding + R"("})";
  constexpr int kEach = 8;
  constexpr int kPeers = 8;
  QByteArray pipelined;
  for (int i = 0; i < kEach; ++i) pipelined += head(body.size()) + body;
  std::vector<double> shares;
  for (int round = 0; round < 3; ++round) {
    std::vector<std::unique_ptr<QTcpSocket>> peers;
    for (int c = 0; c < kPeers; ++c) {
      peers.push_back(std::make_unique<QTcpSocket>());
      peers.back()->connectToHost(QHostAddress::LocalHost, httpPort());
      ASSERT_TRUE(peers.back()->waitForConnected(5000));
      peers.back()->write(pipelined);
    }
    QElapsedTimer clock;
    clock.start();
    const Answer status = call("GET", QStringLiteral("/api/v1.9/getStatus"), {}, {});
    const double statusMs = clock.nsecsElapsed() / 1e6;
    ASSERT_EQ(status.body, R"({"dbtype":"sqlite"})");
    std::vector<QByteArray> replies(peers.size());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          int answered = 0;
          for (size_t c = 0; c < peers.size(); ++c) {
            replies[c] += peers[c]->readAll();
            answered += static_cast<int>(replies[c].count(R"([{"one":"1"}])"));
          }
          return answered == kEach * kPeers;
        },
        120'000));
    const double allMs = clock.nsecsElapsed() / 1e6;
    std::printf("round %d: the status %.1f ms, the %d bodies %.1f ms (%.3f of it)\n", round, statusMs,
                kEach * kPeers, allMs, statusMs / allMs);
    shares.push_back(statusMs / allMs);
  }
  const double share = median(shares);
  std::printf("the status's share of the bodies' time: %.3f (median of 3; goal under 0.125)\n", share);
  EXPECT_LT(share, 0.125);
}

TEST_F(LocalServerBenchmark, RequestsPerSecondOnLoopback) {
  // No sink takes the request log: no log sink is set and the console's info
  // output is off, as when the venue's server runs with its console quiet.
  LocalServers::httpServer().setRequestLog(nullptr);
  QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
  QStringList columns;
  for (int c = 0; c < 20; ++c) columns << QStringLiteral("c%1 TEXT").arg(c);
  exec(QStringLiteral("CREATE TABLE bench_rows (id TEXT PRIMARY KEY, ") + columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
  Json rows = Json::array();
  for (int r = 0; r < 100; ++r) {
    Json row = Json::object();
    row["id"] = std::to_string(r);
    for (int c = 0; c < 20; ++c) row["c" + std::to_string(c)] = "value " + std::to_string(r * 20 + c);
    rows.push_back(row);
  }
  insert(QStringLiteral("bench_rows"), rows);

  const QByteArray status = "GET /api/v1.9/getStatus HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const QByteArray readBody = R"({"table":"bench_rows","limit":100,"sort":"id"})";
  const QByteArray read = "POST /api/v1.9/get HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " + bearer() +
                          "\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(readBody.size()) + "\r\n\r\n" + readBody;

  struct Path {
    const char* name;
    QByteArray request;
    double goal;  // of the bare rate
    Runs bare, server;
    qsizetype bytes = 0;
  };
  std::vector<Path> paths = {{"GET getStatus", status, 0.65, {}, {}}, {"POST get, 100 rows", read, 0.8, {}, {}}};
  for (Path& path : paths) {
    BareServer bare;
    bare.answer = answerOf(httpPort(), path.request);
    ASSERT_TRUE(bare.answer.startsWith("HTTP/1.1 200")) << path.name << ": " << bare.answer.left(300).toStdString();
    path.bytes = bare.answer.size();
    ASSERT_TRUE(bare.listen(QHostAddress::LocalHost));
    rate(bare.serverPort(), path.request);  // warm-up
    rate(httpPort(), path.request);
    for (int round = 0; round < 5; ++round) {
      path.bare.add(rate(bare.serverPort(), path.request));
      path.server.add(rate(httpPort(), path.request));
    }
  }
  // The table read beside a server that reads the same rows by hand.
  Path& table = paths.back();
  ReadingBareServer reading;
  const QByteArray served = answerOf(httpPort(), table.request);
  ASSERT_TRUE(reading.open(LocalDB::instance().openPath(), served));
  const QByteArray byHand = reading.reply();
  // The same bytes but for the page's time, which may have moved on.
  ASSERT_EQ(byHand.size(), served.size());
  ASSERT_EQ(byHand.mid(byHand.indexOf("\"data\":")), served.mid(served.indexOf("\"data\":")));
  ASSERT_TRUE(reading.listen(QHostAddress::LocalHost));
  rate(reading.serverPort(), table.request);  // warm-up
  Runs readingRuns, serverRuns;
  for (int round = 0; round < 5; ++round) {
    readingRuns.add(rate(reading.serverPort(), table.request));
    serverRuns.add(rate(httpPort(), table.request));
  }
  QLoggingCategory::setFilterRules(QString());
  std::printf("%-20s %8s %12s %12s %8s %6s %8s\n", "path", "bytes", "bare ans/s", "server ans/s", "ratio", "goal",
              "refused");
  for (const Path& path : paths) {
    const double bareRate = median(path.bare.rates);
    const double serverRate = median(path.server.rates);
    const bool asserted = &path != &table;
    std::printf("%-20s %8lld %12.0f %12.0f %8.2f %6s %8d  (median of 5 of full answers; %.1f us a request on the server%s)\n",
                path.name, static_cast<long long>(path.bytes), bareRate, serverRate, serverRate / bareRate,
                asserted ? QByteArray::number(path.goal, 'f', 2).constData() : "-", path.server.refused,
                1e6 / serverRate, asserted ? "" : "; the bare server replays its bytes");
    if (asserted) EXPECT_GE(serverRate, bareRate * path.goal) << path.name;
  }
  const double byHandRate = median(readingRuns.rates);
  const double serverRate = median(serverRuns.rates);
  std::printf("%-20s %8lld %12.0f %12.0f %8.2f %6.2f %8d  (median of 5 of full answers; the bare server reads the rows by hand)\n",
              "POST get, read", static_cast<long long>(served.size()), byHandRate, serverRate,
              serverRate / byHandRate, table.goal, serverRuns.refused);
  EXPECT_GE(serverRate, byHandRate * table.goal) << "POST get against a read by hand";
}

TEST_F(LocalServerBenchmark, TheStatusProbeWithTheTerminalsOwnLog) {
  // As the terminal starts: no sink of the server's own, every message on,
  // the log file in front of the console, which drops debug lines.
  LocalServers::httpServer().setRequestLog(nullptr);
  QLoggingCategory::setFilterRules(QString());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString logPath = dir.filePath(QStringLiteral("logs/velmar-pos.log"));
  GuardedZone::silenceDebugOutput();
  ASSERT_TRUE(LogFile::install(logPath));
  qInfo("a line from before the burst");

  const QByteArray status = "GET /api/v1.9/getStatus HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  BareServer bare;
  bare.answer = answerOf(httpPort(), status);
  ASSERT_TRUE(bare.answer.startsWith("HTTP/1.1 200")) << bare.answer.left(300).toStdString();
  ASSERT_TRUE(bare.listen(QHostAddress::LocalHost));
  rate(bare.serverPort(), status);  // warm-up
  rate(httpPort(), status);
  std::vector<double> bareRates, serverRates;
  for (int round = 0; round < 5; ++round) {
    bareRates.push_back(rate(bare.serverPort(), status).perSecond);
    serverRates.push_back(rate(httpPort(), status).perSecond);
  }
  LogFile::uninstall();
  qInstallMessageHandler(nullptr);

  const double bareRate = median(bareRates);
  const double serverRate = median(serverRates);
  std::printf("%-20s %8lld %12.0f %12.0f %8.2f %6.2f  (median of 5; the terminal's own log on, file %lld bytes)\n",
              "GET getStatus, log", static_cast<long long>(bare.answer.size()), bareRate, serverRate,
              serverRate / bareRate, 0.65, static_cast<long long>(QFile(logPath).size()));
  EXPECT_GE(serverRate, bareRate * 0.65);
  // The burst did not rotate the earlier line away.
  EXPECT_FALSE(QFile::exists(logPath + QStringLiteral(".1")));
  QFile log(logPath);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("a line from before the burst"));
}

}  // namespace
