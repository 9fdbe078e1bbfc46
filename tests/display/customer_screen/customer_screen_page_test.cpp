/*
 * Runs the customer display's bloc and controller, and in two tests the QML page, over in-memory
 * fakes. open() fills the bloc's services with lambdas over the fixture's fields, so a test steers
 * the display through paired, point or a hold flag and reads the outcome from connected, sent,
 * payments, navigator or left. Till messages enter through bloc->onMessage(); settle() must then
 * run the event loop before views and rows are checked, because the services are coroutines. The
 * delay before a card payment follows the fake clock, while a paused read goes on when the held
 * timer fires.
 */
#include <QQuickItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "core/async/next_emission.h"
#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "data/sources/socket/mes_socket.h"
#include "display/customer_screen/customer_screen_bloc.h"
#include "display/customer_screen/customer_screen_controller.h"
#include "display/customer_screen/customer_screen_screens.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/receipt_options_routes.h"
#include "domain/order/order_math.h"
#include "domain/rights/access_pin_port.h"

namespace {

// Loaded by the two tests that create a ScreenWindow; the others look at the controller without a
// page.
const char* kCustomerScreenPage = "qrc:/qt/qml/Velmar/Display/CustomerScreen/CustomerScreenPage.qml";

// Answers the access dialog with `grant` and notes the names of the rights asked for, so a test
// can tell which right guards the way out.
class CustomerScreenPin : public AccessPinPort {
 public:
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions options) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    // Holds the option of the latest call, whereas `asked` grows from call to call.
    alwaysAsked = options.askPassowrd;
    co_return grant;
  }
  bool grant = false;
  bool alwaysAsked = false;
  QStringList asked;
};

// Notes route names instead of showing screens. The last opened name counts as the current route;
// popping leaves the list as it is, so a route stays active until another one is opened.
class CustomerScreenNavigator : public Navigator {
 public:
  QCoro::Task<bool> open(PageRouteInfo route) override {
    opened << route.name;
    co_return true;
  }
  // Goes through open(), so a replaced route shows up in `opened` like a pushed one.
  QCoro::Task<bool> replace(PageRouteInfo route) override { return open(std::move(route)); }
  QCoro::Task<bool> openStack(std::vector<PageRouteInfo>) override { co_return true; }
  void pop() override {}
  void popUntilRouteWithName(const QString&) override {}
  void popUntilRoot() override {}
  QCoro::Task<> popToTableService() override { co_return; }
  QString currentName() const override { return opened.isEmpty() ? QString() : opened.last(); }
  bool isActive(const QString& name) const override { return currentName() == name; }
  QCoro::Task<> closed(QString) override { co_return; }

  QStringList opened;
};

// Builds a message as the till would send it. A braced list of strings such as {"customer_screen",
// "reset"} becomes a JSON array, while a list of pairs such as {{"aOrderReferenceId", "o1"}}
// becomes an object; the calls below rely on both.
MesSocket tillMessage(const char* wpid, const char* status, Json data, Json details = Json::object()) {
  MesSocket m;
  m.wpid = QString::fromLatin1(wpid);
  m.status = QString::fromLatin1(status);
  m.data = std::move(data);
  m.details = std::move(details);
  return m;
}

// The amounts come partly as texts ("1.5", "22") and partly as numbers (3, 20, 20.5), so the
// reader has to take both. They do not depend on `orders`: a Tea at 2 still comes with a card
// total of 20.5.
Json tillTotals(Json orders) {
  return Json{{"orders", std::move(orders)},
              {"includedTaxes", {{"VAT", "1.5"}}},
              {"includedFees", Json::object()},
              {"discountSum", 3},
              {"totalCashSum", 20},
              {"totalCardSum", 20.5},
              {"subtotal", "22"}};
}

