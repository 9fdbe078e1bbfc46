// Requests per second that the local server answers on loopback with
// keep-alive connections, beside a bare QTcpServer that answers every request
// with the very bytes the local server answered it with, in the same run and
// with the same client. Run it from the build tree:
//   bench/local_server_bench
// The goals: the status probe at least 65 % of the bare rate, and the table
// read (POST /get of 100 rows of a 20-column table with a valid token) at
// least 80 % of the bare rate for the same answer. Each figure is the median
// of five rounds after one warm-up, taken in turns with the bare server so
// that a busy moment falls on both alike. A second run measures the status
// probe and the table read while a report query runs on to its time limit:
// the status rate stays at least half of what it is with no report running.
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <functional>

#include <QTest>

#include "app/registry/register_local_server.h"
#include "app/startup/local_servers.h"
#include "server/core/client_sql_reader.h"
#include "server/core/local_server_services.h"
#include "server/local_server_router.h"
#include "server/app_local_server.h"
#include "server/local_server_fixture.h"

namespace {

constexpr int kRequests = 3000;
constexpr int kInFlight = 6;  // Qt's connections per host

qsizetype lengthOf(const QByteArray& head) {
  for (const QByteArray& line : head.split('\n')) {
    if (line.toLower().startsWith("content-length:")) return line.mid(15).trimmed().toLongLong();
  }
  return 0;
}

// Answers every request on a connection with the same fixed bytes, in one
// write, without the delayed-acknowledgement wait.
class BareServer : public QTcpServer {
 public:
  QByteArray answer;

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer]() {
      buffer->append(socket->readAll());
      qsizetype end;
      while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
        const qsizetype length = lengthOf(buffer->left(end));
        if (buffer->size() < end + 4 + length) return;
        buffer->remove(0, end + 4 + length);
        socket->write(answer);
      }
    });
  }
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
    if (end >= 0 && answer.size() >= end + 4 + lengthOf(answer.left(end))) loop.quit();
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

// Sends kRequests copies of one request over kInFlight keep-alive
// connections, each waiting for its reply before the next, and answers the
// rate. A plain socket client: Qt's own HTTP client reads reply headers in
// small pieces and would measure itself.
double rate(quint16 port, const QByteArray& request) {
  QEventLoop loop;
  int sent = 0;
  int answered = 0;
  int failed = 0;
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
        const qsizetype length = lengthOf(head);
        if (buffer->size() < end + 4 + length) return;
        if (!head.startsWith("HTTP/1.1 200")) ++failed;
        buffer->remove(0, end + 4 + length);
        if (++answered == kRequests) loop.quit();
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
  EXPECT_EQ(failed, 0);
  return answered * 1e9 / std::max<qint64>(1, timer.nsecsElapsed());
}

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
    std::vector<double> rates;
    for (int round = 0; round < 5; ++round) rates.push_back(rate(httpPort(), request));
    return median(rates);
  };
  rate(httpPort(), status);  // warm-up
  const double idleStatus = medianRate(status);
  const double idleRead = medianRate(read);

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

  const double busyStatus = medianRate(status);
  const double busyRead = medianRate(read);
  EXPECT_EQ(services->reader->running(), 1);  // the report ran throughout
  std::printf("GET getStatus       %8.0f requests/s idle, %8.0f with a report running (%.0f%%, medians of 5)\n", idleStatus,
              busyStatus, 100.0 * busyStatus / idleStatus);
  std::printf("POST get, 100 rows  %8.0f requests/s idle, %8.0f with a report running\n", idleRead, busyRead);
  EXPECT_GE(busyStatus, idleStatus / 2);
  reporter.abort();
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
    std::vector<double> bare, server;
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
      path.bare.push_back(rate(bare.serverPort(), path.request));
      path.server.push_back(rate(httpPort(), path.request));
    }
  }
  QLoggingCategory::setFilterRules(QString());
  std::printf("%-20s %8s %12s %12s %8s %6s\n", "path", "bytes", "bare req/s", "server req/s", "ratio", "goal");
  for (const Path& path : paths) {
    const double bareRate = median(path.bare);
    const double serverRate = median(path.server);
    std::printf("%-20s %8lld %12.0f %12.0f %8.2f %6.2f  (median of 5; %.1f us a request on the server)\n",
                path.name, static_cast<long long>(path.bytes), bareRate,
                serverRate, serverRate / bareRate, path.goal, 1e6 / serverRate);
    EXPECT_GE(serverRate, bareRate * path.goal) << path.name;
  }
}

}  // namespace
