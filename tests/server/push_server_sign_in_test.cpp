/*
 * Starts the venue server's push channel on loopback and connects real web sockets to it, checking
 * who gets in, whose envelopes are passed on and who hears them. The fixture seeds employees and
 * workplaces with tokens, brings the server up through the normal dependency set-up and collects
 * what its clients receive. Sign-in outcomes show up as closed sockets and the server's client
 * count; messages enter through a client socket, the terminal's own send or a direct relay.
 * Sockets work asynchronously, so the tests wait for a settled state before they judge it. The
 * last test needs no server and checks the token form alone.
 */
#include <QNetworkRequest>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "app/registry/configure_dependencies.h"
#include "app/socket/socket_data.h"
#include "app/registry/service_registry.h"
#include "app/startup/local_servers.h"
#include "core/async/guarded.h"
#include "data/db/local_db.h"
#include "data/sources/socket/socket_client.h"
#include "server/local_server_tokens.h"
#include "server/socket_server.h"
#include "support/registered_terminal.h"

namespace {

// Tokens of the form this server issues (cipher text "|" vector).
const char* kEmployeeToken = "q83vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg==";
// Its first part is longer than that of the employee's token, 44 characters against 24, so both
// lengths must pass as issued.
const char* kWorkplaceToken = "zz3vEjRWeJCrze8SNFZ4kAq83vEjRWeJCrze8SNFZ4k=|ZmVkY2JhOTg3NjU0MzIxMA==";
// Has the same shape as the employee's token, but no seeded row stores it. Its refusal therefore
// shows that a well-formed token is not enough.
const char* kUnknownToken = "Aa3vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg==";

// The venue's server terminal as the start-up brings it up, with employees
// and a workplace that signed in to it.
class PushServerSignInTest : public RegisteredTerminal {
 protected:
  // The rows and the "is_server_on" preference are written before the dependencies are configured,
  // because the push server starts listening during that step. The closing assertion stops a test
  // early if it did not.
  void SetUp() override {
    RegisteredTerminal::SetUp();
    insert(
        "s_employee",
        Json::array(
            {Json{{"id", "1"},
                  {"name", "Anna"},
                  {"isuser", "1"},
                  {"cookie_key", kEmployeeToken},
                  {"mark_deleted", "0"}},
             // Synchronised rows carry a placeholder.
             Json{
                 {"id", "2"}, {"name", "Boris"}, {"isuser", "1"}, {"cookie_key", "0"}, {"mark_deleted", "0"}},
             Json{{"id", "3"},
                  {"name", "Chen"},
                  {"isuser", "1"},
                  {"cookie_key", ""},
                  {"mark_deleted", "0"}}}));
    // The second workplace has a null token, next to the "0" and the empty string among the
    // employees: three ways in which a row can hold no usable token.
    insert("t_workplace",
           Json::array(
               {Json{{"id", "1"}, {"login", "bar"}, {"cookie_key", kWorkplaceToken}, {"mark_deleted", "0"}},
                Json{{"id", "2"}, {"login", "kitchen"}, {"cookie_key", nullptr}, {"mark_deleted", "0"}}}));
    setPref("is_server_on", "true");
    // Loopback keeps the server off the network. The tests assume no port number; connectClient
    // asks the running server for it.
    LocalServers::configure({0, 0, QHostAddress::LocalHost, {}});
    // Registrations left by an earlier test in the same process would otherwise meet the ones made
    // next.
    ServiceRegistry::instance().resetForTests();
    run(configureDependencies());
    ASSERT_TRUE(LocalServers::pushServer().isListening());
  }
  // The client sockets go first, while the server still runs, and the base fixture goes last. The
  // push server is reached through a static call and is not owned by the fixture, so its
  // configuration and token validator are reset here rather than carried into the next test.
  void TearDown() override {
    clients.clear();
    LocalServers::stop();
    LocalServers::configure({});
    LocalServers::pushServer().setTokenValidator(nullptr);
    RegisteredTerminal::TearDown();
  }

  void insert(const QString& table, const Json& rows) {
    Rows list(rows.begin(), rows.end());
    run(LocalDB::instance().insertManyBatch(table, list));
  }

  // One connection as seen from the client's side: the texts in order of arrival, and whether the
  // connection has ended. A refused sign-in shows as closed being true.
  struct Client {
    std::unique_ptr<QWebSocket> socket = std::make_unique<QWebSocket>();
    QStringList received;
    bool closed = false;
  };

