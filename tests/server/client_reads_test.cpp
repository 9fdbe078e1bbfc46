#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include "app/registry/register_local_server.h"
#include "app/startup/local_servers.h"
#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"
#include "data/db/dio_client_errors.h"
#include "data/repositories/orders_repository.h"
#include "data/sources/local/orders_local_source_impl.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"
#include "domain/rights/pin_encoding.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "server/app_local_server.h"
#include "server/core/client_sql_reader.h"
#include "server/core/local_server_services.h"
#include "server/local_server_router.h"
#include "server/order_tables_fixture.h"

namespace {

// A client terminal reading through its venue's serving terminal, both on
// this machine, over the client's own read path and HTTP client. The
// serving terminal's client-SQL reader is its own here, so that a test may
// narrow its limits; its request log is kept.
class ClientReadsTest : public OrderTablesFixture {
 protected:
  void SetUp() override {
    OrderTablesFixture::SetUp();
    CreateRemoteOrder::resetForTests();
    becomeItsClient();
    services = std::make_shared<LocalServerServices>(*RegisterLocalServer::services());
    services->reader = ClientSqlReader::forLocalDb(LocalDB::instance());
    LocalServers::httpServer().routes().clear();
    LocalServerRouter::init(LocalServers::httpServer(), services);
    LocalServers::httpServer().setRequestLog([this](const QString& line) { log << line; });
  }
  void TearDown() override {
    LocalServers::httpServer().routes().clear();
    LocalServerRouter::init(LocalServers::httpServer(), RegisterLocalServer::services());
    CreateRemoteOrder::resetForTests();
    OrderTablesFixture::TearDown();
  }

  void setLimits(const std::function<void(ClientSqlLimits&)>& change) {
    ClientSqlLimits limits = services->reader->limits();
    change(limits);
    services->reader->setLimits(limits);
  }
  // The requests of the log whose line holds `part`.
  int logged(const QString& part) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const QString& line) { return line.contains(part); }));
  }
  int refusals() const { return logged(QStringLiteral("[503]")); }

  // Another terminal of the venue signed in to the serving terminal: its token.
  QString otherTerminal() {
    insert(QStringLiteral("s_employee"),
           Json::array({Json{{"id", "6"},
                             {"name", "Second"},
                             {"isuser", "1"},
                             {"mark_deleted", "0"},
                             {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("66")))}}}));
    const Answer answer = call("POST", QStringLiteral("/api/v1.9/getToken"),
                               R"({"login":"Second.cafe","password":"66"})", {});
    return json::text(answer.json(), "token");
  }

  static AddOrderArgs sentOrder(const QString& id, const QString& table) {
    return tableOrder(id, table, QStringLiteral("2"), QStringLiteral("Ribeye steak"), 24.5);
  }
  static GetOrdersArgs floorOfTheShift() {
    GetOrdersArgs args;
    args.condition = QStringLiteral("closed=0 and changeid='shift-1' and objectid!=0 and order_type=1");
    return args;
  }

  std::shared_ptr<LocalServerServices> services;
  QStringList log;
  std::shared_ptr<OrdersRepository> repository = std::make_shared<OrdersRepositoryImpl>(
      std::make_shared<OrdersLocalSourceImpl>(), std::make_shared<OrdersRemoteSourceImpl>());
};

// A refused read is no answer: the client can tell it by its status and
// knows from the server when to ask again; the body stays the one it was.
TEST_F(ClientReadsTest, AReadRefusedForWantOfAPlaceIs503WithRetryAfter) {
  struct Case {
    const char* route;
    const char* body;
  };
  const Case cases[] = {
      {"/get", R"({"table":"d_order"})"},
      {"/searchOrders", R"({"condition":{"d_order":"closed=0"}})"},
      {"/getReport", R"({"q":"SELECT 1 AS one"})"},
      {"/getReports", R"({"n":"SELECT 1 AS n"})"},
      {"/orders/payments/search", R"({"condition":{}})"},
  };
  setLimits([](ClientSqlLimits& limits) { limits.maxPending = 0; });
  for (const Case& c : cases) {
    const Answer answer =
        call("POST", QStringLiteral("/api/v1.9") + QLatin1String(c.route), QByteArray(c.body), bearer());
    EXPECT_EQ(answer.status, 503) << c.route << " " << answer.body.toStdString();
    EXPECT_EQ(answer.header("Retry-After"), "1") << c.route;
    const Json body = answer.json();
    EXPECT_EQ(json::text(body, "error"), QStringLiteral("400")) << c.route << " " << answer.body.toStdString();
    EXPECT_EQ(json::text(body, "message"), QStringLiteral("Local Exception: busy. Query: rawQuery"))
        << c.route << " " << answer.body.toStdString();
  }
}

