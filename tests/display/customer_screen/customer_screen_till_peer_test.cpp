/*
 * Opens the customer display inside a fully wired terminal and plays the till with a plain web
 * socket. In the first fixture the till signs in at this terminal's own push server; in the
 * second, till and terminal are both clients of the simulated back office's channel. Both SetUps
 * write the settings first, then build the services, open the page through the router and wait for
 * Welcome before the till connects. Tests send JSON through the till and wait for the display to
 * follow, in several cases with a later message as proof that an earlier one was dealt with.
 */
#include <QNetworkRequest>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>

#include "app/registry/app_settings.h"
#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "app/screens/screen_registration.h"
#include "app/screens/shell_screen_ports.h"
#include "app/startup/local_servers.h"
#include "core/l10n/app_localizations.h"
#include "data/db/local_db.h"
#include "data/sources/socket/socket_client.h"
#include "display/customer_screen/customer_screen_controller.h"
#include "display/order/dravon/register/dravon_album_register_controller.h"
#include "display/order/dravon/register/dravon_album_screen.h"
#include "display/terminal/terminal_screen_controller.h"
#include "domain/navigation/receipt_options_routes.h"
#include "domain/navigation/work_routes.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "server/socket_server.h"
#include "support/fake_pin_pad.h"
#include "support/registered_terminal.h"
#include "support/simulated_socket_endpoint.h"

// The customer display as the terminal opens it, fed by a till on its push
// channel: the till's messages go over the real push server, the order it
// names is read from the simulated back office.

namespace customer_screen_till_peer_test {

// Each token must equal the cookie_key stored for its workplace: SetUp stores this one for
// workplace 7, and the test of the changed pairing stores the other for workplace 8.
const char* kTillToken = "q83vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg==";
const char* kOtherTillToken = "r83vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg==";

// This terminal (workplace 1) is the display, paired with the till of
// workplace 7; the till signs in to the push channel with its workplace's
// token, by which the server tells who speaks.
class CustomerScreenTillPeerTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    run(LocalDB::instance().insertManyBatch(
        QStringLiteral("t_workplace"),
        {Json{{"id", "7"}, {"login", "till"}, {"cookie_key", kTillToken}, {"mark_deleted", "0"}}}));
    const Json pairing{
        {"id", "44901"},
        {"key_name", "interface.customer_screen"},
        {"key_value", R"({"connections":{"pos_wpid":"7","customer_screen_wpid":"1"},"show_in_drawer":"1"})"},
        {"ap_id", "1"},
        {"wp_id", "1"},
        {"input_type", "text"},
        {"name", "interface.customer_screen"},
        {"dtedit", "2026-01-01 10:00:00"},
        {"mark_deleted", "0"}};
    // Written both to the simulated back office and to the local table, so the two agree on the
    // pairing until a test changes the account's row.
    account->putRows(QStringLiteral("c_base_config"), Json::array({pairing}));
    run(LocalDB::instance().insertManyBatch(QStringLiteral("c_base_config"), {pairing}));
    // The preference and the server's addresses have to be set before configureDependencies(),
    // after which the push server is expected to listen. Port 0 lets the system pick a free port,
    // which the till later asks for with port().
    setPref("is_server_on", "true");
    LocalServers::configure({0, 0, QHostAddress::LocalHost, {}});
    ServiceRegistry::instance().resetForTests();
    run(configureDependencies());
    ASSERT_TRUE(LocalServers::pushServer().isListening());
    // The pairing is loaded before the page opens, since the display decides by it whether to
    // start on Welcome.
    run(AppSettings::customerScreen().init());
    ASSERT_EQ(AppSettings::customerScreen().pairedPos(), QStringLiteral("7"));

