#include <QNetworkRequest>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/registry/configure_dependencies.h"
#include "app/registry/register_terminal_services.h"
#include "app/registry/service_registry.h"
#include "app/socket/paired_display_answers.h"
#include "app/startup/local_servers.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/socket/mes_socket.h"
#include "display/receipt_options/receipt_options_customer_display.h"
#include "domain/payment/terminal_bloc.h"
#include "server/socket_server.h"
#include "support/registered_terminal.h"

namespace {

// Tokens of the form this server issues (cipher text "|" vector).
const char* kPairedDisplayToken = "zz3vEjRWeJCrze8SNFZ4kAq83vEjRWeJCrze8SNFZ4k=|ZmVkY2JhOTg3NjU0MzIxMA==";
const char* kPairedOtherWorkplaceToken = "Cc3vEjRWeJCrze8SNFZ4kA==|ZmVkY2JhOTg3NjU0MzIxMA==";
const char* kPairedWaiterToken = "q83vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg==";
const char* kPairedUnknownToken = "Aa3vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg==";
const char* kPairedWorkplace = "7";

// The till paired with the display of workplace 7, as the shell sees it.
class PairedTillSession : public TerminalSession {
 public:
  QString cashId() const override { return QStringLiteral("1"); }
  QString slipId() const override { return QStringLiteral("2"); }
  bool tipUse() const override { return false; }
  bool tipAsk() const override { return false; }
  bool autoPrintCheck() const override { return false; }
  QString orderoutId() const override { return QString(); }
  std::optional<QString> cashDiscountPercent() const override { return std::nullopt; }
  QString interfaceName() const override { return QStringLiteral("velmarpos"); }
  QString newId() override { return QStringLiteral("991"); }
  int digits() const override { return 2; }
  bool isCustomerDisplay() const override { return false; }
  bool pairedDisplayOpen() const override { return true; }
  QString pairedDisplayToken() const override {
    return LocalServers::pushServer().admittedToken(QString::fromLatin1(kPairedWorkplace));
  }
};

// The venue's server terminal as the start-up brings it up, its till paired
// with the customer display of workplace 7; other client terminals and the
// display connect to its push server.
class PairedDisplayTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    insert("s_employee", Json::array({Json{{"id", "1"},
                                           {"name", "Anna"},
                                           {"isuser", "1"},
                                           {"cookie_key", kPairedWaiterToken},
                                           {"mark_deleted", "0"}}}));
    insert("t_workplace", Json::array({Json{{"id", kPairedWorkplace},
                                            {"login", "display"},
                                            {"cookie_key", kPairedDisplayToken},
                                            {"mark_deleted", "0"}},
                                       Json{{"id", "8"},
                                            {"login", "bar"},
                                            {"cookie_key", kPairedOtherWorkplaceToken},
                                            {"mark_deleted", "0"}}}));
    setPref("is_server_on", "true");
    LocalServers::configure({0, 0, QHostAddress::LocalHost, {}});
    ServiceRegistry::instance().resetForTests();
    run(configureDependencies());
    ASSERT_TRUE(LocalServers::pushServer().isListening());
    ReceiptOptionsCustomerDisplay::subscribeToPairedDisplay(
        ChangeStreams::instance(), [] { return QString::fromLatin1(kPairedWorkplace); },
        [](const QString& workplaceId) { return LocalServers::pushServer().admittedToken(workplaceId); },
        [this](QString orderId) { receipts << orderId; });
  }
  void TearDown() override {
    ReceiptOptionsCustomerDisplay::unsubscribeFromPairedDisplayForTests();
    PairedDisplayAnswers::unsubscribeForTests();
    subscription.cancel();
    bloc.reset();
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

  // What the display sends when the guest has chosen: the receipt, and the
  // card payment (with its tip) done. Each names the display's workplace.
  static QStringList choices() {
    const QString account = SharedDB::instance().read(QStringLiteral("accid")).value_or(QString());
    QStringList texts;
    for (const char* item : {"customer_screen_receipt_selected", "customer_screen_pay_completed"}) {
      texts << json::dump(Json{{"accid", json::utf8(account)},
                               {"apid", "1"},
                               {"wpid", kPairedWorkplace},
                               {"employeeid", "1"},
                               {"data", Json::array({item})},
                               {"details", Json{{"orderid", "8303"}, {"is_close", true}}},
                               {"status", "from_customer_screen"}});
    }
    return texts;
  }

  struct Client {
    std::unique_ptr<QWebSocket> socket = std::make_unique<QWebSocket>();
    bool closed = false;
  };

  // A client that sends the display's choices as soon as its handshake is
  // done, before or after the server has checked its token.
  Client& connectClient(const char* token, bool sendAtOnce) {
    auto client = std::make_unique<Client>();
    Client* raw = client.get();
    QObject::connect(raw->socket.get(), &QWebSocket::disconnected, [raw]() { raw->closed = true; });
    if (sendAtOnce) {
      QObject::connect(raw->socket.get(), &QWebSocket::connected, [raw]() {
        for (const QString& text : choices()) raw->socket->sendTextMessage(text);
      });
    }
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(LocalServers::pushServer().port())));
    request.setRawHeader("Authorization", QByteArray("Bearer ") + token);
    raw->socket->open(request);
    clients.push_back(std::move(client));
    return *raw;
  }
  static void sendChoices(Client& client) {
    for (const QString& text : choices()) client.socket->sendTextMessage(text);
  }

  // The till's terminal payment flow, waiting for the display to take the
  // card payment of order 8303.
  void handPaymentToDisplay() {
    TerminalBloc::Services services = terminalBlocServices();
    services.session = std::make_shared<PairedTillSession>();
    bloc = std::make_unique<TerminalBloc>(std::move(services));
    subscription = bloc->onState([this](const TerminalState& state) { statuses.push_back(state.status); });
    PairedDisplayAnswers::subscribe([] { return QString::fromLatin1(kPairedWorkplace); },
                                    [this](TerminalEvent event) { bloc->add(std::move(event)); });
    TerminalPaymentCard card;
    card.order.dOrder.id = QStringLiteral("8303");
    card.amount = 12;
    card.pricetypeid = QStringLiteral("2");
    bloc->add(card);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bloc->state().status == TerminalBlocStatus::waitCustomerScreen; }, 5000));
  }

  std::vector<std::unique_ptr<Client>> clients;
  QStringList receipts;
  std::unique_ptr<TerminalBloc> bloc;
  Subscription subscription;
  std::vector<TerminalBlocStatus> statuses;
};