// What one reopen of an order reads at once, and then some: while every
// reader of the serving terminal is taken by another terminal's reports,
// each read of this terminal holds a place while it waits. The terminal
// keeps no more of them under way than the server holds for one caller.
TEST_F(ClientReadsTest, ABurstOfOneTerminalsReadsIsNeverRefused) {
  const Outcome<AOrder> sent = run(CreateRemoteOrder(repository).handle(sentOrder(QStringLiteral("7002"), QStringLiteral("102"))));
  ASSERT_FALSE(sent.isFailure()) << sent.failure->toStdString();
  setLimits([](ClientSqlLimits& limits) {
    limits.maxPendingPerCaller = RemoteDB::kVenueServerRequests;
    limits.timeLimitMs = 2'000;
  });
  const QString other = otherTerminal();
  ASSERT_FALSE(other.isEmpty());
  QNetworkAccessManager network;
  std::vector<QNetworkReply*> reports;
  for (int i = 0; i < 4; ++i) {
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1.9/getReport").arg(httpPort())));
    request.setRawHeader("Authorization", "Bearer " + other.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    reports.push_back(network.post(
        request, R"({"q":"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n) SELECT count(*) AS c FROM n"})"));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return services->reader->running() == 4; }, 5'000));

  std::vector<QCoro::Task<RemoteOrderRead>> orders;
  std::vector<QCoro::Task<std::vector<AOrder>>> floors;
  for (int i = 0; i < 2; ++i) orders.push_back(repository->getOrder(QStringLiteral("7002")));
  for (int i = 0; i < 8; ++i) floors.push_back(repository->getOrders(floorOfTheShift()));
  // A refused read would wait out its pause on the test's clock: the reads
  // end, or one is refused.
  const auto allRead = [&] {
    return std::all_of(orders.begin(), orders.end(), [](const auto& t) { return t.isReady(); }) &&
           std::all_of(floors.begin(), floors.end(), [](const auto& t) { return t.isReady(); });
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return allRead() || refusals() > 0; }, 30'000));
  ASSERT_EQ(refusals(), 0) << log.join(u'\n').toStdString();
  for (auto& order : orders) {
    const RemoteOrderRead read = run(std::move(order));
    ASSERT_FALSE(read.failed()) << read.failure->toStdString();
    ASSERT_TRUE(read.order.has_value());
    EXPECT_EQ(read.order->tOrders.size(), 1u);
  }
  for (auto& floor : floors) {
    const std::vector<AOrder> taken = run(std::move(floor));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken.front().dOrder.objectid, QStringLiteral("102"));
  }
  for (QNetworkReply* report : reports) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return report->isFinished(); }, 10'000));
    report->deleteLater();
  }
}

// A read the server refuses for want of a place is sent again once the
// pause the server names is over, and never before; one refused each time
// ends, after a few tries, in words a user can act on.
TEST_F(ClientReadsTest, ARefusedReadIsSentAgainAfterTheServersPause) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* name;
    int refused;  // before the server has a place again
    int sent;
    const char* rows;
  };
  const int always = DioClient::kRefusedRetries + 1;
  const Case cases[] = {
      {"refused once", 1, 2, R"([{"one":"1"}])"},
      {"refused up to the last try", always - 1, always, R"([{"one":"1"}])"},
      {"refused each time", always, always, nullptr},
  };
  for (const Case& c : cases) {
    log.clear();
    setLimits([](ClientSqlLimits& limits) { limits.maxPending = 0; });
    const RemoteTarget target = run(RemoteTarget::select());
    std::optional<DioResponse> answer;
    QString failure;
    bool done = false;
    // Named: the coroutine reaches its captures through the closure, which
    // has to outlive it.
    const auto reading = [&]() -> QCoro::Task<> {
      try {
        answer = co_await RemoteDB::instance().post(QStringLiteral("/getReport"), Json{{"q", "SELECT 1 AS one"}},
                                                    target.options());
      } catch (const AppException& e) {
        failure = e.toString();
      }
      done = true;
    };
    QCoro::Task<> read = reading();
    const auto pausing = [] { return RemoteDB::instance().requestsPausing() == 1; };
    for (int refused = 1; refused <= c.refused; ++refused) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return (refusals() == refused && pausing()) || done; }, 5'000)) << c.name;
      if (done) break;
      clock->advance(999);
      QCoreApplication::processEvents();
      EXPECT_EQ(logged(QStringLiteral("/getReport")), refused) << c.name;
      if (refused == c.refused) setLimits([](ClientSqlLimits& limits) { limits.maxPending = 32; });
      clock->advance(1);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5'000)) << c.name;
    EXPECT_EQ(logged(QStringLiteral("/getReport")), c.sent) << c.name;
    if (c.rows) {
      EXPECT_TRUE(failure.isEmpty()) << c.name << ": " << failure.toStdString();
      ASSERT_TRUE(answer.has_value()) << c.name;
      EXPECT_EQ(answer->data.dump(), c.rows) << c.name;
    } else {
      EXPECT_FALSE(answer.has_value()) << c.name;
      EXPECT_TRUE(failure.contains(QStringLiteral("The server is busy: it refused the request 4 times.")))
          << failure.toStdString();
      EXPECT_FALSE(failure.contains(QStringLiteral("Local Exception"))) << failure.toStdString();
    }
    setLimits([](ClientSqlLimits& limits) { limits.maxPending = 32; });
  }
}

