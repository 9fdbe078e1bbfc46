#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/startup/local_servers.h"
#include "core/fake_clock.h"
#include "server/app_local_server.h"
#include "server/local_http_connection.h"
#include "server/local_server_routes.h"
#include "server/socket_server.h"
#include "support/temp_profile.h"
#include "support/wait_bound.h"

namespace {

constexpr int kLimitMs = 10'000;
constexpr int kBound = 3;
constexpr qint64 kBodyLimit = 1024;
constexpr qint64 kHeadLimit = 1024;
constexpr qint64 kHeldLimit = 4 * kBodyLimit;
constexpr qint64 kWaitingLimit = 256 * 1024;
const char* kListenerLimitsToken = "venue-token-1";

enum class Listener { Push, Http };

// Both listeners on free loopback ports, on a clock that moves only when the
// test says so.
class ListenerLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::install(clock);
    ListenerLimits limits{kLimitMs, kBound};
    limits.maxBodyBytes = kBodyLimit;
    limits.maxHeaderBytes = kHeadLimit;
    limits.maxHeldBodyBytes = kHeldLimit;
    limits.maxWaitingAnswerBytes = kWaitingLimit;
    push.setTokenValidator(
        [](QString token) -> QCoro::Task<bool> { co_return token == QLatin1String(kListenerLimitsToken); });
    ASSERT_TRUE(run(push.startServer(0, QHostAddress::LocalHost, limits)));
    ASSERT_TRUE(run(http.init(0, QHostAddress::LocalHost, limits)));
  }
  void TearDown() override {
    sockets.clear();
    push.stopServer();
    push.setTokenValidator(nullptr);
    http.stop();
    http.routes().clear();
    Clock::install(nullptr);
  }

  quint16 port(Listener listener) const { return listener == Listener::Push ? push.port() : http.port(); }
  int waiting(Listener listener) const {
    return listener == Listener::Push ? push.waitingConnections() : http.waitingConnections();
  }

  // A peer that connects and sends `bytes`, then keeps quiet.
  QTcpSocket& open(Listener listener, const QByteArray& bytes = {}) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port(listener));
    EXPECT_TRUE(socket->waitForConnected(5000));
    if (!bytes.isEmpty()) {
      socket->write(bytes);
      socket->flush();
    }
    sockets.push_back(std::move(socket));
    return *sockets.back();
  }

  // Everything the server writes until it closes the connection.
  static QByteArray readToClose(QTcpSocket& socket,
                                std::source_location where = std::source_location::current()) {
    QByteArray all;
    waitUntilHolds(
        [&] {
          all += socket.readAll();
          return socket.state() == QAbstractSocket::UnconnectedState;
        },
        where);
    return all + socket.readAll();
  }

  // A GET route of the listener that answers `body` at once.
  void answerAt(const QString& path, const QByteArray& body) {
    http.routes().add({"GET", path,
                       [body](LocalServerRequest) -> QCoro::Task<LocalServerReply> {
                         LocalServerReply reply;
                         reply.body = body;
                         co_return reply;
                       },
                       false});
  }

  // The HTTP listener started again under `limits`.
  void restartHttp(const ListenerLimits& limits) {
    http.stop();
    ASSERT_TRUE(run(http.init(0, QHostAddress::LocalHost, limits)));
  }

  static bool closedByServer(QTcpSocket& socket) {
    return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000);
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  SocketServer& push = LocalServers::pushServer();
  AppLocalServer& http = LocalServers::httpServer();
  std::vector<std::unique_ptr<QTcpSocket>> sockets;
};

struct HoldCase {
  const char* name;
  Listener listener;
  QByteArray bytes;
};

const HoldCase kHolds[] = {
    {"push, silent", Listener::Push, {}},
    {"push, upgrade header never finished", Listener::Push,
     "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"},
    {"http, silent", Listener::Http, {}},
    {"http, request header never finished", Listener::Http,
     "GET /api/v1.9/getStatus HTTP/1.1\r\nHost: 127.0.0.1\r\n"},
    {"http, body shorter than announced", Listener::Http,
     "POST /api/v1.9/get HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"table\":"},
};