// The display over fakes of its pairing, socket channel and venue.
class CustomerScreenPageTest : public ::testing::Test {
 protected:
  // The tests compare visible texts such as "Remove Connection", so the language has to be fixed
  // before a display is opened.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // Makes a new bloc, puts it in `bloc` and returns its controller, which the test must keep for
  // as long as it wants a display. displayRole is copied into the services, so it has to be set
  // before the call; paired and point are read whenever the display asks. The lambdas capture the
  // fixture and must not be run after it is gone.
  std::unique_ptr<CustomerScreenController> open() {
    CustomerScreenBloc::Services s;
    s.pairedPos = [this] { return paired; };
    s.connect = [this](QString wpid) -> QCoro::Task<> {
      connected << wpid;
      // The id "-1" removes the connection: it is noted like the others, but the pairing becomes
      // empty, which brings the chooser back.
      paired = wpid == QLatin1String("-1") ? QString() : wpid;
      co_return;
    };
    s.send = [this](QStringList data, QString status) -> QCoro::Task<> {
      // Thrown before anything is noted, so a failed announcement leaves `sent` as it was.
      // Otherwise status and items are joined: "customer_screen_work_status" with {"opened"} gives
      // "customer_screen_work_status:opened".
      if (channelClosed) throw std::runtime_error("The socket channel is not open");
      sent << status + ":" + data.join(',');
      co_return;
    };
    s.workplaces = [this]() -> QCoro::Task<std::vector<CustomerScreenWorkplaceModel>> {
      if (holdWelcome) {
        // Cleared before the wait, so one read is held and a second one that comes meanwhile
        // passes straight through. This is how a test lets a later message overtake an earlier
        // one.
        holdWelcome = false;
        co_await nextEmission(&held, &QTimer::timeout);
      }
      co_return std::vector<CustomerScreenWorkplaceModel>{{"7", "Register 1"}, {"8", "Bar"}};
    };
    s.salesPoint = [this]() -> QCoro::Task<std::optional<SAutomatedPoint>> { co_return point; };
    s.backgroundImageUrl = []() -> QCoro::Task<QString> { co_return QString(); };
    // Knows order o1 alone, with the fixed figures 40 in total, 15 paid and 25 due; another id
    // gives no information. holdInfo pauses one read in the same way as holdWelcome.
    s.orderInfo = [this](QString id) -> QCoro::Task<std::optional<CustomerScreenMessages::OrderInfo>> {
      if (holdInfo) {
        holdInfo = false;
        co_await nextEmission(&held, &QTimer::timeout);
      }
      if (id != QLatin1String("o1")) co_return std::nullopt;
      CustomerScreenMessages::OrderInfo info;
      info.totals.lines.push_back(
          TOrder::fromJson(Json{{"id", "l1"}, {"name", "Dish"}, {"price", 40}, {"parentid", "0"}}));
      info.totals.totalCard = info.totals.totalCash = info.totals.subtotal = 40;
      info.alreadyPaid = 15;
      info.dueAmount = 25;
      co_return info;
    };
    // An id other than o1 gives an empty optional, which stands for an order the server lacks; the
    // tests send "missing" for it.
    s.loadOrder = [](QString id) -> QCoro::Task<std::optional<AOrder>> {
      if (id != QLatin1String("o1")) co_return std::nullopt;
      AOrder order;
      order.dOrder.id = id;
      co_return order;
    };
    // The amount has become a text by now: 25 in the message is noted as "o1:25".
    s.payByCard = [this](AOrder order, QString amount) { payments << order.dOrder.id + ":" + amount; };
    // Calls the controller's real opener with the fake navigator, so the routes counted in the
    // receipt test are those which that code opens.
    s.chooseReceipt = [this](AOrder order, CustomerScreenMessages::ReceiptChoice choice) {
      CustomerScreenController::openReceiptChoice(navigator, order, choice);
    };
    // Applies the real closing rule instead of a canned answer. For a total of 40, payments of 30
    // + 10 or of 50 close the order and 15 does not.
    s.isPaid = [](const AOrder& order) {
      return OrderMath::getClosed(order.dOrder, order.tOrderPriceTypes, 2);
    };
    // Unlike orderInfo above, this derives its figures from the order handed in: a total of 40
    // with one payment of 15 gives 15 paid and 25 due. A payment without a sum adds 0.
    s.infoOf = [](AOrder order) -> QCoro::Task<CustomerScreenMessages::OrderInfo> {
      CustomerScreenMessages::OrderInfo info;
      info.totals.lines.push_back(TOrder::fromJson(Json{{"id", "l1"}, {"name", "Dish"}, {"parentid", "0"}}));
      info.totals.totalCard = info.totals.totalCash = order.dOrder.totalsum;
      for (const TOrderPriceType& payment : order.tOrderPriceTypes)
        info.alreadyPaid += payment.sum.value_or(0);
      info.dueAmount = order.dOrder.totalsum - info.alreadyPaid;
      co_return info;
    };
    // The payment delay is measured on this clock, so it passes through clock.advance() and not
    // through the real time spent in settle().
    s.clock = &clock;
    s.displayRole = displayRole;
    // Differs from the till "7" used elsewhere, so a display that pairs with its own workplace is
    // recognised by "5" in `connected`.
    s.ownWpid = QStringLiteral("5");
    bloc = std::make_shared<CustomerScreenBloc>(s);
    CustomerScreenController::Services c;
    c.bloc = bloc;
    c.accessPin = &pin;
    c.leave = [this] { ++left; };
    // Two decimals and no currency sign, hence the plain "20.50" in the expectations.
    c.money = [](double amount) { return QString::number(amount, 'f', 2); };
    auto controller = std::make_unique<CustomerScreenController>(std::move(c));
    // Lets the start run to its end, so callers get a controller that already shows its first
    // view.
    settle();
    return controller;
  }
  // Runs the event loop for 30 ms of real time, in which pending coroutine steps and signals are
  // handled.
  static void settle() { QTest::qWait(30); }

