/*
 * Exercises the pairing of a till with a customer display through both of its outlets: the setting
 * row kept in the back office and the messages sent to the other side. The pairing code writes its
 * row and calls a socket sender, which this fixture backs with a real WebSocket connection on the
 * local machine. The test then reads the row back and looks at the frames the server end
 * collected. Frames arrive through the Qt event loop, so the test waits for a count before it
 * reads one by index.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>
#include <vector>

#include "app/registry/app_settings.h"
#include "app/registry/settings_back_office.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/setting_access.h"
#include "support/registered_terminal.h"

namespace {

// Both ends of the socket live on this thread and move only when events are processed, so a plain
// sleep would stall the very thing being waited for. Gives up after ms milliseconds.
template <typename Condition>
bool waitUntil(Condition done, int ms = 5000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Asked once more, so a condition met in the last pass counts even if the time has just run out.
  return done();
}

// A loopback socket channel: the pairing's messages travel as text frames
// from a real client socket to a WebSocket server that keeps them.
class LoopbackChannel {
 public:
  bool start() {
    // Port 0 lets the system pick a free one; the client reads the number back from the server
    // below.
    if (!server_.listen(QHostAddress::LocalHost, 0)) return false;
    QObject::connect(&server_, &QWebSocketServer::newConnection, [this]() {
      // The server hands its connection over: it goes with the server.
      QWebSocket* peer = server_.nextPendingConnection();
      peer->setParent(&server_);
      QObject::connect(peer, &QWebSocket::textMessageReceived,
                       [this](const QString& text) { received.push_back(json::parseOrNull(text)); });
    });
    client_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(server_.serverPort())));
    return waitUntil([this]() { return client_.state() == QAbstractSocket::ConnectedState; });
  }
  CustomerScreenUtils::SocketSender sender() {
    return [this](QStringList data, QString status, Json details) { return send(data, status, details); };
  }
  // Counts all frames since the start, because the list is not emptied between steps.
  bool waitFor(size_t count) {
    return waitUntil([this, count]() { return received.size() >= count; });
  }

  // Declared before the sockets, so it is destroyed after them and outlives the handlers that
  // append to it.
  std::vector<Json> received;

 private:
  // Nothing is awaited here: the frame is handed to the client socket and the task ends. Its
  // arrival at the server is a separate event, which waitFor covers.
  QCoro::Task<> send(QStringList data, QString status, Json details) {
    Json message = Json::object();
    Json list = Json::array();
    for (const QString& item : data) list.push_back(json::utf8(item));
    message["data"] = list;
    message["status"] = json::utf8(status);
    message["details"] = details;
    client_.sendTextMessage(json::qs(message.dump()));
    co_return;
  }

  QWebSocketServer server_{QStringLiteral("customer display"), QWebSocketServer::NonSecureMode};
  QWebSocket client_;
};

// The value column holds JSON as text, so the pairing is a document inside a string and has to be
// parsed a second time when read.
Json screenRow(const char* id, const char* wpid, const QString& value) {
  return Json{{"id", id},
              {"key_name", "interface.customer_screen"},
              {"key_value", json::utf8(value)},
              {"ap_id", "1"},
              {"wp_id", wpid},
              {"name", "interface.customer_screen"},
              {"mark_deleted", "0"}};
}

// This terminal is workplace 1 of the demo venue; workplace 2 is a customer
// display that names it as its till.
class CustomerScreenBackOfficeTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    SettingsBackOffice::install();
    // The pairing object is shared by the process, so each test starts from a fresh one.
    utils() = CustomerScreenUtils{};
    ASSERT_TRUE(channel.start());
    utils().setSocketSender(channel.sender());
  }
  void TearDown() override {
    // Also drops the sender, which points into this fixture's channel, before that channel is
    // destroyed.
    utils() = CustomerScreenUtils{};
    SettingAccess::installBackOffice({});
    RegisteredTerminal::TearDown();
  }
  static CustomerScreenUtils& utils() { return AppSettings::customerScreen(); }
  // Gives a null value unless exactly one row matches, so a missing row and a duplicated one both
  // fail the comparisons.
  Json ownRowOnTheBackOffice() {
    const Json rows = account->rows(QStringLiteral("c_base_config"),
                                    QStringLiteral("key_name = 'interface.customer_screen' AND wp_id = '1'"));
    return rows.size() == 1 ? json::parseOrNull(json::text(rows[0], "key_value")) : Json();
  }

  LoopbackChannel channel;
};

TEST_F(CustomerScreenBackOfficeTest, PairsConnectsUnpairsAndTellsTheOtherSide) {
  // The row belongs to workplace 2 and names workplace 1 as its till, so the link is at first
  // recorded on the display's side only.
  account->putRows(QStringLiteral("c_base_config"),
                   Json::array({screenRow("300", "2",
                                          R"({"connections":{"pos_wpid":"1","customer_screen_wpid":"2"},)"
                                          R"("show_in_drawer":"1"})")}));
  // Without a row of its own the workplace gets one and holds no pairing.
  run(utils().init());
  EXPECT_EQ(ownRowOnTheBackOffice(), json::parseOrNull(R"({"connections":"","show_in_drawer":"0"})"));
  EXPECT_EQ(utils().pairedCustomerScreen(), "");
  EXPECT_TRUE(channel.received.empty());

  // With it, the display that names this till is found and asked its status.
  run(utils().init());
  EXPECT_EQ(utils().pairedCustomerScreen(), "2");
  EXPECT_EQ(utils().pairedPos(), "");
  ASSERT_TRUE(channel.waitFor(1));
  EXPECT_EQ(
      channel.received[0],
      json::parseOrNull(R"({"data":["check_status"],"status":"customer_screen_work_status","details":{}})"));

  // As a display, this workplace pairs with till 5 ...
  run(utils().connectWorkplaceToCustomerScreen(QStringLiteral("5")));
  // The roles have turned round: this workplace, 1, is now the display and 5 is the till.
  EXPECT_EQ(ownRowOnTheBackOffice(),
            json::parseOrNull(
                R"({"connections":{"pos_wpid":"5","customer_screen_wpid":"1"},"show_in_drawer":"0"})"));
  EXPECT_EQ(utils().pairedPos(), "5");
  // Frame 0 is still the question from init, so this pairing's two are frames 1 and 2: the update
  // first, then the status question.
  ASSERT_TRUE(channel.waitFor(3));
  EXPECT_EQ(channel.received[1], json::parseOrNull(R"({"data":["customer_screen_settings_updated"],)"
                                                   R"("status":"customer_screen_update","details":{}})"));
  EXPECT_EQ(channel.received[2]["status"], "customer_screen_work_status");

  // ... and unpairs.
  run(utils().connectWorkplaceToCustomerScreen(QStringLiteral("-1")));
  // Passing -1 takes the pairing out and leaves show_in_drawer as it was.
  EXPECT_EQ(ownRowOnTheBackOffice(), json::parseOrNull(R"({"connections":"","show_in_drawer":"0"})"));
  EXPECT_EQ(utils().pairedPos(), "");
  ASSERT_TRUE(channel.waitFor(4));
  EXPECT_EQ(channel.received[3]["status"], "customer_screen_update");
}

}  // namespace