    // A fixed width of 1280 keeps the chosen layout independent of the machine the test runs on.
    router = std::make_unique<AppRouter>([] { return layoutForWidth(1280); });
    registerScreens(*router, ServiceRegistry::instance());
    ASSERT_TRUE(run(router->push(routeTo(CustomerScreenPage{}))));
    std::unique_ptr<QObject> made = router->currentController();
    // Ownership passes from the router's pointer to `display`, so a test can end the controller
    // itself and watch what it sends on closing.
    display.reset(qobject_cast<CustomerScreenController*>(made.release()));
    ASSERT_NE(display, nullptr);
    // Connected before the till is, so the card total of its very first order is noted too. The
    // display is the context object, which ends the connection with it.
    QObject::connect(display.get(), &CustomerScreenController::orderChanged, display.get(),
                     [this] { shownCards << display->totalCard(); });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return display->view() == CustomerScreenController::View::Welcome; }, 5000));

    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(LocalServers::pushServer().port())));
    request.setRawHeader("Authorization", QByteArray("Bearer ") + kTillToken);
    till.open(request);
    // Both ends are awaited: the till must be connected and the server must count it, or the first
    // message of a test could come too early.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return LocalServers::pushServer().clientCount() == 1 &&
                 till.state() == QAbstractSocket::ConnectedState;
        },
        5000));
  }
  void TearDown() override {
    // The till hangs up first; display and router go next, while the push server still runs, and
    // the server stops after them. The server object is shared across tests, so its settings and
    // token validator are cleared as well.
    till.close();
    display.reset();
    router.reset();
    LocalServers::stop();
    LocalServers::configure({});
    LocalServers::pushServer().setTokenValidator(nullptr);
    RegisteredTerminal::TearDown();
  }

  // One message of the till's workplace `wpid` for the display.
  void tillSends(const char* wpid, Json data, Json details, const char* status = "for_customer_screen") {
    // `wpid` is what the message claims, while the socket stays the one signed in with workplace
    // 7's token. That lets a test send a message for till 8 and one for till 7 on the same channel
    // in a known order.
    const Json message{{"accid", "1"},      {"apid", "1"},  {"wpid", wpid},
                       {"employeeid", "1"}, {"data", data}, {"details", std::move(details)},
                       {"status", status}};
    till.sendTextMessage(json::dump(message));
  }
  static Json totals(Json orders, const char* card, const char* cash, const char* subtotal, Json discount) {
    // Amounts go out as texts, and `discount` may be whatever JSON a case needs, even a text that
    // is no number. The tax of 1.50 is fixed, which is why it appears in each expected price list.
    return Json{{"orders", std::move(orders)},
                {"includedTaxes", Json{{"VAT", "1.50"}}},
                {"includedFees", Json::object()},
                {"discountSum", std::move(discount)},
                {"totalCardSum", card},
                {"totalCashSum", cash},
                {"subtotal", subtotal}};
  }
  static Json line(const char* id, const char* name, double quantity, double price,
                   const char* parent = "0") {
    // The sum follows from the other two: 2 at 20 gives 40. With the parent "0" the line stands
    // for itself; with "l1" it becomes a modifier of that line.
    return Json{{"id", id},
                {"name", name},
                {"quantity", quantity},
                {"price", price},
                {"sum", quantity * price},
                {"parentid", parent}};
  }
  // Puts a price row into one text, such as "Subtotal=$ 40.00", so that a whole list can be
  // compared at once.
  QStringList labels() const {
    QStringList out;
    for (const CustomerScreenAmountRow& row : display->priceRows()) out << row.label + u'=' + row.amount;
    return out;
  }
  // An order of the till of one dish, with cash payments of `paid`.
  void storeOrder(const char* id, double total, std::vector<std::pair<const char*, double>> paid) {
    // The order is created through the terminal's own use case, not written to a table, so it lies
    // where the display later reads it.
    AddOrderArgs args;
    args.dOrder = DOrder::empty();
    args.dOrder.id = QString::fromLatin1(id);
    args.dOrder.idautomated_point = QStringLiteral("1");
    args.dOrder.wpid = QStringLiteral("7");
    args.dOrder.employeeid = QStringLiteral("1");
    // No tax and no discount: one dish makes up the whole total, so what is due is the total less
    // the payments, for instance 40 - 10 - 5 = 25.
    args.dOrder.totalsum = args.dOrder.subtotal = total;
    TOrder dish;
    // Order 44601 gets the dish 446011, which stays clear of the payment ids the tests pass, such
    // as 446019.
    dish.id = args.dOrder.id + QStringLiteral("1");
    dish.orderid = args.dOrder.id;
    dish.name = QStringLiteral("Steak");
    dish.itemid = QStringLiteral("11");
    dish.price = dish.sum = dish.salesum = total;
    dish.quantity = 1;
    dish.parentid = QStringLiteral("0");
    args.tOrders = {dish};
    for (const auto& [paymentId, sum] : paid) {
      TOrderPriceType p;
      p.id = QString::fromLatin1(paymentId);
      p.orderid = args.dOrder.id;
      p.pricetypeid = QStringLiteral("1");
      p.sum = p.sum_client = sum;
      p.operation_type = PriceTypeOperation::sale;
      p.parentid = QStringLiteral("0");
      p.tip_amount = 0;
      p.dt = QDateTime(QDate(2026, 1, 15), QTime(11, 0));
      args.tOrderPriceTypes.push_back(p);
    }
    // A failed creation is reported here, not later as a display that shows nothing.
    ASSERT_FALSE(run(sl<CreateRemoteOrder>()->handle(args)).isFailure());
  }
  // Keeps the event loop running for up to 5 seconds of real time and gives false when they are
  // over, so the caller has to check the result.
  bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

  std::unique_ptr<AppRouter> router;
  std::unique_ptr<CustomerScreenController> display;
  QWebSocket till;
  // Every card total the display showed, in turn.
  QStringList shownCards;
};