  // Returns at once, before the handshake has finished, so callers wait for closed or for the
  // server's client count. The signals are connected before open so that no early message or
  // disconnect is missed. The reference stays valid while further clients are added, because the
  // vector holds pointers and moving those does not move the Client.
  Client& connectClient(const QByteArray& header) {
    auto client = std::make_unique<Client>();
    Client* raw = client.get();
    QObject::connect(raw->socket.get(), &QWebSocket::textMessageReceived,
                     [raw](const QString& text) { raw->received << text; });
    QObject::connect(raw->socket.get(), &QWebSocket::disconnected, [raw]() { raw->closed = true; });
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(LocalServers::pushServer().port())));
    // An empty header means the request has no Authorization header at all, which differs from the
    // case "Bearer " with nothing after the scheme.
    if (!header.isEmpty()) request.setRawHeader("Authorization", header);
    raw->socket->open(request);
    clients.push_back(std::move(client));
    return *raw;
  }

  // Kept in order of connection, so a test that connects its cases in a loop can use the same
  // index for both lists.
  std::vector<std::unique_ptr<Client>> clients;
};

TEST_F(PushServerSignInTest, OnlyClientsShowingATokenThisServerIssuedAreKept) {
  struct Case {
    const char* name;
    QByteArray header;
    bool kept;
  };
  const Case cases[] = {
      {"employee's token", QByteArray("Bearer ") + kEmployeeToken, true},
      {"workplace's token", QByteArray("Bearer ") + kWorkplaceToken, true},
      {"token never issued", QByteArray("Bearer ") + kUnknownToken, false},
      {"the synchronised placeholder", "Bearer 0", false},
      {"empty token", "Bearer ", false},
      {"another scheme", QByteArray("Basic ") + kEmployeeToken, false},
      {"no header", QByteArray(), false},
  };
  for (const Case& c : cases) connectClient(c.header);
  // Must equal the number of cases marked kept. With seven cases the wait below needs five closed
  // sockets and two clients on the server.
  const int expectedKept = 2;
  // Both conditions are needed: the closed sockets show that the refusals have reached the
  // clients, the count that the accepted ones are registered and will get the broadcast.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        int settled = 0;
        for (const auto& client : clients) settled += client->closed ? 1 : 0;
        return settled == static_cast<int>(clients.size()) - expectedKept &&
               LocalServers::pushServer().clientCount() == expectedKept;
      },
      5000));

  LocalServers::pushServer().sendMessageToClients(Json{{"data", {"s_items"}}, {"status", "updated"}});
  // Indices 0 and 1 are the two kept cases, so these must stay at the head of the table.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !clients[0]->received.isEmpty() && !clients[1]->received.isEmpty(); }, 5000));
  for (size_t i = 0; i < clients.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(!clients[i]->closed, cases[i].kept);
    EXPECT_EQ(clients[i]->received.size(), cases[i].kept ? 1 : 0);
  }
}

// The row changes after the server has started and before either client connects. The old token
// can fail and the new one pass only if sign-in follows the table's present content, not the
// tokens known at start-up.
TEST_F(PushServerSignInTest, ANewTokenForTheSameEmployeeShutsOutTheOldOne) {
  const char* renewed = "Bb3vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg==";
  Json args = Json::array({renewed, "1"});
  run(LocalDB::instance().rawUpdate(QStringLiteral("UPDATE s_employee SET cookie_key = ? WHERE id = ?"),
                                    args));
  Client& old = connectClient(QByteArray("Bearer ") + kEmployeeToken);
  Client& current = connectClient(QByteArray("Bearer ") + renewed);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return old.closed && LocalServers::pushServer().clientCount() == 1; }, 5000));
  EXPECT_FALSE(current.closed);
}

// Here the message starts from the terminal's own sending function instead of the server object,
// so the path between the two is covered as well. The refused client is gone before the send, and
// its empty list shows that nothing reached it.
TEST_F(PushServerSignInTest, WhatTheTerminalSendsOnItsSocketReachesTheSignedInClients) {
  Client& kept = connectClient(QByteArray("Bearer ") + kEmployeeToken);
  Client& refused = connectClient(QByteArray("Bearer ") + kUnknownToken);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return refused.closed && LocalServers::pushServer().clientCount() == 1; }, 5000));
  run(SocketClient::sendMessageToSocket({"s_items"}, "updated"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return kept.received.size() == 1; }, 5000));
  EXPECT_EQ(json::parseOrNull(kept.received.front())["data"], Json::array({"s_items"}));
  EXPECT_TRUE(refused.received.isEmpty());
}

