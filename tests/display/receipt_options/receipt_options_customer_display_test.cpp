#include <QNetworkRequest>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/socket/socket_data.h"
#include "app/startup/local_servers.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/sources/socket/mes_socket.h"
#include "display/receipt_options/receipt_options_customer_display.h"
#include "display/receipt_options/receipt_options_page_ports.h"
#include "server/socket_server.h"
#include "support/registered_terminal.h"

namespace {

const char* kDisplayToken = "q83vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg==";

// The venue's server terminal with a client terminal (the customer display)
// connected to its push channel.
class ReceiptOptionsCustomerScreenTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    // The display of workplace 7, paired with this till (workplace 1) by its
    // own setting, signs in with its workplace's token.
    Rows workplaces{Json{{"id", "7"}, {"login", "display"}, {"cookie_key", kDisplayToken}, {"mark_deleted", "0"}}};
    run(LocalDB::instance().insertManyBatch(QStringLiteral("t_workplace"), workplaces));
    Rows pairing{Json{{"id", "cs7"},
                      {"key_name", "interface.customer_screen"},
                      {"key_value", R"({"connections":{"pos_wpid":"1","customer_screen_wpid":"7"}})"},
                      {"ap_id", "1"},
                      {"wp_id", "7"},
                      {"mark_deleted", "0"}}};
    run(LocalDB::instance().insertManyBatch(QStringLiteral("c_base_config"), pairing));
    setPref("is_server_on", "true");
    LocalServers::configure({0, 0, QHostAddress::LocalHost, {}});
    ServiceRegistry::instance().resetForTests();
    run(configureDependencies());
    ASSERT_TRUE(LocalServers::pushServer().isListening());
    QObject::connect(&display, &QWebSocket::textMessageReceived,
                     [this](const QString& text) { received << text; });
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(LocalServers::pushServer().port())));
    request.setRawHeader("Authorization", QByteArray("Bearer ") + kDisplayToken);
    display.open(request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return LocalServers::pushServer().clientCount() == 1; }, 5000));
  }
  void TearDown() override {
    display.close();
    LocalServers::stop();
    LocalServers::configure({});
    LocalServers::pushServer().setTokenValidator(nullptr);
    RegisteredTerminal::TearDown();
  }

  Json next() {
    const int seen = consumed;
    if (!QTest::qWaitFor([&] { return received.size() > seen; }, 5000)) return nullptr;
    return json::parseOrNull(received.at(consumed++));
  }

  QWebSocket display;
  QStringList received;
  int consumed = 0;
};

TEST_F(ReceiptOptionsCustomerScreenTest, TheDisplayIsAskedAndToldWhenTheStepIsOver) {
  ReceiptOptionsScreenArgs args;
  args.orderNew.dOrder.id = QStringLiteral("8301");
  args.last = true;
  args.isCash = false;
  args.label = QStringLiteral("Check 2 of 3");
  run(ReceiptOptionsCustomerDisplay::askCustomerScreen(args));
  const Json ask = next();
  EXPECT_EQ(ask["data"], Json::array({"customer_screen", "order_select_receipt"}));
  EXPECT_EQ(ask["status"], "for_customer_screen");
  EXPECT_EQ(
      ask["details"],
      Json({{"aOrderReferenceId", "8301"}, {"last", true}, {"isCash", false}, {"label", "Check 2 of 3"}}));

  run(ReceiptOptionsCustomerDisplay::sendReceiptSelected(QStringLiteral("8301")));
  const Json done = next();
  EXPECT_EQ(done["data"], Json::array({"customer_screen_receipt_selected"}));
  EXPECT_EQ(done["status"], "from_customer_screen");
  EXPECT_EQ(done["details"], Json({{"orderid", "8301"}}));
}