// How a case is checked depends on its outcome. An order of till 7 must show its card total, lines
// and price rows; a message of till 7 that ends the order must bring Welcome; a message of another
// till must leave no trace, which a later message proves.
TEST_F(CustomerScreenTillPeerTest, TheTillsTotalsAndResetsDriveTheDisplayFromThePairedTillOnly) {
  using V = CustomerScreenController::View;
  const Json burger = Json::array({line("l1", "Burger", 2, 20), line("l2", "Cheese", 1, 0, "l1")});
  struct Case {
    const char* name;
    const char* wpid;
    Json data;
    Json details;
    V view;
    QString totalCard;
    QStringList prices;
  };
  // In the first case V::Welcome merely steers past the Order branch: the display is not expected
  // to go there, since the marker order stays on it. With the discount "n/a" neither a subtotal
  // nor a discount row is expected, just the taxes.
  const Case cases[] = {
      {"another till's order",
       "8",
       Json::array({"customer_screen"}),
       totals(burger, "40", "38", "40", "0"),
       V::Welcome,
       {},
       {}},
      {"the paired till's order",
       "7",
       Json::array({"customer_screen"}),
       totals(burger, "37", "35", "40", "3"),
       V::Order,
       "$ 37.00",
       {"Subtotal=$ 40.00", "Discount=$ -3.00", "Taxes=$ 1.50"}},
      {"a discount that is no number",
       "7",
       Json::array({"customer_screen"}),
       totals(burger, "40", "38", "40", "n/a"),
       V::Order,
       "$ 40.00",
       {"Taxes=$ 1.50"}},
      {"a reset", "7", Json::array({"customer_screen", "reset"}), Json::object(), V::Welcome, {}, {}},
      {"the guest's receipt chosen",
       "7",
       Json::array({"customer_screen", "customer_screen_receipt_selected"}),
       Json::object(),
       V::Welcome,
       {},
       {}},
      {"the till's card payment failed",
       "7",
       Json::array({"customer_screen", "main_screen_payment_failed"}),
       Json::object(),
       V::Welcome,
       {},
       {}},
      {"an empty order",
       "7",
       Json::array({"customer_screen"}),
       totals(Json::array(), "0", "0", "0", "0"),
       V::Welcome,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A marker order first: each case starts from an order shown.
    tillSends("7", Json::array({"customer_screen"}),
              totals(Json::array({line("m1", "Tea", 1, 2)}), "2", "2", "2", "0"));
    // Waits for the marker's card total, not for the view: the display may still be on Order from
    // the case before, so the view would not show that the marker has arrived.
    ASSERT_TRUE(waitFor([&] { return display->totalCard() == QStringLiteral("$ 2.00"); }));
    // Emptied once the marker is shown, so the list holds what this case alone puts on the
    // display.
    shownCards.clear();
    tillSends(c.wpid, c.data, c.details);
    if (c.view == V::Order) {
      // The expected totals, $ 37.00 and $ 40.00, differ from the marker's $ 2.00, so the wait
      // cannot be met by the order shown before.
      EXPECT_TRUE(waitFor([&] { return display->totalCard() == c.totalCard; }))
          << display->totalCard().toStdString();
      // Stops the test before the two rows are indexed below.
      ASSERT_GE(display->itemRows().size(), 2u);
      EXPECT_EQ(display->itemRows()[0].label, QStringLiteral("2.0* Burger"));
      EXPECT_TRUE(display->itemRows()[1].modifier);
      EXPECT_EQ(labels(), c.prices) << labels().join(u' ').toStdString();
    } else if (QString::fromLatin1(c.wpid) == QLatin1String("7")) {
      EXPECT_TRUE(waitFor([&] { return display->view() == V::Welcome; }));
    } else {
      // The other till's message never shows: the next one of the paired
      // till, sent after it on the same channel, does.
      tillSends("7", Json::array({"customer_screen"}),
                totals(Json::array({line("m2", "Tea", 1, 3)}), "3", "3", "3", "0"));
      ASSERT_TRUE(waitFor([&] { return display->totalCard() == QStringLiteral("$ 3.00"); }));
      // The foreign order had a card total of 40. Finding it in the list would mean that it was
      // shown, if only for a moment before the marker of 3 replaced it.
      EXPECT_FALSE(shownCards.contains(QStringLiteral("$ 40.00"))) << shownCards.join(u' ').toStdString();
    }
  }
}

// The order a till names is read from the back office: its payments are
// what is paid, the rest is due.
TEST_F(CustomerScreenTillPeerTest, AnOrderNamedByTheTillIsReadFromTheBackOfficeWithWhatIsPaidAndDue) {
  // The message below carries nothing but the order's id, so the total of 40 and the 10 + 5 = 15
  // paid have to come from the stored order.
  storeOrder("44601", 40, {{"446019", 10}, {"446018", 5}});

  tillSends("7", Json::array({"customer_screen", "update_order_info"}), Json{{"aOrderReferenceId", "44601"}});
  ASSERT_TRUE(waitFor([&] { return display->view() == CustomerScreenController::View::Order; }));
  // Waited for on its own, so the test does not depend on the price rows being complete at the
  // moment the view changes.
  ASSERT_TRUE(waitFor([&] { return labels().contains(QStringLiteral("Paid:=$ 15.00")); }))
      << labels().join(u' ').toStdString();
  EXPECT_EQ(display->totalCard(), QStringLiteral("$ 40.00"));
  EXPECT_EQ(display->totalCash(), QStringLiteral("$ 40.00"));
}

// A card payment the till hands over runs on this display's own pin pad,
// half a second after the order is read, for the amount the guest chose.
TEST_F(CustomerScreenTillPeerTest, AHandedCardPaymentRunsOnTheDisplaysPinPad) {
  FakePinPad pad;
  ASSERT_TRUE(pad.start());
  // The pad refuses whatever it is sent. The request it receives is the main point here, and the
  // refusal gives the terminal screen a definite last page to wait for.
  pad.answer([](const Json&) {
    return FakePinPad::Reply{{json::dump(Json{{"success", false}, {"errorMsg", "Declined"}}).toUtf8()},
                             false};
  });
  // Holds the port the fake pad listens on, so pad.start() has to come before it.
  const Json device{{"id", "44902"},
                    {"name", "Counter pad"},
                    {"type_provider", "neteviaPinPad"},
                    {"ip", "ws://127.0.0.1"},
                    {"port", json::utf8(QString::number(pad.webSocketPort()))},
                    {"mark_deleted", "0"},
                    {"isgroup", "0"},
                    {"parentid", "0"}};
  run(LocalDB::instance().insertManyBatch(QStringLiteral("s_payment_devices"), {device}));
  // Ties payment type 2 to device 44902 from the row above, and slipid below names the same type
  // 2. The ids belong together and have to be changed together.
  run(LocalDB::instance().insertManyBatch(
      QStringLiteral("c_base_config"),
      {Json{{"id", "44903"},
            {"key_name", "payment.settings"},
            {"key_value", R"({"paymentSettings":[{"type_of_payment_id":"2","payment_device_id":"44902"}]})"},
            {"ap_id", "1"},
            {"wp_id", "1"},
            {"input_type", "text"},
            {"name", "payment.settings"},
            {"dtedit", "2026-01-01 10:00:00"},
            {"mark_deleted", "0"}}}));
  setPref("slipid", "2");
  // 10 of 40 is paid, so the 30 handed over below is exactly the rest.
  storeOrder("44701", 40, {{"447019", 10}});

  tillSends("7", Json::array({"customer_screen", "order_pay_card"}),
            Json{{"aOrderReferenceId", "44701"}, {"insertedAmountToPay", "30"}});
  // The order is read, then the payment waits its half second on the
  // terminal's clock, which moves on here until the terminal screen opens.
  ASSERT_TRUE(waitFor([&] {
    // Each poll moves the clock by 100 ms, so five polls after the order is read make up the half
    // second. A single jump at the start could come before the wait had begun and would then count
    // for nothing.
    clock->advance(100);
    return router->currentName() == QLatin1String("TerminalRoute");
  })) << router->currentName().toStdString();
  // `made` keeps the controller alive for the rest of the test; `screen` is a plain pointer into
  // it.
  std::unique_ptr<QObject> made = router->currentController();
  auto* screen = qobject_cast<TerminalScreenController*>(made.get());
  ASSERT_NE(screen, nullptr);
  // No page is loaded here, so the test starts the controller itself.
  screen->start();
  // The first request is read by index below, so the test has to stop if none arrives.
  ASSERT_TRUE(waitFor([&] { return !pad.received().empty(); }));
  EXPECT_EQ(pad.received()[0]["type"], 10);
  // The amount left the till as the text "30" and must reach the pad as a number.
  EXPECT_DOUBLE_EQ(pad.received()[0]["payload"]["tx"]["amount"].get<double>(), 30);
  // The pad's refusal is shown on the terminal screen.
  EXPECT_TRUE(waitFor([&] { return screen->page() == TerminalScreenController::FailedPage; }));
  EXPECT_TRUE((screen->text() + screen->errorMessage()).contains(QStringLiteral("Declined")))
      << screen->text().toStdString();
}

// The paired till's status check is answered on the channel; a change of the
// pairing, announced by anyone, makes the display follow the new till.
TEST_F(CustomerScreenTillPeerTest, TheDisplayAnswersItsTillAndFollowsAChangedPairing) {
  // The display announced itself before the till connected, so that "opened" is not in the list
  // and the count starts at zero.
  QList<Json> heard;
  QObject::connect(&till, &QWebSocket::textMessageReceived,
                   [&](const QString& text) { heard << json::parseOrNull(text); });
  // Counts the answers instead of noting the last one, because the test is about how many there
  // are. value() with a null default skips messages that lack the key.
  const auto opened = [&] {
    int n = 0;
    for (const Json& m : heard)
      if (m.value("status", Json()) == "customer_screen_work_status" &&
          m.value("data", Json()) == Json::array({"opened"}))
        ++n;
    return n;
  };
  // Of the three checks one is from till 8 and two are from till 7, so two answers are due.
  tillSends("8", Json::array({"check_status"}), Json::object(), "customer_screen_work_status");
  tillSends("7", Json::array({"check_status"}), Json::object(), "customer_screen_work_status");
  // A second check of the paired till after them: its answer comes after
  // any answer to the first two.
  tillSends("7", Json::array({"check_status"}), Json::object(), "customer_screen_work_status");
  ASSERT_TRUE(waitFor([&] { return opened() >= 2; }));
  EXPECT_EQ(opened(), 2) << "only the paired till is answered";

  // The back office now pairs this display with till 8.
  Json moved{
      {"id", "44901"},
      {"key_name", "interface.customer_screen"},
      {"key_value", R"({"connections":{"pos_wpid":"8","customer_screen_wpid":"1"},"show_in_drawer":"1"})"},
      {"ap_id", "1"},
      {"wp_id", "1"},
      {"input_type", "text"},
      {"name", "interface.customer_screen"},
      {"dtedit", json::utf8(clock->now().addSecs(60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))},
      {"mark_deleted", "0"}};
  // Only the account's row is replaced, stamped a minute ahead of the terminal's clock. The local
  // table still names till 7, so the display has to fetch the change before it can follow it.
  account->putRows(QStringLiteral("c_base_config"), Json::array({moved}));
  // The message names no new till; it just says that the settings changed, and the former till may
  // be the one to say so.
  tillSends("7", Json::array({"customer_screen_settings_updated"}), Json::object(), "customer_screen_update");
  // Awaited before till 8 speaks, so its order comes when it is already the paired till.
  ASSERT_TRUE(waitFor([] { return AppSettings::customerScreen().pairedPos() == QLatin1String("8"); }));
  // Till 8 signs in with its own workplace's token.
  run(LocalDB::instance().insertManyBatch(
      QStringLiteral("t_workplace"),
      {Json{{"id", "8"}, {"login", "till8"}, {"cookie_key", kOtherTillToken}, {"mark_deleted", "0"}}}));
  QWebSocket other;
  QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(LocalServers::pushServer().port())));
  request.setRawHeader("Authorization", QByteArray("Bearer ") + kOtherTillToken);
  other.open(request);
  // The count is 2 because the former till stays connected; its later message must be ignored for
  // its workplace, not for a closed channel.
  ASSERT_TRUE(waitFor([&] {
    return LocalServers::pushServer().clientCount() == 2 && other.state() == QAbstractSocket::ConnectedState;
  }));
  const Json tea = totals(Json::array({line("t1", "Tea", 1, 4)}), "4", "4", "4", "0");
  // Both tills send an order of one Tea, told apart by the total: 4 from the former till and 6
  // from the new one.
  tillSends("7", Json::array({"customer_screen"}), tea);
  // Written out in full because tillSends() uses the socket of the former till.
  other.sendTextMessage(json::dump(Json{{"accid", "1"},
                                        {"apid", "1"},
                                        {"wpid", "8"},
                                        {"employeeid", "1"},
                                        {"data", Json::array({"customer_screen"})},
                                        {"details", totals(Json::array({line("t2", "Tea", 1, 6)}), "6", "6", "6", "0")},
                                        {"status", "for_customer_screen"}}));
  ASSERT_TRUE(waitFor([&] { return display->totalCard() == QStringLiteral("$ 6.00"); }))
      << display->totalCard().toStdString();
  EXPECT_FALSE(shownCards.contains(QStringLiteral("$ 4.00")))
      << "the former till no longer drives the display";
}