  // The till this display is paired with; empty means none. Both the tests and the connect lambda
  // write it.
  QString paired = QStringLiteral("7");
  bool displayRole = false;
  std::optional<SAutomatedPoint> point = [] {
    SAutomatedPoint p;
    p.name = QStringLiteral("Cafe Nord");
    return p;
  }();
  QStringList connected;
  QStringList sent;
  bool holdWelcome = false;
  bool holdInfo = false;
  bool channelClosed = false;
  // Stays stopped until a test starts it, so a held read remains suspended for exactly as long as
  // the test wants.
  QTimer held;
  CustomerScreenPin pin;
  FakeClock clock;
  CustomerScreenNavigator navigator;
  QStringList payments;
  int left = 0;
  // The bloc of the latest open(). Where a test has two displays open, this one belongs to the
  // second.
  std::shared_ptr<CustomerScreenBloc> bloc;
};

TEST_F(CustomerScreenPageTest, TheStartShowsTheWelcomePageOrTheChooserByThePairing) {
  struct Case {
    const char* name;
    const char* paired;
    bool displayRole;
    CustomerScreenController::View view;
    QStringList connected;
  };
  const Case cases[] = {
      {"paired", "7", false, CustomerScreenController::View::Welcome, {}},
      {"unpaired till", "", false, CustomerScreenController::View::ChoosePos, {}},
      {"unpaired display pairs with its own workplace",
       "",
       true,
       CustomerScreenController::View::Welcome,
       {"5"}},
  };
  // The fixture is shared by the passes, so pairing, role and logs are set anew before open(): the
  // start itself is what is tested.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    channelClosed = false;
    paired = QString::fromLatin1(c.paired);
    displayRole = c.displayRole;
    connected.clear();
    sent.clear();
    auto shown = open();
    EXPECT_EQ(shown->view(), c.view);
    EXPECT_EQ(connected, c.connected);
    // value(0) gives an empty string for an empty list, so a missing announcement fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(sent.value(0), QStringLiteral("customer_screen_work_status:opened"));
  }
  // A channel that is not open yet leaves the display waiting for messages,
  // not on its spinner.
  paired = QStringLiteral("7");
  channelClosed = true;
  auto unannounced = open();
  EXPECT_EQ(unannounced->view(), CustomerScreenController::View::Welcome);
  channelClosed = false;
}