TEST_F(ListenerLimitsTest, AConnectionThatNeverCompletesItsRequestIsClosedAtTheTimeLimit) {
  for (const HoldCase& c : kHolds) {
    SCOPED_TRACE(c.name);
    QTcpSocket& peer = open(c.listener, c.bytes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(c.listener) == 1; }, 5000));
    clock->advance(kLimitMs - 1);
    EXPECT_EQ(waiting(c.listener), 1);
    EXPECT_EQ(peer.state(), QAbstractSocket::ConnectedState);
    clock->advance(1);
    EXPECT_EQ(waiting(c.listener), 0);
    EXPECT_TRUE(closedByServer(peer));
  }
}

// A connection that ends its wait, by closing or by completing its request,
// takes its deadline with it: none stays on the clock for the time limit,
// however many connections come and go.
TEST_F(ListenerLimitsTest, AConnectionThatEndsItsWaitLeavesNoDeadlineBehind) {
  struct Case {
    const char* name;
    Listener listener;
    QByteArray bytes;
    bool answered;
  };
  const Case cases[] = {
      {"push, closed silent", Listener::Push, {}, false},
      {"http, closed silent", Listener::Http, {}, false},
      {"http, closed mid-request", Listener::Http, "GET /api/v1.9/getStatus HTTP/1.1\r\n", false},
      {"http, answered and closed by the server", Listener::Http,
       "GET /unknown HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", true},
  };
  const int before = clock->sleepers() + clock->alarms();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < kBound; ++i) open(c.listener, c.bytes);
    if (c.answered) {
      for (const auto& socket : sockets) EXPECT_TRUE(readToClose(*socket).startsWith("HTTP/1.1 404 "));
    } else {
      ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(c.listener) == kBound; }, 5000));
    }
    sockets.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(c.listener) == 0; }, 5000));
    EXPECT_EQ(clock->sleepers() + clock->alarms(), before);
  }
}

TEST_F(ListenerLimitsTest, BeyondTheBoundTheOldestWaitingConnectionIsClosed) {
  for (const Listener listener : {Listener::Push, Listener::Http}) {
    SCOPED_TRACE(listener == Listener::Push ? "push" : "http");
    sockets.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(listener) == 0; }, 5000));
    for (int i = 0; i < kBound + 2; ++i) {
      open(listener);
      ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(listener) == std::min(i + 1, kBound); }, 5000));
    }
    EXPECT_TRUE(closedByServer(*sockets[0]));
    EXPECT_TRUE(closedByServer(*sockets[1]));
    EXPECT_EQ(waiting(listener), kBound);
    for (int i = 2; i < kBound + 2; ++i) EXPECT_EQ(sockets[i]->state(), QAbstractSocket::ConnectedState) << i;
  }
}

TEST_F(ListenerLimitsTest, ASignedInPushClientIsNoLongerTimed) {
  QWebSocket client;
  QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(push.port())));
  request.setRawHeader("Authorization", QByteArray("Bearer ") + kListenerLimitsToken);
  client.open(request);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return push.clientCount() == 1 && client.state() == QAbstractSocket::ConnectedState; }, 5000));
  EXPECT_EQ(push.waitingConnections(), 0);
  clock->advance(kLimitMs * 3);
  EXPECT_EQ(push.clientCount(), 1);
  EXPECT_EQ(client.state(), QAbstractSocket::ConnectedState);
  client.close();
}