// The till's hand-over of the receipt choice opens the guest's receipt step
// once, however often it comes; the display's closing is told to the till.
TEST_F(CustomerScreenTillPeerTest, TheReceiptChoiceOpensTheReceiptStepOnceAndClosingTellsTheTill) {
  // Collects what the till hears from here on, both the answer to the status check and the closing
  // message.
  QList<Json> heard;
  QObject::connect(&till, &QWebSocket::textMessageReceived,
                   [&](const QString& text) { heard << json::parseOrNull(text); });
  // Takes the item to look for, since the test counts "opened" first and "closed" at its end.
  const auto statusHeard = [&](const char* item) {
    int n = 0;
    for (const Json& m : heard)
      if (m.value("status", Json()) == "customer_screen_work_status" &&
          m.value("data", Json()) == Json::array({item}))
        ++n;
    return n;
  };
  // Without payments the order of 20 is still open when its receipt is chosen.
  storeOrder("44801", 20, {});
  const Json choice{
      {"aOrderReferenceId", "44801"}, {"label", "Check 1 of 1"}, {"isCash", false}, {"last", true}};
  tillSends("7", Json::array({"customer_screen", "order_select_receipt"}), choice);
  ASSERT_TRUE(waitFor([&] {
    return router->currentName() == QLatin1String(ReceiptOptionsRouteArgs::kRoute);
  })) << router->currentName().toStdString();
  tillSends("7", Json::array({"customer_screen", "order_select_receipt"}), choice);
  // A status check after it: once it is answered, the second hand-over has
  // been taken too.
  tillSends("7", Json::array({"check_status"}), Json::object(), "customer_screen_work_status");
  ASSERT_TRUE(waitFor([&] { return statusHeard("opened") == 1; }));
  // The current route's name would look the same with two copies of the step on top of each other,
  // so the whole stack is counted.
  EXPECT_EQ(router->stackNames().count(QString::fromLatin1(ReceiptOptionsRouteArgs::kRoute)), 1)
      << router->stackNames().join(u' ').toStdString();

  // Ended here, while server and till are still up, so the closing message can arrive. TearDown
  // resets both pointers again, which does nothing when they are empty.
  display.reset();
  router.reset();
  EXPECT_TRUE(waitFor([&] { return statusHeard("closed") == 1; }));
}

}  // namespace customer_screen_till_peer_test