// Row 0 is the removal and the workplaces follow it, so two workplaces make three rows; save(1)
// connects the first workplace, "7", and save(0) sends "-1".
TEST_F(CustomerScreenPageTest, TheChooserOffersRemovalFirstAndSavesOnlyAChoice) {
  paired.clear();
  auto shown = open();
  ASSERT_EQ(shown->view(), CustomerScreenController::View::ChoosePos);
  ASSERT_EQ(shown->workplaceRows().size(), 3u);
  EXPECT_EQ(shown->workplaceRows()[0].text, QStringLiteral("Remove Connection"));
  EXPECT_EQ(shown->workplaceRows()[1].text, QStringLiteral("Register 1"));
  // -1 means that no row is chosen, and saving must then leave the pairing alone.
  shown->save(-1);
  settle();
  EXPECT_TRUE(connected.isEmpty());
  shown->save(1);
  settle();
  EXPECT_EQ(connected, QStringList{"7"});
  EXPECT_EQ(shown->view(), CustomerScreenController::View::Welcome);
  shown->save(0);
  settle();
  EXPECT_EQ(connected, (QStringList{"7", "-1"}));
  EXPECT_EQ(shown->view(), CustomerScreenController::View::ChoosePos);
}

TEST_F(CustomerScreenPageTest, TheWelcomeTitleNamesTheSalesPoint) {
  auto shown = open();
  EXPECT_EQ(shown->welcomeTitle(), QStringLiteral("Welcome to\nCafe Nord!"));
  // Without a sales point the title loses both the name and its line break.
  point.reset();
  auto unnamed = open();
  EXPECT_EQ(unnamed->welcomeTitle(), QStringLiteral("Welcome!"));
}

// The steps run on one display and build on each other. The foreign till's totals come while
// Welcome is still shown, so accepting them would be seen, and the reset proves something because
// the totals before it brought the Order view.
TEST_F(CustomerScreenPageTest, TheTillsMessagesDriveTheViews) {
  auto shown = open();
  // Cheese names l1 as its parent, which makes it a modifier of Burger; the parentid "0" belongs
  // to a line of its own.
  const Json order = Json::parse(R"([{"id":"l1","name":"Burger","quantity":2,"price":6,"parentid":"0"},
                                    {"id":"m1","name":"Cheese","price":1,"parentid":"l1"}])");
  struct Step {
    const char* name;
    MesSocket message;
    CustomerScreenController::View view;
    // Compared with the first message sent during the step; nullptr skips the comparison.
    const char* sentLast;
  };
  const Step steps[] = {
      {"a status check is answered", tillMessage("7", "customer_screen_work_status", {"check_status"}),
       CustomerScreenController::View::Welcome, "customer_screen_work_status:opened"},
      {"totals of another till",
       tillMessage("3", "for_customer_screen", {"customer_screen"}, tillTotals(order)),
       CustomerScreenController::View::Welcome, nullptr},
      {"totals", tillMessage("7", "for_customer_screen", {"customer_screen"}, tillTotals(order)),
       CustomerScreenController::View::Order, nullptr},
      {"a reset", tillMessage("7", "for_customer_screen", {"customer_screen", "reset"}),
       CustomerScreenController::View::Welcome, nullptr},
      {"totals again", tillMessage("7", "for_customer_screen", {"customer_screen"}, tillTotals(order)),
       CustomerScreenController::View::Order, nullptr},
      {"an empty order",
       tillMessage("7", "for_customer_screen", {"customer_screen"}, tillTotals(Json::array())),
       CustomerScreenController::View::Welcome, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    sent.clear();
    bloc->onMessage(step.message);
    settle();
    EXPECT_EQ(shown->view(), step.view);
    if (step.sentLast) EXPECT_EQ(sent.value(0), QString::fromLatin1(step.sentLast));
  }
  // The last step ended on Welcome, so the totals are sent once more before the rows are read.
  bloc->onMessage(tillMessage("7", "for_customer_screen", {"customer_screen"}, tillTotals(order)));
  settle();
  ASSERT_EQ(shown->itemRows().size(), 2u);
  EXPECT_EQ(shown->itemRows()[0].label, QStringLiteral("2.0* Burger"));
  EXPECT_TRUE(shown->itemRows()[1].modifier);
  QStringList prices;
  for (const CustomerScreenAmountRow& row : shown->priceRows()) prices << row.label + " " + row.amount;
  // The discount of 3 is shown with a minus sign, and the empty fees add no row.
  EXPECT_EQ(prices, (QStringList{"Subtotal 22.00", "Discount -3.00", "Taxes 1.50"}));
  EXPECT_EQ(shown->totalCard(), QStringLiteral("20.50"));
  EXPECT_EQ(shown->totalCash(), QStringLiteral("20.00"));
}