TEST_F(ListenerLimitsTest, AnAnsweredHttpConnectionHasTheTimeLimitAgainForItsNextRequest) {
  QTcpSocket& peer = open(Listener::Http, "GET /unknown HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return peer.bytesAvailable() > 0 || peer.waitForReadyRead(50); }, 5000));
  EXPECT_TRUE(peer.readAll().startsWith("HTTP/1.1 404 "));
  ASSERT_TRUE(QTest::qWaitFor([&] { return http.waitingConnections() == 1; }, 5000));
  clock->advance(kLimitMs - 1);
  EXPECT_EQ(peer.state(), QAbstractSocket::ConnectedState);
  clock->advance(1);
  EXPECT_TRUE(closedByServer(peer));
}

// Connections that began to wait at different moments are each closed at
// their own limit, never at another's; an answer moves a connection's
// deadline behind those that waited after it.
TEST_F(ListenerLimitsTest, ConnectionsWaitingFromDifferentMomentsAreEachClosedAtTheirOwnLimit) {
  constexpr int kLater = 4000;
  for (const Listener listener : {Listener::Push, Listener::Http}) {
    SCOPED_TRACE(listener == Listener::Push ? "push" : "http");
    QTcpSocket& first = open(listener);
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(listener) == 1; }, 5000));
    clock->advance(kLater);
    QTcpSocket& second = open(listener);
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(listener) == 2; }, 5000));
    clock->advance(kLimitMs - kLater - 1);
    EXPECT_EQ(first.state(), QAbstractSocket::ConnectedState);
    clock->advance(1);
    EXPECT_TRUE(closedByServer(first));
    EXPECT_EQ(waiting(listener), 1);
    clock->advance(kLater - 1);
    EXPECT_EQ(second.state(), QAbstractSocket::ConnectedState);
    clock->advance(1);
    EXPECT_TRUE(closedByServer(second));
    EXPECT_EQ(waiting(listener), 0);
    sockets.clear();
  }

  QTcpSocket& answered = open(Listener::Http);
  clock->advance(kLater);
  QTcpSocket& silent = open(Listener::Http);
  ASSERT_TRUE(QTest::qWaitFor([&] { return http.waitingConnections() == 2; }, 5000));
  clock->advance(1000);
  answered.write("GET /unknown HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered.bytesAvailable() > 0 || answered.waitForReadyRead(50); }, 5000));
  EXPECT_TRUE(answered.readAll().startsWith("HTTP/1.1 404 "));
  ASSERT_TRUE(QTest::qWaitFor([&] { return http.waitingConnections() == 2; }, 5000));
  // Now kLater + 1000: the silent one's limit comes first.
  clock->advance(kLimitMs - 1000);
  EXPECT_EQ(answered.state(), QAbstractSocket::ConnectedState);
  EXPECT_TRUE(closedByServer(silent));
  clock->advance(999);
  EXPECT_EQ(answered.state(), QAbstractSocket::ConnectedState);
  clock->advance(1);
  EXPECT_TRUE(closedByServer(answered));
  EXPECT_EQ(http.waitingConnections(), 0);
}