namespace customer_screen_back_office_channel_test {

// The demo's way: the till and its customer display are two terminals of
// the same workplace, each connected to the back office's channel, with
// no venue server between them. The display pairs with its own workplace
// and follows what the till sends there, line by line.
class CustomerScreenBackOfficeChannelTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // Opened before the rows are written, because the websocket.url row takes its address from it.
    ASSERT_TRUE(server.openDemoChannel(0));
    // "connections" is empty, so the pairing with workplace 1 that SetUp checks near its end has
    // to be made by the display itself.
    const Json rows[] = {
        {{"id", "44902"},
         {"key_name", "interface.customer_screen"},
         {"key_value", R"({"connections":"","show_in_drawer":"1"})"},
         {"ap_id", "1"},
         {"wp_id", "1"},
         {"input_type", "text"},
         {"name", "interface.customer_screen"},
         {"dtedit", "2026-01-01 10:00:00"},
         {"mark_deleted", "0"}},
        {{"id", "44903"},
         {"key_name", "websocket.url"},
         {"key_value", json::utf8(server.socketEndpoint().url())},
         {"ap_id", "0"},
         {"wp_id", "0"},
         {"input_type", ""},
         {"name", "websocket.url"},
         {"dtedit", "2026-01-01 10:00:00"},
         {"mark_deleted", "0"}}};
    // As in the other fixture, back office and local table get the same rows.
    for (const Json& row : rows) {
      account->putRows(QStringLiteral("c_base_config"), Json::array({row}));
      run(LocalDB::instance().insertManyBatch(QStringLiteral("c_base_config"), {row}));
    }
    // Gives the terminal the role of a customer display before the page opens. With this role an
    // unpaired display connects to its own workplace instead of asking for a till.
    AppSettings::device().isCustomerDisplay = true;
    ServiceRegistry::instance().resetForTests();
    run(configureDependencies());
    run(AppSettings::customerScreen().init());
    // The terminal's own client has to be open before the page is, since the display announces
    // itself at its start.
    run(SocketClient::instance().init(QStringLiteral("1")));
    ASSERT_TRUE(QTest::qWaitFor([] { return SocketClient::instance().isOpen(); }, 5000));