// The reset asks for the welcome data first and is held, and the order overtakes it. When the read
// goes on, its result is out of date and must not cover the order.
TEST_F(CustomerScreenPageTest, AWelcomeOfAnEarlierMessageNeverCoversALaterOrder) {
  auto shown = open();
  // Set after open(), because the start's own read of the workplaces could otherwise use up the
  // one hold.
  holdWelcome = true;
  bloc->onMessage(tillMessage("7", "for_customer_screen", {"customer_screen", "reset"}));
  bloc->onMessage(
      tillMessage("7", "for_customer_screen", {"customer_screen"},
                  tillTotals(Json::parse(R"([{"id":"l1","name":"Tea","price":2,"parentid":"0"}])"))));
  settle();
  EXPECT_EQ(shown->view(), CustomerScreenController::View::Order);
  // A single shot of 0 ms fires once, inside the settle() below, and releases the held read.
  held.setSingleShot(true);
  held.start(0);
  settle();
  EXPECT_EQ(shown->view(), CustomerScreenController::View::Order) << "the reset was read before the order";
}

// A totals message says nothing about payments. It replaces the totals, so the card total becomes
// 20.50, but must leave the 15 paid and the 25 due from the earlier information in place.
TEST_F(CustomerScreenPageTest, CheckoutInformationShowsWhatIsPaidAndTotalsKeepIt) {
  auto shown = open();
  const MesSocket info = tillMessage("7", "for_customer_screen", {"customer_screen", "update_order_info"},
                                     {{"aOrderReferenceId", "o1"}});
  bloc->onMessage(info);
  settle();
  ASSERT_EQ(shown->view(), CustomerScreenController::View::Order);
  EXPECT_EQ(shown->priceRows().back().label + " " + shown->priceRows().back().amount,
            QStringLiteral("Paid: 15.00"));
  bloc->onMessage(
      tillMessage("7", "for_customer_screen", {"customer_screen"},
                  tillTotals(Json::parse(R"([{"id":"l1","name":"Tea","price":2,"parentid":"0"}])"))));
  settle();
  EXPECT_DOUBLE_EQ(bloc->state().alreadyPaid, 15);
  EXPECT_DOUBLE_EQ(bloc->state().dueAmount, 25);
  EXPECT_EQ(shown->totalCard(), QStringLiteral("20.50"));
  // Information read after a later totals message was shown is dropped.
  holdInfo = true;
  // The information is asked for first and waits while the Soup order is shown. If the late result
  // were applied, the first row would be the Dish of orderInfo.
  bloc->onMessage(info);
  bloc->onMessage(
      tillMessage("7", "for_customer_screen", {"customer_screen"},
                  tillTotals(Json::parse(R"([{"id":"l9","name":"Soup","price":3,"parentid":"0"}])"))));
  settle();
  held.setSingleShot(true);
  held.start(0);
  settle();
  EXPECT_EQ(shown->itemRows().front().label, QStringLiteral("1.0* Soup"));
}