TEST_F(ListenerLimitsTest, ARequestOverALimitOrWithABadLengthIsRefusedBeforeItsBodyIsRead) {
  const QByteArray start = "POST /api/v1.9/get HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* status;
  };
  const Case cases[] = {
      {"body over the limit", start + "Content-Length: 1025\r\n\r\n{", "413"},
      {"huge body announced", start + "Content-Length: 104857600\r\n\r\n", "413"},
      {"head over the limit", start + "X-Fill: " + QByteArray(kHeadLimit, 'a') + "\r\n\r\n", "431"},
      {"head that never ends", start + "X-Fill: " + QByteArray(kHeadLimit * 2, 'a'), "431"},
      {"length not a number", start + "Content-Length: 1x\r\n\r\n{}", "400"},
      {"negative length", start + "Content-Length: -1\r\n\r\n", "400"},
      {"length past any number", start + "Content-Length: 99999999999999999999\r\n\r\n", "400"},
      {"length twice", start + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", "400"},
      {"body without a length", start + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", "400"},
      {"no request line", "\x01\x02 garbage\r\n\r\n", "400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTcpSocket& peer = open(Listener::Http, c.bytes);
    const QByteArray reply = readToClose(peer);
    EXPECT_TRUE(reply.startsWith(QByteArray("HTTP/1.1 ") + c.status + ' ')) << reply.left(80).toStdString();
    EXPECT_EQ(peer.state(), QAbstractSocket::UnconnectedState);
  }
  // A request within the limits is served as before.
  QTcpSocket& peer = open(Listener::Http, start + "Content-Length: 2\r\nConnection: close\r\n\r\n{}");
  EXPECT_TRUE(readToClose(peer).startsWith("HTTP/1.1 404 "));
}

TEST_F(ListenerLimitsTest, PipelinedRequestsAreAnsweredInTheirOrder) {
  const auto answering = [](QByteArray text, qint64 waitMs) {
    return [text, waitMs](LocalServerRequest) -> QCoro::Task<LocalServerReply> {
      co_await Clock::instance().sleep(waitMs);
      LocalServerReply reply;
      reply.body = text;
      co_return reply;
    };
  };
  http.routes().add({"GET", QStringLiteral("/slow"), answering("slow", 1000), false});
  http.routes().add({"POST", QStringLiteral("/fast"), answering("fast", 0), false});
  QStringList logged;
  http.setRequestLog([&logged](const QString& line) { logged << line; });
  QTcpSocket& peer = open(Listener::Http,
                          "GET /slow HTTP/1.1\r\nHost: a\r\n\r\n"
                          "POST /fast HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\n{}"
                          "GET /nowhere HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  // The two later replies are made while the first still waits.
  ASSERT_TRUE(QTest::qWaitFor([&] { return logged.size() == 2; }, 5000));
  EXPECT_EQ(peer.bytesAvailable(), 0);
  clock->advance(1000);
  const QByteArray replies = readToClose(peer);
  const qsizetype slow = replies.indexOf("\r\n\r\nslow");
  const qsizetype fast = replies.indexOf("\r\n\r\nfast");
  const qsizetype missing = replies.indexOf("Route not found");
  ASSERT_GE(slow, 0) << replies.toStdString();
  EXPECT_LT(slow, fast);
  EXPECT_LT(fast, missing);
  http.setRequestLog(nullptr);
}

}  // namespace

namespace {

// However many requests a kept-alive connection makes, it holds one
// deadline timer, and its deadline still moves on with each answer.
TEST_F(ListenerLimitsTest, AKeptAliveConnectionHoldsOneDeadlineTimerForAllItsRequests) {
  QTcpSocket& peer = open(Listener::Http);
  ASSERT_TRUE(QTest::qWaitFor([&] { return http.waitingConnections() == 1; }, 5000));
  const int before = clock->sleepers() + clock->alarms();
  constexpr int kRequests = 500;
  QByteArray requests;
  for (int i = 0; i < kRequests; ++i) requests += "GET /unknown HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  peer.write(requests);
  int answers = 0;
  QByteArray read;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        read += peer.readAll();
        answers = static_cast<int>(read.count("HTTP/1.1 404 "));
        return answers == kRequests;
      },
      10000));
  EXPECT_LE(clock->sleepers() + clock->alarms(), before);
  clock->advance(kLimitMs - 1);
  EXPECT_EQ(peer.state(), QAbstractSocket::ConnectedState);
  clock->advance(1);
  EXPECT_TRUE(closedByServer(peer));
}