    router = std::make_unique<AppRouter>([] { return layoutForWidth(1280); });
    registerScreens(*router, ServiceRegistry::instance());
    ASSERT_TRUE(run(router->push(routeTo(CustomerScreenPage{}))));
    std::unique_ptr<QObject> made = router->currentController();
    display.reset(qobject_cast<CustomerScreenController*>(made.release()));
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return display->view() == CustomerScreenController::View::Welcome; }, 5000));
    // Workplace 1 is this terminal's own; the stored row named no till.
    ASSERT_EQ(AppSettings::customerScreen().pairedPos(), QStringLiteral("1"));

    // This till sends no token. The account id in the address decides whose messages it shares, as
    // the test with accid 2 shows.
    till.open(QUrl(server.socketEndpoint().url() + QStringLiteral("/?accid=1")));
    // Two open clients are expected: the terminal's own and the till's.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return till.state() == QAbstractSocket::ConnectedState && server.socketEndpoint().openClients() == 2; },
        5000));
  }
  void TearDown() override {
    till.close();
    // The display closes while the terminal's client is still connected, so its last message has a
    // channel; the client is disconnected after it.
    display.reset();
    router.reset();
    run(SocketClient::instance().disconnect());
    // The device settings are shared by the process, so the display role must not stay on for
    // later tests.
    AppSettings::device() = DeviceUtils{};
    RegisteredTerminal::TearDown();
  }

  // What the till's order engine sends after a change of its lines.
  void tillSends(Json orders, const char* total) {
    // Carries the complete list of lines, not just the new one, and uses one total for card, cash
    // and subtotal.
    const Json details{{"orders", std::move(orders)}, {"includedTaxes", Json::object()},
                       {"includedFees", Json::object()}, {"discountSum", 0},
                       {"totalCardSum", total},         {"totalCashSum", total},
                       {"subtotal", total}};
    // Till and display belong to the same workplace, so the message carries the display's own id
    // "1", the till it has paired with.
    till.sendTextMessage(json::dump(Json{{"accid", "1"},
                                         {"apid", "1"},
                                         {"wpid", "1"},
                                         {"employeeid", "1"},
                                         {"data", Json::array({"customer_screen"})},
                                         {"details", details},
                                         {"status", "for_customer_screen"}}));
  }
  static Json line(const char* id, const char* name, double price) {
    // The quantity is fixed at 1, so the sum equals the price and the label starts with "1.0*".
    return Json{{"id", id}, {"name", name}, {"quantity", 1}, {"price", price}, {"sum", price}, {"parentid", "0"}};
  }
  QStringList items() const {
    QStringList out;
    for (const CustomerScreenAmountRow& row : display->itemRows()) out << row.label;
    return out;
  }

  std::unique_ptr<AppRouter> router;
  std::unique_ptr<CustomerScreenController> display;
  QWebSocket till;
};