TEST_F(CustomerScreenPageTest, EveryHandedCardPaymentRunsHalfASecondAfterItsOrderIsRead) {
  auto shown = open();
  const CustomerScreenController::View before = shown->view();
  const QString title = shown->welcomeTitle();
  const auto pay = [](const char* order) {
    return tillMessage("7", "for_customer_screen", {"customer_screen", "order_pay_card"},
                       {{"aOrderReferenceId", order}, {"insertedAmountToPay", 25}});
  };
  bloc->onMessage(pay("o1"));
  // The delay starts once the order has been read, so the event loop has to run before the clock
  // is moved.
  settle();
  // 499 ms must not be enough, and the 1 ms that follows completes 500; together they pin the
  // delay.
  clock.advance(499);
  settle();
  EXPECT_TRUE(payments.isEmpty());
  clock.advance(1);
  settle();
  EXPECT_EQ(payments, QStringList{"o1:25"});
  // The same payment again is taken again; an order the server lacks is not paid.
  bloc->onMessage(pay("o1"));
  bloc->onMessage(pay("missing"));
  settle();
  clock.advance(500);
  settle();
  EXPECT_EQ(payments, (QStringList{"o1:25", "o1:25"}));
  // The welcome page keeps its sales point meanwhile.
  EXPECT_EQ(shown->view(), before);
  EXPECT_EQ(shown->welcomeTitle(), title);
}

TEST_F(CustomerScreenPageTest, AHandedReceiptChoiceOpensTheReceiptStepOnce) {
  auto shown = open();
  const auto choose = [](Json details) {
    return tillMessage("7", "for_customer_screen", {"customer_screen", "order_select_receipt"},
                       std::move(details));
  };
  // A null label still counts as complete. What makes noFlag unusable is the missing `last` key.
  const Json complete{{"aOrderReferenceId", "o1"}, {"label", nullptr}, {"isCash", true}, {"last", true}};
  Json noFlag = complete;
  noFlag.erase("last");
  bloc->onMessage(choose(noFlag));
  bloc->onMessage(
      choose(Json{{"aOrderReferenceId", "missing"}, {"label", "A"}, {"isCash", false}, {"last", false}}));
  settle();
  EXPECT_TRUE(navigator.opened.isEmpty());
  bloc->onMessage(choose(complete));
  settle();
  // The same choice again must add no second route, which the one-element list below checks.
  bloc->onMessage(choose(complete));
  settle();
  EXPECT_EQ(navigator.opened, QStringList{QString::fromLatin1(ReceiptOptionsRouteArgs::kRoute)});
}