// Connections that pipeline bodies for requests that take long hold no
// more of them, together, than the bound (and a body each to go on with);
// they read on as answers release them, and every request is answered.
TEST_F(ListenerLimitsTest, BodiesHeldForRequestsNotAnsweredYetStayWithinTheirBoundAcrossConnections) {
  http.routes().add({"POST", QStringLiteral("/hold"),
                     [](LocalServerRequest) -> QCoro::Task<LocalServerReply> {
                       co_await Clock::instance().sleep(1000);
                       LocalServerReply reply;
                       reply.body = "held";
                       co_return reply;
                     },
                     false});
  constexpr int kConnections = kBound;  // all of them wait for their first request at once
  constexpr int kEach = 8;
  const QByteArray body(kBodyLimit - 24, 'x');
  QByteArray pipelined;
  for (int i = 0; i < kEach; ++i) {
    pipelined += "POST /hold HTTP/1.1\r\nHost: a\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\n\r\n" + body;
  }
  std::vector<QTcpSocket*> peers;
  for (int c = 0; c < kConnections; ++c) peers.push_back(&open(Listener::Http, pipelined));
  int handled = 0;
  http.setRequestLog([&handled](const QString&) { ++handled; });
  QTest::qWait(300);
  const qint64 bound = kHeldLimit + kConnections * body.size();
  EXPECT_LE(LocalHttpConnection::heldBodyBytes(), bound);
  EXPECT_LT(bound, qint64(kConnections) * kEach * body.size() / 2);
  std::vector<QByteArray> replies(kConnections);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        clock->advance(1000);
        EXPECT_LE(LocalHttpConnection::heldBodyBytes(), bound);
        int answered = 0;
        for (int c = 0; c < kConnections; ++c) {
          replies[c] += peers[c]->readAll();
          answered += static_cast<int>(replies[c].count("\r\n\r\nheld"));
        }
        return answered == kConnections * kEach;
      },
      10'000));
  EXPECT_EQ(handled, kConnections * kEach);
  EXPECT_EQ(LocalHttpConnection::heldBodyBytes(), 0);
  http.setRequestLog(nullptr);
}

// A peer that pipelines requests behind one that takes long piles up their
// answers: past the bound the connection is closed and they are let go; a
// peer that asks one request at a time gets answers of any size.
TEST_F(ListenerLimitsTest, AnswersPiledUpBehindASlowOneEndTheirConnectionAndAreLetGo) {
  http.routes().add({"GET", QStringLiteral("/slow"),
                     [](LocalServerRequest) -> QCoro::Task<LocalServerReply> {
                       co_await Clock::instance().sleep(1000);
                       co_return LocalServerReply{};
                     },
                     false});
  const QByteArray big(100 * 1024, 'b');
  answerAt(QStringLiteral("/big"), big);
  QByteArray pipelined = "GET /slow HTTP/1.1\r\nHost: a\r\n\r\n";
  for (int i = 0; i < 30; ++i) pipelined += "GET /big HTTP/1.1\r\nHost: a\r\n\r\n";
  QTcpSocket& piling = open(Listener::Http, pipelined);
  EXPECT_TRUE(closedByServer(piling));
  EXPECT_EQ(LocalHttpConnection::waitingAnswerBytes(), 0);
  clock->advance(1000);
  for (int i = 0; i < 3; ++i) {
    QTcpSocket& one = open(Listener::Http, "GET /big HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(readToClose(one).endsWith(big));
  }
}

}  // namespace