// The server says who speaks on its channel: an envelope that names another
// workplace or employee than its token holds is dropped, and every other is
// passed on stamped with the sender its token names, whatever it claimed.
TEST_F(PushServerSignInTest, AnEnvelopeSpeakingForAnotherSenderIsDroppedAndTheRestAreStamped) {
  // Filled by the handler in place of normal processing, so it shows exactly which envelopes the
  // server let through.
  QStringList handed;
  LocalServers::pushServer().setMessageHandler(
      [&handed](QString message, QString, QString) { handed << message; });
  Client& till = connectClient(QByteArray("Bearer ") + kWorkplaceToken);
  Client& waiter = connectClient(QByteArray("Bearer ") + kEmployeeToken);
  // The server can count a client before that client has seen the handshake complete, and a text
  // sent on a socket that is not yet connected is lost. Hence both ends are checked.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return LocalServers::pushServer().clientCount() == 2 &&
               till.socket->state() == QAbstractSocket::ConnectedState &&
               waiter.socket->state() == QAbstractSocket::ConnectedState;
      },
      5000));
  struct Case {
    const char* name;
    Client* from;
    const char* envelope;
    const char* stampedWorkplace;  // null: dropped
    const char* stampedEmployee;
  };
  // The expected stamp comes from the token, not from the envelope. The waiter's own sign-in names
  // wpid "2" but is stamped with an empty workplace and employee "1"; its text "signed in id:1"
  // agrees with the token, while "id:2" gets the same envelope dropped.
  const Case cases[] = {
      {"the till speaks for itself", &till, R"({"status":"for_customer_screen","wpid":"1","data":["customer_screen"]})",
       "1", ""},
      {"the till names another workplace", &till,
       R"({"status":"for_customer_screen","wpid":"2","data":["customer_screen"]})", nullptr, nullptr},
      {"the till names another sender workplace", &till,
       R"({"status":"updated","wpid":"1","from_wpid":"2","data":["d_order"]})", nullptr, nullptr},
      {"a forged stamp is replaced", &till,
       R"({"status":"updated","wpid":"1","sender":{"token_kind":"workplace","wpid":"2"},"data":["d_order"]})", "1",
       ""},
      {"the till answers as another display", &till,
       R"({"status":"from_customer_screen","wpid":"2","data":["customer_screen_pay_completed"]})", nullptr, nullptr},
      {"the till reports another display's status", &till,
       R"({"status":"customer_screen_work_status","wpid":"2","data":["opened"]})", nullptr, nullptr},
      {"a waiter signs in another employee", &waiter, R"({"status":"login","wpid":"2","data":["signed in id:2"]})",
       nullptr, nullptr},
      {"a waiter's own sign-in", &waiter, R"({"status":"login","wpid":"2","data":["signed in id:1"]})", "", "1"},
      {"a waiter speaks as another employee", &waiter, R"({"status":"updated","employeeid":"3","data":["d_order"]})",
       nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handed.clear();
    c.from->socket->sendTextMessage(QString::fromUtf8(c.envelope));
    // A marker from the same client follows: once it is handed on, the
    // message before it was handed on or dropped.
    c.from->socket->sendTextMessage(QStringLiteral(R"({"status":"marker","data":["marker"]})"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !handed.isEmpty() && json::parseOrNull(handed.back())["status"] == "marker"; }, 5000));
    // A null pointer means dropped, so the marker is the single entry. An empty string is a
    // different value: passed on, with no workplace in the stamp.
    if (!c.stampedWorkplace) {
      EXPECT_EQ(handed.size(), 1);
      continue;
    }
    ASSERT_EQ(handed.size(), 2);
    const Json passed = json::parseOrNull(handed.front());
    EXPECT_EQ(passed["data"], json::parseOrNull(QString::fromUtf8(c.envelope))["data"]);
    EXPECT_EQ(passed["sender"]["wpid"], c.stampedWorkplace);
    EXPECT_EQ(passed["sender"]["employeeid"], c.stampedEmployee);
    // Tests the first character: "1" gives "workplace", while the empty string begins with the
    // terminator and gives "employee".
    EXPECT_EQ(passed["sender"]["token_kind"], *c.stampedWorkplace ? "workplace" : "employee");
  }
  // The handler refers to the local list, which ends with this test.
  LocalServers::pushServer().setMessageHandler(nullptr);
}