TEST_F(CustomerScreenPageTest, TheEndOfTheGuestsReceiptStepShowsWelcomeForAPaidOrderElseItsTotals) {
  struct Case {
    const char* name;
    std::vector<double> payments;
    CustomerScreenController::View view;
    // The total of 40 less the payments, such as 40 - 15 = 25. It is compared where the order
    // stays on display.
    double due;
  };
  const Case cases[] = {
      {"paid in full", {30, 10}, CustomerScreenController::View::Welcome, 0},
      {"paid over", {50}, CustomerScreenController::View::Welcome, 0},
      {"partly paid", {15}, CustomerScreenController::View::Order, 25},
      {"nothing paid", {}, CustomerScreenController::View::Order, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto shown = open();
    // The till's order was on the display while the guest chose.
    bloc->onMessage(
        tillMessage("7", "for_customer_screen", {"customer_screen"},
                    tillTotals(Json::parse(R"([{"id":"l1","name":"Tea","price":2,"parentid":"0"}])"))));
    settle();
    ASSERT_EQ(shown->view(), CustomerScreenController::View::Order);
    // Has a total and payments but no lines. The Dish row expected at the end comes from infoOf,
    // so it shows that the Tea of the earlier totals was replaced.
    AOrder order;
    order.dOrder.id = QStringLiteral("o1");
    order.dOrder.totalsum = 40;
    for (double sum : c.payments) {
      TOrderPriceType payment;
      payment.sum = sum;
      order.tOrderPriceTypes.push_back(payment);
    }
    bloc->checkOrderClosed(order);
    settle();
    EXPECT_EQ(shown->view(), c.view);
    if (c.view == CustomerScreenController::View::Order) {
      EXPECT_DOUBLE_EQ(bloc->state().dueAmount, c.due);
      EXPECT_EQ(shown->itemRows().front().label, QStringLiteral("1.0* Dish"));
    }
  }
}

TEST_F(CustomerScreenPageTest, OnlyTheSettingsPinLeavesTheDisplay) {
  auto shown = open();
  // The refusal has to come first: `left` adds up over both passes, so it must be 0 after the
  // refusal and 1 after the grant.
  for (bool grant : {false, true}) {
    SCOPED_TRACE(grant);
    pin.grant = grant;
    shown->askToLeave();
    settle();
    EXPECT_EQ(left, grant ? 1 : 0);
  }
  EXPECT_EQ(pin.asked, (QStringList{"pos.interface.settings", "pos.interface.settings"}));
  EXPECT_TRUE(pin.alwaysAsked);
}

TEST_F(CustomerScreenPageTest, ClosingTellsTheTill) {
  auto shown = open();
  // Drops the "opened" message of the start, so that the closing one stands alone in the list.
  sent.clear();
  // The fixture still holds the bloc here, so it is the end of the controller that has to send the
  // message.
  shown.reset();
  settle();
  EXPECT_EQ(sent, QStringList{"customer_screen_work_status:closed"});
}

TEST_F(CustomerScreenPageTest, TheTotalsStackOnACompactScreen) {
  for (int width : {480, 1280}) {
    SCOPED_TRACE(width);
    auto shown = open();
    // Declared after `shown`, so the window is destroyed before the controller it was given.
    ScreenWindow window(kCustomerScreenPage, shown.get(), QSize(width, 800));
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.shows(QStringLiteral("customerScreenWelcome")));
    bloc->onMessage(
        tillMessage("7", "for_customer_screen", {"customer_screen"},
                    tillTotals(Json::parse(R"([{"id":"l1","name":"Tea","price":2,"parentid":"0"}])"))));
    settle();
    ASSERT_TRUE(window.shows(QStringLiteral("customerScreenOrder")));
    QQuickItem* card = window.item(QStringLiteral("customerScreenTotalCard"));
    QQuickItem* cash = window.item(QStringLiteral("customerScreenTotalCash"));
    ASSERT_TRUE(card && cash);
    // At 480 the card total must lie above the cash total; at 1280 it must not, as when both stand
    // side by side.
    EXPECT_EQ(card->y() < cash->y(), width < 600);
    EXPECT_EQ(window.text(QStringLiteral("customerScreenTotalCard")), QStringLiteral("Total Card: 20.50"));
  }
}

TEST_F(CustomerScreenPageTest, TheChangeOfTheTillShowsOverThePageAndCancelsWithoutAChoice) {
  auto shown = open();
  ScreenWindow window(kCustomerScreenPage, shown.get(), QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  WindowDialogHost host(window);
  QStringList selected;
  // The empty id says that no till is paired, so no row is chosen at first and Save has nothing to
  // hand over.
  ASSERT_TRUE(showCustomerScreenChangeConnectionDialog(&host, QString(), {{"7", "Register 1"}},
                                                       [&selected](QString wpid) { selected << wpid; }));
  settle();
  ASSERT_NE(window.raisedItem(QStringLiteral("customerScreenConnectionPanel")), nullptr);
  QQuickItem* save = window.raisedItem(QStringLiteral("customerScreenConnectionSave"));
  ASSERT_NE(save, nullptr);
  window.tapItem(save);
  settle();
  EXPECT_TRUE(selected.isEmpty());
  // Found again after Save was tapped, which shows that saving without a choice left the dialog
  // open.
  QQuickItem* cancel = window.raisedItem(QStringLiteral("customerScreenConnectionCancel"));
  ASSERT_NE(cancel, nullptr);
  window.tapItem(cancel);
  settle();
  EXPECT_EQ(window.raisedItem(QStringLiteral("customerScreenConnectionPanel")), nullptr);
  EXPECT_TRUE(selected.isEmpty());
  EXPECT_TRUE(window.loaded());
}

}  // namespace
