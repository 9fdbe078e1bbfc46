/*
 * Starts the push server on a free loopback port and drives it with WebSocket and plain TCP
 * clients that share its event loop. The fixture gives the server a token validator and a message
 * handler; connectClient opens clients whose signals fill their received texts and close codes,
 * while the handler fills handed and senders. The tests act and then spin the event loop until a
 * condition holds, since neither side moves while the loop stands still. The server is not the
 * fixture's own, so TearDown has to stop it, drain pending deletions and take the callbacks off.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/startup/local_servers.h"
#include "core/fake_clock.h"
#include "core/json/json.h"
#include "core/status/status_notifier.h"
#include "core/utils/old_utils.h"
#include "data/sources/socket/socket_failures.h"
#include "server/socket_server.h"
#include "support/temp_profile.h"
#include "support/wait_bound.h"

namespace {

// The one token the fixture's validator admits; the handler is expected to report it back as the
// sender.
const char* kToken = "venue-token-1";

// Each connection's time limit runs on a fake clock, whose end lets the
// limits still running finish when the test is over.
class PushServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::install(limitsClock);
    // The failure count outlives a fixture, so it is reset here and in TearDown; that lets tests
    // expect an exact count such as 1.
    SocketFailures::resetForTests();
    // The token is taken by value because a coroutine copies its parameters into its frame, which
    // keeps the text valid over a suspension.
    push.setTokenValidator(
        [](QString token) -> QCoro::Task<bool> { co_return token == QLatin1String(kToken); });
    push.setMessageHandler([this](QString message, QString source, QString sender) {
      handed << qMakePair(message, source);
      senders << sender;
    });
    // Port 0 lets the system choose a free port, which url() reads back from the server. A failed
    // assertion here keeps the test body from running.
    ASSERT_TRUE(run(push.startServer(0, QHostAddress::LocalHost)));
  }
  // The order matters: the clients must see their end before the channels are deleted, and the
  // callbacks stay until those channels are gone.
  void TearDown() override {
    push.stopServer();
    // The server closes each channel first; once every client has seen its
    // end, the server's side of each is only waiting to be deleted, which
    // the event loop would not run again to do.
    waitUntilHolds([&] {
      for (const auto& c : clients)
        if (c->socket->state() != QAbstractSocket::UnconnectedState) return false;
      return true;
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    push.setTokenValidator(nullptr);
    // The handler captures this fixture, so left in place it would point at a destroyed object in
    // the next test.
    push.setMessageHandler(nullptr);
    // The signal lambdas hold raw pointers to these clients and last as long as the sockets, so
    // the clients are dropped only after the wait for their disconnection.
    clients.clear();
    // A channel deleted hands its connection on to be deleted later in turn.
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SocketFailures::resetForTests();
    Clock::install(nullptr);
  }

  // The port is read at each call, so after a restart with other limits new clients reach the new
  // port.
  QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(push.port())); }

  // A client terminal with what it received.
  struct Client {
    std::unique_ptr<QWebSocket> socket = std::make_unique<QWebSocket>();
    QStringList received;
    // Gets one entry per disconnected signal; an empty list means the client has not seen its end
    // yet.
    QList<int> closeCodes;
  };

  // Returns before the handshake is done, so callers wait for clientCount or the socket's state.
  // The reference stays valid while the vector grows, because the vector holds pointers. An empty
  // token sends no Authorization header at all, which is a different case from a wrong token.
  Client& connectClient(const QByteArray& token) {
    auto client = std::make_unique<Client>();
    Client* raw = client.get();
    QObject::connect(raw->socket.get(), &QWebSocket::textMessageReceived,
                     [raw](const QString& text) { raw->received << text; });
    QObject::connect(raw->socket.get(), &QWebSocket::disconnected,
                     [raw]() { raw->closeCodes << raw->socket->closeCode(); });
    QNetworkRequest request(url());
    if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token);
    raw->socket->open(request);
    clients.push_back(std::move(client));
    return *raw;
  }

  std::shared_ptr<FakeClock> limitsClock = std::make_shared<FakeClock>();
  // Whatever a test sets on this server stays set until something undoes it.
  SocketServer& push = LocalServers::pushServer();
  std::vector<std::unique_ptr<Client>> clients;
  // Message text and source in the order they were handed on; senders grows in step, so one index
  // describes the same message in both.
  QList<QPair<QString, QString>> handed;
  QStringList senders;  // the token of the connection each message came on
};

TEST_F(PushServerTest, ThreeClientsHearEveryBroadcastAndAStopClosesThemAll) {
  for (int i = 0; i < 3; ++i) connectClient(kToken);
  // A client counts only once its token is admitted, which can be later than its handshake; a
  // broadcast sent earlier could miss it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return push.clientCount() == 3; }, 5000));

  QStringList changes;
  QObject listening;  // ends the connection with the test
  QObject::connect(&ChangeStreams::instance(), &ChangeStreams::changed, &listening,
                   [&](const QString& c) { changes << c; });
  const Json notice = Json{{"accid", "1"},       {"apid", "1"},         {"wpid", "2"},
                           {"employeeid", "5"},  {"data", {"s_items"}}, {"details", Json::object()},
                           {"status", "updated"}};
  push.sendMessageToClients(notice);
  // An empty data array is still broadcast but raises no change events, unlike a message with no
  // data key, which a later test expects to be counted as a failure.
  const Json empty = Json{{"accid", "1"}, {"data", Json::array()}, {"status", "updated"}};
  push.sendMessageToClients(empty);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const auto& c : clients)
          if (c->received.size() < 2) return false;
        return true;
      },
      5000));
  // Compared as text, so the wire form has to equal json::dump exactly; the two indexes also fix
  // the order of arrival.
  for (const auto& c : clients) {
    EXPECT_EQ(c->received.at(0), json::dump(notice));
    EXPECT_EQ(c->received.at(1), json::dump(empty));
  }
  // Only the message with data raised the change events, in their order.
  EXPECT_EQ(changes, QStringList({"TableService", "Delivery", "CustomerScreen"}));

  // A client's message goes to the dispatcher with the clients' source and
  // the token its connection was admitted with.
  clients.front()->socket->sendTextMessage(QStringLiteral("{\"data\":[\"x\"]}"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !handed.isEmpty(); }, 5000));
  EXPECT_EQ(handed.front().second, "0.0.0.0");
  EXPECT_EQ(senders.front(), kToken);

  push.stopServer();
  // Listening ends within the call, but the clients learn of their close only while the event loop
  // runs, hence the wait below.
  EXPECT_FALSE(push.isListening());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const auto& c : clients)
          if (c->closeCodes.isEmpty()) return false;
        return true;
      },
      5000));
  for (const auto& c : clients) EXPECT_EQ(c->closeCodes.front(), QWebSocketProtocol::CloseCodeNormal);
}

TEST_F(PushServerTest, AClientWithoutAValidTokenIsClosedAndHearsNothing) {
  Client& good = connectClient(kToken);
  Client& wrong = connectClient("forged");
  Client& none = connectClient(QByteArray());
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !wrong.closeCodes.isEmpty() && !none.closeCodes.isEmpty(); }, 5000));
  // For the client without a header just the end is awaited, not a particular code.
  EXPECT_EQ(wrong.closeCodes.front(), QWebSocketProtocol::CloseCodePolicyViolated);
  ASSERT_TRUE(QTest::qWaitFor([&] { return push.clientCount() == 1; }, 5000));

  push.sendMessageToClients(Json{{"data", {"s_items"}}});
  // The good client's copy shows that the broadcast has gone out; before that the empty lists of
  // the other two would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !good.received.isEmpty(); }, 5000));
  EXPECT_TRUE(wrong.received.isEmpty());
  EXPECT_TRUE(none.received.isEmpty());
  EXPECT_TRUE(handed.isEmpty());
}

TEST_F(PushServerTest, APlainHttpRequestGets400) {
  QTcpSocket http;
  http.connectToHost(QHostAddress::LocalHost, push.port());
  ASSERT_TRUE(http.waitForConnected(5000));
  http.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  QByteArray answer;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // readAll empties the buffer, so the pieces are added up: the status line may arrive
        // split, and the wait ends at its line break.
        answer += http.readAll();
        return answer.contains("\r\n");
      },
      5000));
  EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.constData();
}

TEST_F(PushServerTest, ATakenPortAnswersFalseAndCountsAFailure) {
  const quint16 taken = push.port();
  SocketServer& same = LocalServers::pushServer();
  // A second listener of another process holds the port.
  QTcpServer other;
  // The server has to let go of the port first, or the other listener could not take it.
  push.stopServer();
  ASSERT_TRUE(other.listen(QHostAddress::LocalHost, taken));
  EXPECT_FALSE(run(same.startServer(taken, QHostAddress::LocalHost)));
  EXPECT_FALSE(same.isListening());
  EXPECT_EQ(SocketFailures::current(), 1);
}

TEST_F(PushServerTest, AMessageWithoutDataIsCountedNotSent) {
  Client& good = connectClient(kToken);
  ASSERT_TRUE(QTest::qWaitFor([&] { return push.clientCount() == 1; }, 5000));
  push.sendMessageToClients(Json{{"status", "x"}});
  EXPECT_EQ(SocketFailures::current(), 1);
  // There is no event to wait for when nothing should come, so a fixed pause gives a wrongly sent
  // message time to arrive.
  QTest::qWait(50);
  EXPECT_TRUE(good.received.isEmpty());
}

TEST_F(PushServerTest, WhatAClientSendsWhileItsTokenIsCheckedWaitsForTheAnswer) {
  auto clock = std::make_shared<FakeClock>();
  // The validator asks for Clock::instance() when it runs, so this clock must be in place before
  // the clients connect.
  Clock::install(clock);
  // A check that needs a while, as one reading the local database does.
  int checking = 0;
  // The counter is touched before the sleep; the token, needed after it, lives in the coroutine's
  // frame as a by-value parameter.
  push.setTokenValidator([&checking](QString token) -> QCoro::Task<bool> {
    ++checking;
    co_await Clock::instance().sleep(100);
    co_return token == QLatin1String(kToken);
  });
  Client& good = connectClient(kToken);
  Client& wrong = connectClient("forged");
  // The sockets report connected while their checks are still pending. Waiting for checking == 2
  // makes sure both have begun, so one advance ends both.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return good.socket->state() == QAbstractSocket::ConnectedState &&
               wrong.socket->state() == QAbstractSocket::ConnectedState && checking == 2;
      },
      5000));
  good.socket->sendTextMessage(QStringLiteral("{\"data\":[\"early\"]}"));
  wrong.socket->sendTextMessage(QStringLiteral("{\"data\":[\"forged\"]}"));
  QTest::qWait(50);
  EXPECT_TRUE(handed.isEmpty());
  EXPECT_EQ(push.clientCount(), 0);

  // The advance equals the sleep of 100, so both checks end: the good client's held message is
  // handed on and the forged one's goes with its channel.
  clock->advance(100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !handed.isEmpty() && !wrong.closeCodes.isEmpty(); }, 5000));
  ASSERT_EQ(handed.size(), 1);
  EXPECT_EQ(json::parseOrNull(handed.front().first)["data"], Json::array({"early"}));
  EXPECT_EQ(senders.front(), kToken);
  EXPECT_EQ(push.clientCount(), 1);
  Clock::install(nullptr);
}

TEST_F(PushServerTest, AStopDuringTheTokenCheckLetsNobodyIn) {
  auto clock = std::make_shared<FakeClock>();
  Clock::install(clock);
  int checking = 0;
  // Admits any token, so only the stop can be what keeps the client out.
  push.setTokenValidator([&checking](QString) -> QCoro::Task<bool> {
    ++checking;
    co_await Clock::instance().sleep(100);
    co_return true;
  });
  Client& waiting = connectClient(kToken);
  ASSERT_TRUE(QTest::qWaitFor([&] { return checking == 1; }, 5000));
  push.stopServer();
  // The late yes now reaches a server that has already stopped.
  clock->advance(100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !waiting.closeCodes.isEmpty(); }, 5000));
  EXPECT_EQ(push.clientCount(), 0);
  Clock::install(nullptr);
}

// A client's message over the limit is never relayed: its channel closes
// with 1009 and the other clients stay.
TEST_F(PushServerTest, AMessageOverTheLimitClosesItsChannelWith1009) {
  // Limits are given at the start, so the fixture's server is stopped and started again before any
  // client connects.
  push.stopServer();
  ListenerLimits limits;
  limits.maxMessageBytes = 1024;
  ASSERT_TRUE(run(push.startServer(0, QHostAddress::LocalHost, limits)));
  Client& sender = connectClient(kToken);
  Client& other = connectClient(kToken);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return push.clientCount() == 2 && sender.socket->state() == QAbstractSocket::ConnectedState &&
               other.socket->state() == QAbstractSocket::ConnectedState;
      },
      5000));
  // 2048 one-byte characters, twice the limit of 1024.
  sender.socket->sendTextMessage(QString(2048, QLatin1Char('x')));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sender.closeCodes.isEmpty(); }, 5000));
  EXPECT_EQ(sender.closeCodes.front(), QWebSocketProtocol::CloseCodeTooMuchData);
  // This message is the probe: if it alone is in handed, the large one was not passed on and this
  // channel still works.
  other.socket->sendTextMessage(QStringLiteral("{\"data\":[\"x\"]}"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !handed.isEmpty(); }, 5000));
  ASSERT_EQ(handed.size(), 1);
  EXPECT_EQ(json::parseOrNull(handed.front().first)["data"], Json::array({"x"}));
  EXPECT_EQ(push.clientCount(), 1);
}

TEST_F(PushServerTest, AClientThatNeverReadsIsDroppedAndTheOthersKeepReceiving) {
  push.stopServer();
  ListenerLimits limits;
  limits.maxUnsentBytes = 256 * 1024;
  ASSERT_TRUE(run(push.startServer(0, QHostAddress::LocalHost, limits)));
  Client& reading = connectClient(kToken);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reading.socket->state() == QAbstractSocket::ConnectedState; }, 5000));
  // A signed-in client that stops reading once it is let in.
  QTcpSocket stalled;
  // With a buffer of 1 KiB and no read call, this socket soon stops taking data, and what it does
  // not take piles up on the server's side.
  stalled.setReadBufferSize(1024);
  stalled.connectToHost(QHostAddress::LocalHost, push.port());
  ASSERT_TRUE(stalled.waitForConnected(5000));
  // The handshake is written by hand because a QWebSocket would go on reading by itself.
  stalled.write(QByteArray("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                           "Authorization: Bearer ") +
                kToken + "\r\n\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return push.clientCount() == 2; }, 5000));

  // Four unsent notices of 64 KiB already pass the limit of 256 KiB. The loop allows up to 400,
  // about 25 MiB, because the system's own socket buffers fill first.
  const Json notice = Json{{"data", Json::array({std::string(64 * 1024, 'x')})}};
  int sent = 0;
  // Each round waits for the reading client, so it does not fall behind; after the loop, sent is
  // the number of broadcasts made.
  for (; sent < 400 && push.clientCount() == 2; ++sent) {
    push.sendMessageToClients(notice);
    (void)QTest::qWaitFor([&] { return reading.received.size() == sent + 1; }, 5000);
  }
  EXPECT_EQ(push.clientCount(), 1);
  EXPECT_LT(sent, 400);
  // The reading client heard every message, and hears the next.
  push.sendMessageToClients(notice);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reading.received.size() == sent + 1; }, 5000));
  EXPECT_EQ(reading.received.back(), json::dump(notice));
}

// A token that ends while its client is connected ends the channel at the
// client's next message, which nobody hears.
TEST_F(PushServerTest, AClientWhoseTokenEndedIsClosedAtItsNextMessage) {
  bool tokenHolds = true;
  push.setTokenValidator([&tokenHolds](QString token) -> QCoro::Task<bool> {
    co_return tokenHolds && token == QLatin1String(kToken);
  });
  Client& client = connectClient(kToken);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return push.clientCount() == 1 && client.socket->state() == QAbstractSocket::ConnectedState; }, 5000));
  client.socket->sendTextMessage(QStringLiteral("{\"data\":[\"first\"]}"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return handed.size() == 1; }, 5000));
  // Nothing tells the server of this change; it shows when the validator is asked again for the
  // next message.
  tokenHolds = false;
  client.socket->sendTextMessage(QStringLiteral("{\"data\":[\"second\"]}"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !client.closeCodes.isEmpty(); }, 5000));
  EXPECT_EQ(client.closeCodes.front(), QWebSocketProtocol::CloseCodePolicyViolated);
  EXPECT_EQ(handed.size(), 1);
  EXPECT_EQ(push.clientCount(), 0);
}

}  // namespace

namespace {

// One client's flood of messages reaches the terminal at a bounded pace:
// a burst, then so many a second; the rest is dropped.
TEST_F(PushServerTest, AFloodOfOneClientsMessagesIsHandedOnAtABoundedPace) {
  Client& flooding = connectClient(kToken);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return push.clientCount() == 1 && flooding.socket->state() == QAbstractSocket::ConnectedState; },
      5000));
  // Runs on real time and starts before the first message, so the span covers the whole flood.
  QElapsedTimer elapsed;
  elapsed.start();
  constexpr int kSent = 5'000;
  const QString message = QStringLiteral(R"({"data":["s_items"],"status":"updated"})");
  for (int i = 0; i < kSent; ++i) flooding.socket->sendTextMessage(message);
  flooding.socket->flush();
  (void)QTest::qWaitFor([&] { return false; }, 500);
  const double seconds = elapsed.elapsed() / 1000.0;
  // Half a burst as the lower bound shows that the flood is slowed, not shut out altogether.
  EXPECT_GE(handed.size(), SocketServer::kMessageBurst / 2);
  // If the burst were 100 and the pace 50 a second, half a second would allow 100 + 25 + 1 = 126;
  // the 1 makes up for the cast rounding down.
  EXPECT_LE(handed.size(),
            SocketServer::kMessageBurst + static_cast<int>(seconds * SocketServer::kMessagesPerSecond) + 1);
}

// A burst larger than the unsent limit drops no client that reads it: what
// stays unsent is measured once the loop has had time to write.
TEST_F(PushServerTest, ABurstLargerThanTheUnsentLimitDropsNoClientThatReads) {
  push.stopServer();
  ListenerLimits limits;
  limits.maxUnsentBytes = 1024 * 1024;
  ASSERT_TRUE(run(push.startServer(0, QHostAddress::LocalHost, limits)));
  Client& first = connectClient(kToken);
  Client& second = connectClient(kToken);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return push.clientCount() == 2 && first.socket->state() == QAbstractSocket::ConnectedState &&
               second.socket->state() == QAbstractSocket::ConnectedState;
      },
      5000));
  // One notice of 900 KiB fits under the limit of 1 MiB, two do not, and 25 come to about 22 MiB.
  const Json notice = Json{{"data", Json::array({std::string(900 * 1024, 'x')})}};
  constexpr int kBurst = 25;
  // The event loop does not run between these calls, so the whole burst is queued before the
  // clients can read any of it.
  for (int i = 0; i < kBurst; ++i) push.sendMessageToClients(notice);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return first.received.size() == kBurst && second.received.size() == kBurst; }, 20000))
      << first.received.size() << " " << second.received.size() << " " << push.clientCount();
  EXPECT_EQ(push.clientCount(), 2);
}

}  // namespace