namespace {

// The listener again, with `limits` in place of the fixture's.
ListenerLimits budgetLimits() {
  ListenerLimits limits{kLimitMs, 64};
  limits.maxBodyBytes = kBodyLimit;
  limits.maxHeaderBytes = kHeadLimit;
  limits.maxHeldBytes = 4LL * 1024 * 1024;
  return limits;
}

// Peers that pipeline requests and never read their answers hold, all
// together, no more than the budget: the one holding most is let go, and
// another client is served as before.
TEST_F(ListenerLimitsTest, ConnectionsThatNeverReadStayWithinTheBudgetAndAnotherClientIsServed) {
  http.stop();
  const ListenerLimits limits = budgetLimits();
  ASSERT_TRUE(run(http.init(0, QHostAddress::LocalHost, limits)));
  const QByteArray answer(64 * 1024, 'a');
  answerAt(QStringLiteral("/answer"), answer);
  QByteArray pipelined;
  for (int i = 0; i < 200; ++i) pipelined += "GET /answer HTTP/1.1\r\nHost: a\r\n\r\n";
  constexpr int kPeers = 24;
  for (int i = 0; i < kPeers; ++i) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, http.port());
    ASSERT_TRUE(socket->waitForConnected(5000));
    // Takes next to nothing into the network, so that the answers stay
    // with the server.
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    socket->write(pipelined);
    socket->flush();
    sockets.push_back(std::move(socket));
  }
  qint64 most = 0;
  for (int round = 0; round < 20; ++round) {
    QTest::qWait(50);
    most = std::max(most, LocalHttpConnection::heldBytes());
    EXPECT_LE(LocalHttpConnection::heldBytes(), limits.maxHeldBytes);
  }
  // The peers would hold more than the budget: some of them were let go.
  EXPECT_GT(most, limits.maxHeldBytes / 2);
  const auto dropped = std::count_if(sockets.begin(), sockets.end(), [](const auto& socket) {
    return socket->state() == QAbstractSocket::UnconnectedState;
  });
  EXPECT_GE(dropped, 1);
  EXPECT_LT(dropped, kPeers);

  QTcpSocket& served = open(Listener::Http, "GET /answer HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  EXPECT_TRUE(readToClose(served).endsWith(answer));
  sockets.clear();
  EXPECT_TRUE(QTest::qWaitFor([] { return LocalHttpConnection::heldBytes() == 0; }, 5000));
}

// A listener keeps a bounded number of connections from one peer address
// and in all; a new one past them is answered 503 with "Retry-After" and
// closed, and one from another peer still gets in.
TEST_F(ListenerLimitsTest, ConnectionsPastTheirBoundPerPeerAndInAllAreRefusedWithAnAnswer) {
  constexpr int kPerPeer = 3;
  constexpr int kInAll = 5;
  ListenerLimits limits = budgetLimits();
  limits.maxConnectionsPerPeer = kPerPeer;
  limits.maxConnections = kInAll;
  for (const Listener listener : {Listener::Http, Listener::Push}) {
    SCOPED_TRACE(listener == Listener::Push ? "push" : "http");
    sockets.clear();
    if (listener == Listener::Http) {
      http.stop();
      ASSERT_TRUE(run(http.init(0, QHostAddress::LocalHost, limits)));
    } else {
      push.stopServer();
      ASSERT_TRUE(run(push.startServer(0, QHostAddress::LocalHost, limits)));
    }
    const auto from = [&](const char* address) -> QTcpSocket& {
      auto socket = std::make_unique<QTcpSocket>();
      EXPECT_TRUE(socket->bind(QHostAddress(QLatin1String(address))));
      socket->connectToHost(QHostAddress::LocalHost, port(listener));
      EXPECT_TRUE(socket->waitForConnected(5000));
      sockets.push_back(std::move(socket));
      return *sockets.back();
    };
    // A refused peer that sends its request reads the refusal, then the
    // close; one that keeps quiet is closed once its moment has passed.
    const auto refused = [&](const char* address, bool asks) {
      QTcpSocket& socket = from(address);
      if (asks) {
        socket.write(listener == Listener::Http
                         ? QByteArray("GET /answer HTTP/1.1\r\nHost: a\r\n\r\n")
                         : QByteArray("GET / HTTP/1.1\r\nHost: a\r\nUpgrade: websocket\r\nConnection: "
                                      "Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                      "Sec-WebSocket-Version: 13\r\n\r\n"));
      } else {
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket.bytesAvailable() > 0; }, 5000));
        clock->advance(1'000);
      }
      const QByteArray answer = readToClose(socket);
      EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState) << address;
      EXPECT_TRUE(answer.startsWith("HTTP/1.1 503 ")) << answer.toStdString();
      EXPECT_TRUE(answer.contains("\r\nRetry-After: 1\r\n")) << answer.toStdString();
    };
    for (int i = 0; i < kPerPeer; ++i) from("127.0.0.1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(listener) == kPerPeer; }, 5000));
    refused("127.0.0.1", true);
    refused("127.0.0.1", false);
    for (int i = 0; i < kInAll - kPerPeer; ++i) from("127.0.0.2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(listener) == kInAll; }, 5000));
    refused("127.0.0.3", true);
    // A place given back is taken again.
    sockets.front()->abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(listener) == kInAll - 1; }, 5000));
    QTcpSocket& again = from("127.0.0.3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(listener) == kInAll; }, 5000));
    EXPECT_EQ(again.state(), QAbstractSocket::ConnectedState);
  }
}