// The serving terminal goes away and comes back on its ports: the client
// terminal, neither restarted nor signed in again, reads its order as the
// server stored it before it went, once, and its floor with it.
TEST_F(ClientReadsTest, AClientReopensASentOrderAfterItsServersRestart) {
  const Outcome<AOrder> sent = run(CreateRemoteOrder(repository).handle(sentOrder(QStringLiteral("7001"), QStringLiteral("101"))));
  ASSERT_FALSE(sent.isFailure()) << sent.failure->toStdString();
  ASSERT_FALSE(run(repository->getOrder(QStringLiteral("7001"))).failed());

  const quint16 http = httpPort();
  const quint16 push = pushPort();
  LocalServers::stop();
  EXPECT_TRUE(run(repository->getOrder(QStringLiteral("7001"))).failed());
  LocalServers::configure({http, push, QHostAddress::LocalHost, {}});
  run(LocalServers::start());
  ASSERT_TRUE(LocalServers::httpServer().isListening());

  std::vector<QCoro::Task<RemoteOrderRead>> reopened;
  for (int i = 0; i < 3; ++i) reopened.push_back(repository->getOrder(QStringLiteral("7001")));
  auto floor = repository->getOrders(floorOfTheShift());
  for (auto& order : reopened) {
    const RemoteOrderRead read = run(std::move(order));
    ASSERT_FALSE(read.failed()) << read.failure->toStdString();
    ASSERT_TRUE(read.order.has_value());
    EXPECT_EQ(read.order->dOrder.idout.value_or(QString()), QStringLiteral("1"));
    ASSERT_EQ(read.order->tOrders.size(), 1u);
    EXPECT_EQ(read.order->tOrders.front().name, QStringLiteral("Ribeye steak"));
  }
  const std::vector<AOrder> taken = run(std::move(floor));
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken.front().dOrder.id, QStringLiteral("7001"));
  EXPECT_EQ(count("d_order"), 1);
  EXPECT_EQ(refusals(), 0);
}


// A search's choice of orders and the lines its condition picks are the
// client's statements, read in the same pass as the orders' rows: they keep
// the client's limit on the rows of a result.
TEST_F(ClientReadsTest, ASearchsChoiceKeepsTheClientsRowLimit) {
  insert(QStringLiteral("d_order"), Json::parse(R"([{"id":"o1"},{"id":"o2"},{"id":"o3"}])"));
  insert(QStringLiteral("t_order"), Json::parse(R"([{"id":"a1","orderid":"o1","printed":"1"},
    {"id":"a2","orderid":"o1","printed":"1"},{"id":"b1","orderid":"o2","printed":"1"}])"));
  struct Case {
    const char* name;
    const char* body;
    int maxRows;
    size_t found;  // orders answered; none for a refused search
  };
  const Case cases[] = {
      {"three headers within three rows", R"({"sort":["id"]})", 3, 3},
      {"three headers past two rows", R"({"sort":["id"]})", 2, 0},
      // Two orders chosen, three lines shown.
      {"the shown lines within three rows", R"({"filter":true,"condition":{"t_order":"printed = '1'"}})", 3, 2},
      {"the shown lines past two rows", R"({"filter":true,"condition":{"t_order":"printed = '1'"}})", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setLimits([&c](ClientSqlLimits& limits) { limits.maxRows = c.maxRows; });
    const Json reply = call("POST", QStringLiteral("/api/v1.9/searchOrders"), QByteArray(c.body), bearer()).json();
    if (c.found == 0) {
      EXPECT_EQ(json::text(reply, "error"), QStringLiteral("400")) << reply.dump();
      EXPECT_FALSE(reply.contains("data")) << reply.dump();
      continue;
    }
    ASSERT_EQ(reply["data"].size(), c.found) << reply.dump();
    EXPECT_EQ(reply["data"][0]["d_order"]["id"], "o1");
  }
}

}  // namespace