// A message between a till and its customer display goes only to the other
// end of a pairing that the server holds (the display's own setting); one of
// a sender that no pairing names (another workplace, an employee's token,
// the back office) goes to nobody. Everything else goes to every client.
TEST_F(PushServerSignInTest, ACustomerDisplayMessageTravelsOnlyBetweenTheEndsOfAPairing) {
  const char* displayToken = "yy3vEjRWeJCrze8SNFZ4kAq83vEjRWeJCrze8SNFZ4k=|ZmVkY2JhOTg3NjU0MzIxMA==";
  const char* kioskToken = "xx3vEjRWeJCrze8SNFZ4kAq83vEjRWeJCrze8SNFZ4k=|ZmVkY2JhOTg3NjU0MzIxMA==";
  // These rows are added while the server is already running; the two devices connect only
  // afterwards.
  insert("t_workplace",
         Json::array({Json{{"id", "5"}, {"login", "display"}, {"cookie_key", displayToken}, {"mark_deleted", "0"}},
                      Json{{"id", "6"}, {"login", "kiosk"}, {"cookie_key", kioskToken}, {"mark_deleted", "0"}}}));
  // The first setting belongs to workplace 5, which it also names as the display, so it pairs till
  // 1 with display 5. The second names the same display but belongs to workplace 6, so it gives
  // the kiosk nothing.
  insert("c_base_config",
         Json::array({Json{{"id", "cs5"}, {"key_name", "interface.customer_screen"}, {"wp_id", "5"}, {"mark_deleted", "0"},
                           {"key_value", R"({"connections":{"pos_wpid":"1","customer_screen_wpid":"5"}})"}},
                      // The kiosk's own setting cannot pair it with the display.
                      Json{{"id", "cs6"}, {"key_name", "interface.customer_screen"}, {"wp_id", "6"}, {"mark_deleted", "0"},
                           {"key_value", R"({"connections":{"pos_wpid":"6","customer_screen_wpid":"5"}})"}}}));
  LocalServers::pushServer().setMessageHandler(nullptr);
  Client& till = connectClient(QByteArray("Bearer ") + kWorkplaceToken);
  Client& display = connectClient(QByteArray("Bearer ") + displayToken);
  Client& kiosk = connectClient(QByteArray("Bearer ") + kioskToken);
  ASSERT_TRUE(QTest::qWaitFor([&] { return LocalServers::pushServer().clientCount() == 3; }, 5000));

  // The kind and from fields form the sender stamp, so a case can speak for senders that have no
  // socket here, such as the back office.
  struct Case {
    const char* kind;
    const char* from;
    const char* status;
    const char* heardBy;  // "till", "display", "all" or none
  };
  // The kind counts as well as the number: "server" with workplace 1 reaches the display,
  // "back_office" with the same 1 reaches nobody. The status "customer_screen_update" goes to all
  // despite its prefix, so routing must go by the exact status.
  const Case cases[] = {
      {"workplace", "1", "for_customer_screen", "display"},
      {"workplace", "5", "from_customer_screen", "till"},
      {"workplace", "1", "customer_screen_work_status", "display"},
      {"workplace", "5", "customer_screen_work_status", "till"},
      {"server", "1", "for_customer_screen", "display"},
      {"workplace", "6", "for_customer_screen", nullptr},
      {"workplace", "6", "from_customer_screen", nullptr},
      {"employee", "", "for_customer_screen", nullptr},
      {"back_office", "1", "for_customer_screen", nullptr},
      {"workplace", "1", "customer_screen_update", "all"},
      {"workplace", "6", "updated", "all"},
  };
  // Each case is marked with its index. The table gives the till 1, 3, 9, 10, the display 0, 2, 4,
  // 9, 10 and the kiosk 9, 10.
  std::map<Client*, QStringList> expected;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string mark = std::to_string(i);
    const Json envelope{{"status", c.status}, {"wpid", c.from}, {"data", {"customer_screen"}}, {"details", {{"case", mark}}}};
    const char* kind = c.kind;
    // Relaying directly skips the check of incoming envelopes, so that routing is tested by the
    // stamp alone.
    LocalServers::pushServer().relay(SocketServer::stamped(envelope, kind, QLatin1String(c.from), QString()));
    for (Client* client : {&till, &display, &kiosk}) {
      const bool hears = c.heardBy && (std::string(c.heardBy) == "all" || (std::string(c.heardBy) == "till" && client == &till) ||
                                       (std::string(c.heardBy) == "display" && client == &display));
      if (hears) expected[client] << QString::fromStdString(mark);
    }
  }
  // The relay keeps its order: once the last broadcast is heard everywhere,
  // everything before it was heard.
  LocalServers::pushServer().relay(Json{{"status", "end"}, {"data", Json::array()}, {"details", {{"case", "end"}}}});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (Client* client : {&till, &display, &kiosk}) {
          if (client->received.isEmpty() || !client->received.back().contains(QLatin1String("\"end\""))) return false;
        }
        return true;
      },
      5000));
  const std::pair<Client*, const char*> named[] = {{&till, "till"}, {&display, "display"}, {&kiosk, "kiosk"}};
  for (const auto& [client, name] : named) {
    SCOPED_TRACE(name);
    QStringList heard;
    for (const QString& text : client->received) heard << json::text(json::parseOrNull(text)["details"], "case");
    // Removes the closing "end" broadcast, which is not in the expected lists.
    heard.removeLast();
    // Compares order as well as content, so a swapped, doubled or stray delivery fails too.
    EXPECT_EQ(heard, expected[client]);
  }

  // A till's own message over its channel reaches its display, stamped.
  LocalServers::pushServer().setMessageHandler(
      [](QString message, QString source, QString sender) {
        // The strings are captured by value because the spawned task may outlive this handler
        // call.
        spawnGuarded([message, source, sender]() { return SocketData::instance().onDataSocket(message, source, sender); },
                     QStringLiteral("test"), QStringLiteral("onDataSocket"));
      });
  // Without this the wait below would end at once on the earlier messages, and front() would
  // return one of them.
  display.received.clear();
  till.socket->sendTextMessage(QString::fromUtf8(json::dump(
      Json{{"accid", json::utf8(pref("accid"))}, {"status", "for_customer_screen"}, {"wpid", "1"},
           {"data", {"customer_screen", "reset"}}, {"details", Json::object()}}).toUtf8()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !display.received.isEmpty(); }, 5000));
  const Json heard = json::parseOrNull(display.received.front());
  EXPECT_EQ(heard["status"], "for_customer_screen");
  // The envelope was sent without a sender, so these values can come only from the till's sign-in.
  EXPECT_EQ(heard["sender"], Json({{"token_kind", "workplace"}, {"wpid", "1"}, {"employeeid", ""}}));
  LocalServers::pushServer().setMessageHandler(nullptr);
}