TEST_F(CustomerScreenBackOfficeChannelTest, EachLineTheTillAddsReachesTheDisplaysList) {
  tillSends(Json::array({line("l1", "Burger", 12)}), "12");
  ASSERT_TRUE(QTest::qWaitFor([&] { return display->view() == CustomerScreenController::View::Order; }, 5000));
  EXPECT_EQ(items(), QStringList({"1.0* Burger"}));
  EXPECT_EQ(display->totalCard(), QStringLiteral("$ 12.00"));

  // The second message repeats Burger beside the new Lemonade. A display that added lines instead
  // of replacing its list would show Burger twice.
  tillSends(Json::array({line("l1", "Burger", 12), line("l2", "Lemonade", 3)}), "15");
  // The view is Order already, so the new card total is what tells that the second message has
  // arrived.
  ASSERT_TRUE(QTest::qWaitFor([&] { return display->totalCard() == QStringLiteral("$ 15.00"); }, 5000))
      << display->totalCard().toStdString();
  EXPECT_EQ(items(), QStringList({"1.0* Burger", "1.0* Lemonade"}));
}

// The channel hands a message on to the other terminals of the sender's
// account only, and keeps pings between each terminal and itself.
TEST_F(CustomerScreenBackOfficeChannelTest, TheChannelRelaysToTheSameAccountOnly) {
  QWebSocket stranger;
  stranger.open(QUrl(server.socketEndpoint().url() + QStringLiteral("/?accid=2")));
  // The stranger must be connected before the till speaks; otherwise its silence would prove
  // nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return stranger.state() == QAbstractSocket::ConnectedState; }, 5000));
  QStringList strangerHeard;
  QStringList tillHeard;
  QObject::connect(&stranger, &QWebSocket::textMessageReceived, [&](const QString& t) { strangerHeard << t; });
  QObject::connect(&till, &QWebSocket::textMessageReceived, [&](const QString& t) { tillHeard << t; });
  // The ping gives the stranger one message it is sure to get, so the comparison below covers both
  // rules: its own Pong arrives and nothing else does.
  stranger.sendTextMessage(QStringLiteral(R"({"accid":"2","wpid":"1","data":["Ping"]})"));
  tillSends(Json::array({line("l1", "Burger", 12)}), "12");
  ASSERT_TRUE(QTest::qWaitFor([&] { return display->view() == CustomerScreenController::View::Order; }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !strangerHeard.isEmpty(); }, 5000));
  // Nothing marks the end of waiting for a message that must not come, so a wrongly relayed one
  // gets another 100 ms to arrive.
  QTest::qWait(100);
  EXPECT_EQ(strangerHeard, QStringList({QStringLiteral(R"({"data":["Pong"]})")}));
  // Looks for the order's text instead of expecting an empty list, because the till may rightly
  // hear other messages of its account.
  for (const QString& text : tillHeard) EXPECT_FALSE(text.contains(QLatin1String("Burger"))) << "echoed to the sender";
  stranger.close();
}