// Refusals still waiting for their requests hold places of their own, up to
// as many as the listener keeps connections; past them a connection that
// has not sent its request yet is closed at once, and one whose request
// came with it is still answered and closed in order.
TEST_F(ListenerLimitsTest, PastTheWaitingRefusalsOnlyAConnectionWithItsRequestIsAnswered) {
  constexpr int kInAll = 2;
  ListenerLimits limits = budgetLimits();
  limits.maxConnectionsPerPeer = kInAll;
  limits.maxConnections = kInAll;
  restartHttp(limits);
  for (int i = 0; i < kInAll; ++i) open(Listener::Http);
  ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(Listener::Http) == kInAll; }, 5000));
  // Quiet ones past the bound: each is told, and waits for its request.
  for (int i = 0; i < kInAll; ++i) {
    QTcpSocket& quiet = open(Listener::Http);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quiet.bytesAvailable() > 0; }, 5000));
  }
  QTcpSocket& late = open(Listener::Http);
  // The request is on its way before the listener takes the connection:
  // nothing of this thread runs the listener until the wait below.
  QTcpSocket& asking = open(Listener::Http, "GET /answer HTTP/1.1\r\nHost: a\r\n\r\n");
  ASSERT_TRUE(asking.waitForBytesWritten(5000) || asking.bytesToWrite() == 0);
  const QByteArray answer = readToClose(asking);
  EXPECT_TRUE(answer.startsWith("HTTP/1.1 503 ")) << answer.toStdString();
  EXPECT_TRUE(answer.contains("\r\nRetry-After: 1\r\n")) << answer.toStdString();
  EXPECT_TRUE(closedByServer(late));
  // The quiet ones are answered and closed once their moment has passed.
  clock->advance(1'000);
  for (size_t i = kInAll; i < 2 * kInAll; ++i) {
    const QByteArray told = readToClose(*sockets[i]);
    EXPECT_TRUE(told.startsWith("HTTP/1.1 503 ")) << told.toStdString();
  }
}

// A burst of connections from one peer, far past its bound: each one past
// it reads a 503 with "Retry-After" and its close, none is reset or left
// without an answer, and the connections within the bound are answered.
TEST_F(ListenerLimitsTest, ABurstPastThePeersBoundIsAnsweredEveryTime) {
  constexpr int kPerPeer = 8;
  constexpr int kBurst = 100;
  ListenerLimits limits = budgetLimits();
  limits.maxConnectionsPerPeer = kPerPeer;
  limits.maxWaitingConnections = kBurst;
  restartHttp(limits);
  answerAt(QStringLiteral("/answer"), "ok");
  // All at once, each request written as its connection opens; the kept
  // connections stay open (keep-alive) while the rest arrive.
  std::vector<QTcpSocket*> burst;
  for (int i = 0; i < kBurst; ++i) {
    sockets.push_back(std::make_unique<QTcpSocket>());
    QTcpSocket* socket = sockets.back().get();
    socket->connectToHost(QHostAddress::LocalHost, http.port());
    socket->write("GET /answer HTTP/1.1\r\nHost: a\r\n\r\n");
    burst.push_back(socket);
  }
  std::vector<QByteArray> replies(burst.size());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        int done = 0;
        for (size_t i = 0; i < burst.size(); ++i) {
          replies[i] += burst[i]->readAll();
          const bool refusedAndClosed =
              replies[i].startsWith("HTTP/1.1 503 ") && burst[i]->state() == QAbstractSocket::UnconnectedState;
          const bool served = replies[i].startsWith("HTTP/1.1 200 ") && replies[i].endsWith("ok");
          if (refusedAndClosed || served) ++done;
        }
        return done == kBurst;
      },
      20'000));
  int served = 0;
  for (size_t i = 0; i < burst.size(); ++i) {
    SCOPED_TRACE(i);
    if (replies[i].startsWith("HTTP/1.1 200 ")) {
      ++served;
      continue;
    }
    EXPECT_TRUE(replies[i].contains("\r\nRetry-After: 1\r\n")) << replies[i].toStdString();
  }
  EXPECT_EQ(served, kPerPeer);
}

}  // namespace