// Each bad token breaks one thing. Dropping one letter of the cipher text leaves 23 characters,
// not a multiple of four; the vector without its padding has 22 instead of 24. The tokens with
// foreign letters or "+" keep the full 24, so only the character check can reject them.
TEST(LocalServerTokenForm, OnlyTheIssuedFormCounts) {
  const std::pair<QString, bool> cases[] = {
      {QString::fromLatin1(kEmployeeToken), true},
      {QString::fromLatin1(kWorkplaceToken), true},
      {QStringLiteral("0"), false},
      {QString(), false},
      {QStringLiteral("|MDEyMzQ1Njc4OWFiY2RlZg=="), false},                            // no cipher text
      {QStringLiteral("q83vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg"), false},      // vector too short
      {QStringLiteral("q83vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg==|x"), false},  // two bars
      {QStringLiteral("q83vEjRWeJCrze8SNFZ4k==|MDEyMzQ1Njc4OWFiY2RlZg=="), false},     // not whole Base64
      {QStringLiteral("q83vEj'; --rze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg=="), false},    // foreign letters
      {QStringLiteral("q83vEjRW+JCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg=="), false},    // "+" is written "z"
  };
  for (const auto& [token, valid] : cases) {
    SCOPED_TRACE(token.toStdString());
    EXPECT_EQ(LocalServerTokens::hasIssuedForm(token), valid);
  }
}

}  // namespace