// The Yorv register, like the other editions' order screens, sends the
// display back to its welcome page when the till leaves the order.
TEST_F(CustomerScreenBackOfficeChannelTest, LeavingTheYorvRegisterResetsTheDisplay) {
  QStringList heard;
  QObject::connect(&till, &QWebSocket::textMessageReceived, [&](const QString& t) { heard << t; });
  // Matches the compact JSON text, so the order of the two items and the lack of spaces between
  // them count.
  const auto resets = [&] {
    int n = 0;
    for (const QString& t : heard) n += t.contains(QLatin1String(R"(["customer_screen","reset"])")) ? 1 : 0;
    return n;
  };
  // Takes the services the register would be given, without opening the register, and calls the
  // reset on its own.
  ScreenPorts& ports = ShellScreenPorts::of(ServiceRegistry::instance(), *router);
  const DravonAlbumServices services = dravonAlbumServices(ports, nullptr, nullptr, nullptr);
  // Checked first, because the next step calls it.
  ASSERT_TRUE(services.resetCustomerScreen);
  run(services.resetCustomerScreen());
  // The terminal sends the reset and the till, as another client of the same account, hears it.
  // Exactly one is expected.
  ASSERT_TRUE(QTest::qWaitFor([&] { return resets() == 1; }, 5000)) << heard.join(u'\n').toStdString();
}

}  // namespace customer_screen_back_office_channel_test