namespace {

// A flood from one peer past its bound is told at the listener's rate: past
// the first burst its refusals wait their turn while the peer's kept
// connections go on being served, and each waiting one is answered 503 with
// "Retry-After" and closed once its turn comes, none reset or dropped.
TEST_F(ListenerLimitsTest, RefusalsPastTheirBurstWaitTheirTurnWhileTheKeptConnectionsAreServed) {
  constexpr int kPerPeer = 4;
  constexpr int kBurst = 3;
  constexpr int kFlood = 12;
  constexpr int kRequests = 5;
  ListenerLimits limits = budgetLimits();
  limits.maxConnectionsPerPeer = kPerPeer;
  limits.refusalBurst = kBurst;
  limits.refusalsPerSecond = 10;
  restartHttp(limits);
  answerAt(QStringLiteral("/answer"), "ok");
  std::vector<QTcpSocket*> kept;
  for (int i = 0; i < kPerPeer; ++i) kept.push_back(&open(Listener::Http));
  ASSERT_TRUE(QTest::qWaitFor([&] { return waiting(Listener::Http) == kPerPeer; }, 5000));
  const QByteArray request = "GET /answer HTTP/1.1\r\nHost: a\r\n\r\n";
  std::vector<QTcpSocket*> flood;
  for (int i = 0; i < kFlood; ++i) flood.push_back(&open(Listener::Http, request));
  std::vector<QByteArray> told(flood.size());
  const auto toldSoFar = [&] {
    int count = 0;
    for (size_t i = 0; i < flood.size(); ++i) {
      told[i] += flood[i]->readAll();
      if (told[i].startsWith("HTTP/1.1 503 ")) ++count;
    }
    return count;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return toldSoFar() == kBurst; }, 5000));

  // The clock stands still: no more refusals are due, and the kept
  // connections are served in the meantime, each request in its turn.
  for (int round = 0; round < kRequests; ++round) {
    for (QTcpSocket* socket : kept) socket->write(request);
    for (QTcpSocket* socket : kept) {
      QByteArray answer;
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            answer += socket->readAll();
            return answer.startsWith("HTTP/1.1 200 ") && answer.endsWith("ok");
          },
          5000))
          << answer.toStdString();
    }
  }
  EXPECT_EQ(toldSoFar(), kBurst);

  // Their turns come one by one with the time the rate gives each.
  for (int next = kBurst + 1; next <= kFlood; ++next) {
    clock->advance(1000 / limits.refusalsPerSecond);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toldSoFar() == next; }, 5000)) << toldSoFar();
  }
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return std::all_of(flood.begin(), flood.end(),
                           [](QTcpSocket* socket) { return socket->state() == QAbstractSocket::UnconnectedState; });
      },
      5000));
  EXPECT_EQ(toldSoFar(), kFlood);
  for (size_t i = 0; i < flood.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(told[i].contains("\r\nRetry-After: 1\r\n")) << told[i].toStdString();
    EXPECT_TRUE(told[i].endsWith("}")) << told[i].toStdString();
  }
}

}  // namespace