TEST_F(ReceiptOptionsCustomerScreenTest, TheDisplaysChoiceArrivesFromThePairedDisplayOnly) {
  // The display is not connected here: its choice comes by way of the back
  // office, named by its workplace.
  display.close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return LocalServers::pushServer().clientCount() == 0; }, 5000));
  QString paired = QStringLiteral("7");
  QStringList chosen;
  ReceiptOptionsCustomerDisplay::subscribeToPairedDisplay(
      ChangeStreams::instance(), [&] { return paired; },
      [](const QString& workplaceId) { return LocalServers::pushServer().admittedToken(workplaceId); },
      [&](QString id) { chosen << id; });
  const auto receive = [](const char* wpid, const char* item) {
    Json message{{"accid", "1"},
                 {"apid", "1"},
                 {"wpid", wpid},
                 {"employeeid", "1"},
                 {"data", Json::array({item})},
                 {"details", Json{{"orderid", "8303"}}},
                 {"status", "from_customer_screen"}};
    run(SocketData::instance().onDataSocket(json::dump(message), QStringLiteral("ws://127.0.0.1")));
  };
  receive("8", "customer_screen_receipt_selected");
  receive("7", "customer_screen");
  receive("7", "customer_screen_receipt_selected");
  EXPECT_EQ(chosen, QStringList{QStringLiteral("8303")});

  // Unpaired, no workplace is the display, not even one without an id.
  paired.clear();
  receive("", "customer_screen_receipt_selected");
  EXPECT_EQ(chosen.size(), 1);
  ReceiptOptionsCustomerDisplay::unsubscribeFromPairedDisplayForTests();
}

TEST(ReceiptOptionsCustomerDisplayTest, OnlyThePairedDisplayEndsTheStep) {
  struct Case {
    const char* name;
    QString sender;
    const char* item;
    QString paired;
    bool accepted;
  };
  const QString display = QStringLiteral("7");
  const std::vector<Case> cases = {
      {"the paired display", display, "customer_screen_receipt_selected", display, true},
      {"another workplace", QStringLiteral("8"), "customer_screen_receipt_selected", display, false},
      {"the paired display saying something else", display, "customer_screen", display, false},
      {"no display paired, a sender without workplace", QString(), "customer_screen_receipt_selected",
       QString(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MesSocket message;
    message.wpid = c.sender;
    message.data = Json::array({c.item});
    EXPECT_EQ(ReceiptOptionsCustomerDisplay::isReceiptSelectedByPairedDisplay(message, c.paired), c.accepted);
  }
}

TEST(ReceiptOptionsCustomerDisplayTest, TheReceiptIsOfThePaymentRowItWasOpenedFor) {
  ReceiptOptionsScreenArgs args;
  args.orderNew.dOrder.id = QStringLiteral("8302");
  args.paymentId = QStringLiteral("p2");
  args.label = QStringLiteral("Check 1 of 2");
  for (const char* id : {"p1", "p2", "p3"}) {
    TOrderPriceType row;
    row.id = QString::fromLatin1(id);
    row.sum = id == std::string("p2") ? 7.5 : 1.0;
    args.orderNew.tOrderPriceTypes.push_back(row);
  }
  SplitCheck active;
  active.name = QStringLiteral("Check 1 of 2");

  const ReceiptPaymentArgs receipt = paymentReceiptArgs(args, active);
  EXPECT_EQ(receipt.orderId, QStringLiteral("8302"));
  ASSERT_TRUE(receipt.payment.has_value());
  EXPECT_EQ(receipt.payment->id, QStringLiteral("p2"));
  EXPECT_EQ(receipt.payment->sum, 7.5);
  EXPECT_EQ(receipt.splitLabel, QStringLiteral("Check 1 of 2"));
  ASSERT_TRUE(receipt.splitCheck.has_value());
  EXPECT_EQ(receipt.splitCheck->name, QStringLiteral("Check 1 of 2"));
  EXPECT_FALSE(receipt.isCopy || receipt.isBill || receipt.printEachPayment);

  args.paymentId = QStringLiteral("gone");
  const ReceiptPaymentArgs unknown = paymentReceiptArgs(args, std::nullopt);
  EXPECT_FALSE(unknown.payment.has_value());
  EXPECT_FALSE(unknown.splitCheck.has_value());
}

}  // namespace