TEST_F(PairedDisplayTest, OnlyThePairedDisplaysOwnConnectionChoosesForIt) {
  handPaymentToDisplay();
  Client& display = connectClient(kPairedDisplayToken, false);
  Client& otherWorkplace = connectClient(kPairedOtherWorkplaceToken, false);
  Client& waiter = connectClient(kPairedWaiterToken, false);
  Client& unadmitted = connectClient(kPairedUnknownToken, true);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return unadmitted.closed && LocalServers::pushServer().clientCount() == 3; }, 5000));
  EXPECT_EQ(LocalServers::pushServer().admittedToken(QString::fromLatin1(kPairedWorkplace)),
            kPairedDisplayToken);
  EXPECT_EQ(LocalServers::pushServer().admittedToken(QStringLiteral("8")), kPairedOtherWorkplaceToken);
  EXPECT_EQ(LocalServers::pushServer().admittedToken(QStringLiteral("1")), QString());

  // Admitted clients that name the display's workplace are not the display.
  sendChoices(otherWorkplace);
  sendChoices(waiter);
  QTest::qWait(300);
  EXPECT_TRUE(receipts.isEmpty());
  EXPECT_EQ(bloc->state().status, TerminalBlocStatus::waitCustomerScreen);

  sendChoices(display);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !receipts.isEmpty(); }, 5000));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return bloc->state().status != TerminalBlocStatus::waitCustomerScreen; }, 5000));
  EXPECT_EQ(receipts, QStringList{QStringLiteral("8303")});
  EXPECT_FALSE(display.closed);
}

TEST(PairedDisplayAnswersTest, TheDisplaysAnswersBecomeEventsOfTheFlow) {
  MesSocket message;
  message.wpid = QStringLiteral("7");
  message.details = Json{{"orderid", "8303"}};
  struct Case {
    const char* name;
    const char* wpid;
    const char* item;
    const char* paired;
    int kind;  // 0 none, 1 completed, 2 failed
  };
  const Case cases[] = {
      {"completed", "7", "customer_screen_pay_completed", "7", 1},
      {"failed", "7", "payment_failed", "7", 2},
      {"another workplace", "8", "customer_screen_pay_completed", "7", 0},
      {"nothing paired", "", "customer_screen_pay_completed", "", 0},
      {"the receipt choice", "7", "customer_screen_receipt_selected", "7", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    message.wpid = QString::fromLatin1(c.wpid);
    message.data = Json::array({c.item});
    const std::optional<TerminalEvent> event =
        PairedDisplayAnswers::eventOf(message, QString::fromLatin1(c.paired), QStringLiteral("tok-7"));
    ASSERT_EQ(event.has_value(), c.kind != 0);
    if (c.kind == 1) {
      const auto* completed = std::get_if<TerminalCustomerScreenPayCompleted>(&*event);
      ASSERT_NE(completed, nullptr);
      EXPECT_EQ(completed->orderid, "8303");
      EXPECT_EQ(completed->sender, "tok-7");
    }
    if (c.kind == 2) {
      const auto* failed = std::get_if<TerminalCustomerScreenPaymentFailed>(&*event);
      ASSERT_NE(failed, nullptr);
      EXPECT_EQ(failed->sender, "tok-7");
    }
  }
}

}  // namespace
