/*
 * Tests the Vantor order list in two layers. The first calls the pure rules for tabs, sorting,
 * footer buttons, totals, cards and panel lines with hand-made orders. The second drives the real
 * screen controller through injected services: the search goes to a simulated server, while
 * navigation, access checks, removals, voids and reprints are recorded in the fixture. A test
 * opens the page, lets its delayed search be answered, acts on the list and then reads the
 * records. The fixture's clock, request log and answered count must move together, or the waits
 * lose track of which search they wait for.
 */
#include <QTest>

#include "core/money/money_settings.h"
#include "display/checkout/checkout_recorders.h"
#include "display/edition_fixture.h"
#include "display/order_list/order_functions.h"
#include "display/order_list/order_list_dialogs.h"
#include "domain/order_list/order_list_fixture.h"
#include "display/order_list/order_list_pin.h"
#include "display/order_list/order_list_printing.h"
#include "display/order_list/order_list_screen_controller.h"
#include "display/order_list/vantor/vantor_order_list_controller.h"
#include "display/order_list/vantor/vantor_order_list_rules.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/navigation/work_routes.h"
#include "domain/order/remove_operations.h"

namespace {

using VantorSort = VantorOrderListRules::Sort;
using Button = VantorOrderListRules::FooterButton;

// An entry without an idout has no check number. The creation time is taken as raw text, so a test
// can pass one that cannot be read.
SOrderList vantorEntry(const char* id, std::optional<QString> idout, const char* created, double total,
                       DOrderType kind = DOrderType::tableService) {
  SOrderList e;
  e.aOrder.dOrder.id = QString::fromLatin1(id);
  e.aOrder.dOrder.idout = std::move(idout);
  e.aOrder.dOrder.creationdt = QString::fromLatin1(created);
  e.aOrder.dOrder.totalsum = total;
  e.aOrder.dOrder.order_type = kind;
  return e;
}

// Turns positions into ids, so that an expected order can be written, and a mismatch read, by id.
QStringList vantorIds(const std::vector<SOrderList>& entries, const std::vector<size_t>& positions) {
  QStringList ids;
  for (size_t position : positions) ids << entries[position].aOrder.dOrder.id;
  return ids;
}

// Positions 0 to n - 1 in list order, the starting point before anything was filtered: 3 gives 0,
// 1, 2.
std::vector<size_t> vantorAll(size_t n) {
  std::vector<size_t> all(n);
  for (size_t i = 0; i < n; ++i) all[i] = i;
  return all;
}

class VantorOrderListRulesTest : public ::testing::Test {
 protected:
  // The currency mark and the number of decimals are process-wide settings that the amount texts
  // depend on. TearDown resets them, so that later tests in the same process don't inherit the
  // euro.
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    MoneySettings::current().currencySymbol = QStringLiteral("\u20AC");
    MoneySettings::current().decimalDigits = 2;
  }
  void TearDown() override {
    MoneySettings::current().currencySymbol.reset();
    MoneySettings::current().decimalDigits.reset();
  }
};

TEST_F(VantorOrderListRulesTest, TabsRowsAndTheSheetsHeight) {
  using Labels = std::array<QString, 3>;
  EXPECT_EQ(VantorOrderListRules::tabLabels({3, 1, 5}), (Labels{"Open (3)", "PENDING TIPS (1)", "Closed (5)"}));
  // Counts that are not known leave the brackets empty; they are not shown as 0.
  EXPECT_EQ(VantorOrderListRules::tabLabels({}), (Labels{"Open ()", "PENDING TIPS ()", "Closed ()"}));

  using Rows = std::vector<std::pair<int, int>>;
  // Each pair holds the left and right card of a row, and -1 marks an empty right place: five
  // cards end in {4, -1}. With the flag set each card has a row to itself.
  EXPECT_EQ(VantorOrderListRules::cardRows(5, false), (Rows{{0, 1}, {2, 3}, {4, -1}}));
  EXPECT_EQ(VantorOrderListRules::cardRows(2, false), (Rows{{0, 1}}));
  EXPECT_EQ(VantorOrderListRules::cardRows(3, true), (Rows{{0, -1}, {1, -1}, {2, -1}}));
  EXPECT_TRUE(VantorOrderListRules::cardRows(0, false).empty());

  // The fractions follow 1.4 - height / 935: a height of 600 gives 1.4 - 0.6417 = 0.7583. The
  // result is capped at 1.0, as 300 would give 1.08. At 1309 it reaches zero, and from there on
  // 0.3 is used; 1308 still gives 0.0011.
  const std::pair<double, double> heights[] = {{935, 0.4},   {1080, 0.2449}, {600, 0.7583}, {1200, 0.1166},
                                               {400, 0.9722}, {300, 1.0},     {1308, 0.0011}, {1309, 0.3},
                                               {2000, 0.3}};
  for (const auto& [height, fraction] : heights) {
    EXPECT_NEAR(VantorOrderListRules::sheetHeightFraction(height), fraction, 0.0005) << height;
  }

  // The sheet's start date: from the first of this month a year back, up to today.
  OrderListState state;
  state.selectedStartDateTime = QDateTime(QDate(2026, 3, 17), QTime(0, 0));
  OrderListFiltersDialog::Services f;
  // The clock is injected, so the allowed days don't depend on the day the test runs.
  f.now = [] { return QDateTime(QDate(2026, 3, 17), QTime(9, 0)); };
  VantorOrderListFiltersDialog sheet(state, f, 800);
  EXPECT_EQ(sheet.firstPickableDay(), QDate(2025, 3, 1));
  // One day before the first allowed day and one day after today: both picks are ignored and the
  // start keeps the value it had in the list's state.
  sheet.pick(true, QDate(2025, 2, 28), QTime(10, 0));
  sheet.pick(true, QDate(2026, 3, 18), QTime(10, 0));
  EXPECT_EQ(sheet.filters().selectedStartDateTime, state.selectedStartDateTime);
  // The first allowed day itself is accepted, together with its time.
  sheet.pick(true, QDate(2025, 3, 1), QTime(10, 30));
  EXPECT_EQ(sheet.filters().selectedStartDateTime, QDateTime(QDate(2025, 3, 1), QTime(10, 30)));
}

TEST_F(VantorOrderListRulesTest, DoneSortsEachWayWithUnreadableKeysLastAndKeepsEveryKindWithoutAChoice) {
  const std::vector<SOrderList> entries = {
      vantorEntry("a", QStringLiteral("12"), "2026-03-02 10:00:00", 30, DOrderType::togo),
      vantorEntry("b", std::nullopt, "not a time", 5, DOrderType::tableService),
      vantorEntry("c", QStringLiteral("3"), "2026-03-02 12:00:00", 12.5, DOrderType::delivery),
      vantorEntry("d", QStringLiteral("x7"), "2026-03-02 08:00:00", 20, DOrderType::quickOrder),
      vantorEntry("e", QStringLiteral("40"), "", 5, DOrderType::togo),
  };
  const std::vector<size_t> all = vantorAll(entries.size());
  struct Case {
    VantorSort sort;
    QStringList types;
    QStringList ids;
  };
  // For the check number, 3, 12 and 40 compare as numbers, then b without one and d with "x7"
  // follow in list order. For the two time sorts b and e have no readable time and stay last in
  // both directions. Amounts rise from 5 to 30, and b and e, both 5, keep their list order.
  // Without a sort the list order stays.
  const Case cases[] = {
      {VantorSort::checkNumber, {}, {"c", "a", "e", "b", "d"}},
      {VantorSort::mostRecent, {}, {"c", "a", "d", "b", "e"}},
      {VantorSort::oldest, {}, {"d", "a", "c", "b", "e"}},
      {VantorSort::amountDue, {}, {"b", "e", "c", "d", "a"}},
      // A sort alone keeps every kind; "all_types" beside another kind too.
      {VantorSort::none, {}, {"a", "b", "c", "d", "e"}},
      {VantorSort::none, {"all_types", "to_go"}, {"a", "b", "c", "d", "e"}},
      {VantorSort::none, {"to_go", "delivery"}, {"a", "c", "e"}},
      {VantorSort::amountDue, {"to_go", "delivery"}, {"e", "c", "a"}},
      {VantorSort::none, {"kiosk"}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vantorIds(entries, VantorOrderListRules::applySortAndFilter(entries, all, c.sort, c.types)), c.ids)
        << static_cast<int>(c.sort) << c.types.join(u',').toStdString();
  }
  // "Done" again works on what the last one kept.
  const std::vector<size_t> kept =
      VantorOrderListRules::applySortAndFilter(entries, all, VantorSort::none, {QStringLiteral("to_go")});
  EXPECT_EQ(vantorIds(entries, VantorOrderListRules::applySortAndFilter(entries, kept, VantorSort::mostRecent, {})),
            (QStringList{"a", "e"}));
}

TEST_F(VantorOrderListRulesTest, FooterButtonsFollowClosedAndTheStatusAndNeedTheirValues) {
  AOrder order;
  order.dOrder.idout = QStringLiteral("12");
  order.dOrder.totalsum = 12.5;
  TOrderPriceType row;
  row.sum = 5;
  const std::vector<Button> five = {Button::reopen, Button::refund, Button::voidOrder, Button::reprint,
                                    Button::adjustTips};
  struct Case {
    const char* closed;
    OrderStatusType status;
    int payments;
    bool idout;
    std::vector<Button> buttons;
    std::optional<QString> pay;
  };
  // A closed order with status closed offers only the review, and only when it has an order
  // number. Adjusting tips needs at least one payment row. The pay text is missing for a closed
  // order, shows just the currency mark while tips are pending, and otherwise gives the order's
  // total: the last case has 5 paid and still reads 12.50.
  const Case cases[] = {
      {"0", OrderStatusType::open, 0, true, {Button::update}, QStringLiteral("Pay \u20AC 12.50")},
      {"1", OrderStatusType::closed, 1, true, {Button::review}, std::nullopt},
      {"1", OrderStatusType::closed, 1, false, {}, std::nullopt},
      {"1", OrderStatusType::pendingTips, 1, true, five, QStringLiteral("Pay (\u20AC)")},
      {"1", OrderStatusType::pendingTips, 0, true, {Button::reopen, Button::refund, Button::voidOrder, Button::reprint},
       QStringLiteral("Pay (\u20AC)")},
      {"-2", OrderStatusType::open, 1, true, five, QStringLiteral("Pay \u20AC 12.50")},
  };
  for (const Case& c : cases) {
    // Each case works on its own copy, so a removed number or an added payment doesn't reach the
    // next case.
    AOrder o = order;
    o.dOrder.closed = QString::fromLatin1(c.closed);
    if (!c.idout) o.dOrder.idout.reset();
    for (int i = 0; i < c.payments; ++i) o.tOrderPriceTypes.push_back(row);
    EXPECT_EQ(VantorOrderListRules::footerButtons(o, c.status), c.buttons) << c.closed << c.payments;
    EXPECT_EQ(VantorOrderListRules::payText(o, c.status), c.pay) << c.closed;
  }
}

TEST_F(VantorOrderListRulesTest, TheClosingTimeShowsOnlyWhenTheRecordHoldsATime) {
  const struct {
    const char* dtclose;
    const char* shown;
  } cases[] = {
      {"2026-01-15 09:30:00", "Closed 2026-01-15 09:30:00"},
      {"2026-01-15T09:30:00", "Closed 2026-01-15T09:30:00"},
      {"null", "Closed"},
      {"", "Closed"},
      {"now()", "Closed"},
      {"0000-00-00 00:00:00", "Closed"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VantorOrderListRules::closedText(QString::fromLatin1(c.dtclose)), QString::fromLatin1(c.shown))
        << c.dtclose;
  }
}

TEST_F(VantorOrderListRulesTest, AmountsCarryTheCurrencyMarkAndTheBalanceIsWhatIsLeftToPay) {
  AOrder order;
  order.dOrder.subtotal = 20;
  order.dOrder.servicesum = 2;
  order.dOrder.totalsum = 24.2;
  order.dOrder.discountsum = 0;
  TOrderPriceType paid;
  paid.sum = 10;
  order.tOrderPriceTypes = {paid};
  // The tax row adds the line's tax and that of its modifiers: 1.50 + 0.70 = 2.20. The balance is
  // the total less the payment rows: 24.20 - 10.00 = 14.20. The discount row appears with its
  // minus even when it is zero.
  TOrder line;
  line.t_order_tax = {TOrderTax{}};
  line.t_order_tax[0].tax_amount = 1.5;
  TOrder modifier;
  modifier.t_order_tax = {TOrderTax{}};
  modifier.t_order_tax[0].tax_amount = 0.7;
  line.modifiers = {modifier};
  using Rows = std::vector<std::pair<QString, QString>>;
  EXPECT_EQ(VantorOrderListRules::totals(order, {line}),
            (Rows{{"Subtotal:", "\u20AC 20.00"}, {"Tax:", "\u20AC 2.20"}, {"Fees and charges:", "\u20AC 2.00"},
                  {"Discount:", "- \u20AC 0.00"}, {"Total:", "\u20AC 24.20"}, {"Balance due:", "\u20AC 14.20"}}));

  // A tax the prices include is not added: it shows apart, named as included
  // with the label the checkout gives it, its percent with it; a row stored
  // without a name reads as a tax of its percent.
  TOrder vat;
  for (double amount : {1.3, 0.57}) {
    TOrderTax row;
    row.name = QStringLiteral("VAT");
    row.included = QStringLiteral("1");
    row.tax_percent = 10;
    row.tax_amount = amount;
    vat.t_order_tax.push_back(row);
  }
  // Copied from the VAT row to keep its mark as included; just the name, percent and amount
  // differ.
  TOrder unnamed;
  unnamed.t_order_tax = {vat.t_order_tax[0]};
  unnamed.t_order_tax[0].name.reset();
  unnamed.t_order_tax[0].tax_percent = 5;
  unnamed.t_order_tax[0].tax_amount = 0.4;
  // A stored row that carries no amount counts its share of the taxed price:
  // 10 % included in 11.00 is 1.00.
  TOrder unpriced;
  unpriced.salesum = 11;
  unpriced.t_order_tax = {vat.t_order_tax[0]};
  unpriced.t_order_tax[0].tax_amount = 0;
  // The three VAT amounts share a name and a percent, so they join in one row: 1.30 + 0.57 + 1.00
  // = 2.87. The unnamed 5 % tax gets a row of its own, and the added tax stays at 2.20.
  const Rows withVat = VantorOrderListRules::totals(order, {line, vat, unpriced, unnamed});
  // Rows 1 to 3 are read by index below, so the test must stop here if there are fewer.
  ASSERT_GE(withVat.size(), 4u);
  EXPECT_EQ(withVat[1], (std::pair<QString, QString>{"Tax:", "\u20AC 2.20"}));
  EXPECT_EQ(withVat[2], (std::pair<QString, QString>{"Included: VAT (10.0%)", "\u20AC 2.87"}));
  EXPECT_EQ(withVat[3], (std::pair<QString, QString>{"Included: Tax (5.0%)", "\u20AC 0.40"}));

  SOrderList entry = vantorEntry("7", QStringLiteral("12"), "", 12.5);
  entry.status = OrderStatusType::closed;
  entry.employee.fio = QStringLiteral("Anna");
  OrderListPayment cash;
  cash.paymentTypeName = QStringLiteral("cash");
  entry.payments = {cash};
  // The card's number is the idout 12, not the order id 7. An entry without a client name gets the
  // general label, and the payment's name is shown with a capital letter.
  const VantorOrderListRules::Card closed = VantorOrderListRules::card(entry);
  EXPECT_EQ(closed.number, QStringLiteral("#12"));
  EXPECT_EQ(closed.client, QStringLiteral("Any Client"));
  EXPECT_EQ(closed.total, QStringLiteral("\u20AC 12.50"));
  EXPECT_EQ(closed.status, QStringLiteral("Closed \u2022 Anna"));
  EXPECT_EQ(closed.payment, QStringLiteral("Cash"));
  // The cash payment is still in the entry, but an open order's card doesn't show it. Markup in a
  // client name stays as literal text.
  entry.status = OrderStatusType::open;
  entry.clientName = QStringLiteral("Jane <b>Doe</b>");
  EXPECT_EQ(VantorOrderListRules::card(entry).payment, QString());
  EXPECT_EQ(VantorOrderListRules::card(entry).client, QStringLiteral("Jane <b>Doe</b>"));
  EXPECT_EQ(VantorOrderListRules::card(entry).status, QStringLiteral("Open \u2022 Anna"));
}

TEST_F(VantorOrderListRulesTest, LinesGroupByTheirSendingTimeWithModifierAmountsAndTones) {
  // Each line gets quantity 2 and sum 9. The expected "2 x Tea" with 9.00 shows that the sum is
  // taken as it is and not multiplied by the quantity, whereas a modifier's amount is price times
  // quantity: 2 x 2.75 = 5.50.
  const auto line = [](const char* name, qint64 printed, const char* dt, bool disabled = false) {
    TOrder l;
    l.name = QString::fromLatin1(name);
    l.printed = printed;
    l.dt = QString::fromLatin1(dt);
    l.isDisabled = disabled;
    l.quantity = 2;
    l.sum = 9;
    return l;
  };
  TOrder latte = line("Latte", 1, "2024-05-01 14:05:33", true);
  TOrder oat;
  oat.name = QStringLiteral("Oat milk");
  oat.price = 0.5;
  oat.quantity = 1;
  TOrder shot;
  shot.name = QStringLiteral("Shot");
  shot.price = 2.75;
  shot.quantity = 2;
  latte.modifiers = {oat, shot};
  const std::vector<TOrder> lines = {latte, line("Tea", 0, ""), line("Cake", 1, "2024-05-01 14:20:00"),
                                     line("Soup", 0, "", true), line("Water", 1, "2024-05-01 14:05:33")};
  using L = VantorOrderListRules::PanelLine;
  using K = VantorOrderListRules::LineKind;
  using T = VantorOrderListRules::LineTone;
  // Water is last in the input but was sent at the same moment as Latte, so it joins that group.
  // The "Sent" row closes its group rather than opening it. Unsent lines follow after all groups.
  // A sent line keeps the sent tone even when it is disabled, as Latte shows; the disabled tone
  // appears on the unsent Soup.
  const std::vector<L> expected = {
      {K::line, T::sent, "2 x Latte", "\u20AC 9.00"},     {K::modifier, T::sent, "1x Oat milk", "\u20AC 0.50"},
      {K::modifier, T::sent, "2x Shot", "\u20AC 5.50"},    {K::line, T::sent, "2 x Water", "\u20AC 9.00"},
      {K::sent, T::sent, "Sent 14:05", ""},                {K::line, T::sent, "2 x Cake", "\u20AC 9.00"},
      {K::sent, T::sent, "Sent 14:20", ""},                {K::line, T::plain, "2 x Tea", "\u20AC 9.00"},
      {K::line, T::disabled, "2 x Soup", "\u20AC 9.00"},
  };
  EXPECT_EQ(VantorOrderListRules::panelLines(lines), expected);
}

// The Vantor layout of the order list page over the list machine, the
// simulated back office and a real local database.
class VantorOrderListTest : public OrderListRepositoryTest {
 protected:
  // Three open orders, one of them partly paid, and one closed order stand on the server at a
  // fixed noon. The request log is cleared after they are added, so the searches a test counts
  // start at zero. The list's route is put on the stack because the page looks up its own position
  // there.
  void SetUp() override {
    OrderListRepositoryTest::SetUp();
    edition = AppInterface::tovel;
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
    serverOrder("401", "0", "2026-03-02 09:00:00");
    serverOrder("404", "0", "2026-03-02 09:30:00");
    serverOrder("405", "0", "2026-03-02 09:40:00", "", {{"1", 5}});
    serverOrder("402", "1", "2026-03-02 09:10:00", "2026-03-02 10:00:00", {{"1", 20}});
    server.clearRequests();
    navigator.stack = QStringList{QStringLiteral("OrderListRoute")};
    for (ApplicationRightModel* right : kVantorRights) {
      right->view = true;
      right->edit = true;
    }
  }

  void TearDown() override {
    // The rights are shared static objects, so the flags must be cleared or they would reach the
    // next test.
    for (ApplicationRightModel* right : kVantorRights) right->clearFlags();
    OrderListRepositoryTest::TearDown();
  }

  // SetUp grants and TearDown clears exactly these rights. A right that a test changes has to be
  // in this list to be put back.
  static constexpr ApplicationRightModel* kVantorRights[] = {
      &ApplicationRights::posOrderReopen, &ApplicationRights::posOrderRefundPayment,
      &ApplicationRights::posOrderVoidPayment, &ApplicationRights::posOrderAdjustTips,
      &ApplicationRights::posOrdersAllowEditOtherEmployeesOrders};

  // The lambdas hold the fixture's pointer and read its members at the time of the call. A test
  // can therefore create the dialog host, or change the foreground flag, after the page was
  // opened.
  OrderListScreenServices screenServices() {
    OrderListScreenServices s;
    s.makeBloc = [this] {
      OrderListBloc::Services b;
      OrderListRepository::Services r = services();
      // Stands in for the removal and notes it as "order id|reason", so a test can tell a removed
      // order from a voided payment.
      r.removeDOrder = [this](DOrder& header, std::vector<TOrder>&, QString reason,
                              RemoveDOrderOptions) -> QCoro::Task<> {
        removed << header.id + u'|' + reason;
        co_return;
      };
      r.printKitchen = [](QString) -> QCoro::Task<> { co_return; };
      b.repository = std::make_shared<OrderListRepository>(r);
      b.edition = [this]() -> const Edition& { return editionFor(edition); };
      b.tipsInUse = [] { return true; };
      b.currentEmployee = [] { return std::optional<SEmployee>(); };
      return std::make_shared<OrderListBloc>(b);
    };
    s.edition = [this]() -> const Edition& { return editionFor(edition); };
    s.clock = clock;
    s.navigator = &navigator;
    s.accessPin = pin;
    s.dialogHost = [this] { return host.get(); };
    s.signedInEmployeeId = [] { return QStringLiteral("1"); };
    // Payment rows whose pricetypeid is "2" count as card payments; the refund test relies on
    // this.
    s.cardTypeId = [] { return QStringLiteral("2"); };
    s.tipsInUse = [] { return true; };
    s.reprint = [this](QString id) -> QCoro::Task<> {
      reprinted << id;
      co_return;
    };
    s.voidPayment = [this](AOrder order, TOrderPriceType payment, QString note) -> QCoro::Task<> {
      voided << order.dOrder.id + u'|' + payment.id.value_or(QString()) + u'|' + note;
      co_return;
    };
    s.snack = [this](QString text) { snacks << text; };
    s.timePattern = [] { return QStringLiteral("HH:mm"); };
    s.locale = [] { return QStringLiteral("en"); };
    s.stackDepth = [this] { return static_cast<int>(navigator.stack.size()); };
    // Gives -1 when the list's route is not on the stack.
    s.listPosition = [this] { return static_cast<int>(navigator.stack.lastIndexOf(QStringLiteral("OrderListRoute"))); };
    // The same holder goes into each controller a test opens, which is how a second page can take
    // over the list machine of the first.
    s.kept = kept;
    s.vantor = [this] {
      VantorOrderListServices v;
      v.dialogHost = [this] { return host.get(); };
      v.clock = clock;
      v.switchUser = [this] { ++switchedUser; };
      v.foreground = [this] { return foreground; };
      // Keeps the listener and its callback instead of connecting to the application, so a test
      // brings the application forward by calling comeForward itself.
      v.onForeground = [this](QObject* context, std::function<void()> cameForward) {
        forwardWatcher = context;
        comeForward = std::move(cameForward);
        return QMetaObject::Connection();
      };
      return v;
    };
    return s;
  }

  // The caller owns the controller. Resetting it plays the page being taken down; opening another
  // plays it being shown again.
  std::unique_ptr<OrderListScreenController> open(OrderListRouteArgs args = {}) {
    auto controller = std::make_unique<OrderListScreenController>(screenServices(), std::move(args));
    controller->start();
    return controller;
  }

  // Lets the debounce pass and waits for the next search to be answered.
  void settle(VantorOrderListController& list) {
    clock->advance(100);
    clock->advance(100);
    // The completed status alone is not enough, as it may still stand from the load before; the
    // number of searches must also have grown past those already waited for. A failed assertion
    // here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return searches() > answered && list.bloc().state().status == OrderListBlocStatus::completed; },
        10'000));
    answered = searches();
  }

  // Counts from the last clearing of the server's log. A test that clears the log must set
  // answered back to 0 too, or settle waits for a count that one new search may not reach.
  int searches() const { return static_cast<int>(server.requestsTo(kOrderListSearch).size()); }

  // The order condition of the search `index`, in the order sent.
  std::string condition(int index) const {
    // Given as text, so two searches can be compared as a whole without naming the fields that
    // tell one tab from another.
    return server.requestsTo(kOrderListSearch).at(index).json()["condition"].dump();
  }

  QStringList shownIds(const VantorOrderListController& list) const {
    QStringList ids;
    for (const SOrderList* entry : list.shownEntries()) ids << entry->aOrder.dOrder.id;
    return ids;
  }

  RecordingCheckoutNavigator navigator;
  // Notes each right it is asked for; setting its grant to false refuses the checks that follow.
  std::shared_ptr<OrderListRecordingPin> pin = std::make_shared<OrderListRecordingPin>();
  // Fixture members outlive a test's local page, so a test that fills this must reset it before
  // its end, or the window would still show a controller that is gone.
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  std::shared_ptr<OrderListKeptMachine> kept = std::make_shared<OrderListKeptMachine>();
  // What the page did through its services, in order. A void is noted as "order id|payment
  // id|note".
  QStringList removed, voided, reprinted, snacks;
  int switchedUser = 0;
  bool foreground = true;
  // What the list asked to hear when the application comes forward.
  QObject* forwardWatcher = nullptr;
  std::function<void()> comeForward;
  int answered = 0;
};

TEST_F(VantorOrderListTest, ComingBackToTheForegroundLoadsTheShownTabAgain) {
  OrderListRouteArgs args;
  args.typeFiter = OrderListType::closed;
  auto page = open(args);
  ASSERT_TRUE(page->vantor());
  VantorOrderListController& list = *page->vantor();
  settle(list);
  EXPECT_EQ(searches(), 1);
  EXPECT_EQ(forwardWatcher, &list);
  // Calling an empty std::function throws, so the test stops here if the list never registered a
  // callback.
  ASSERT_TRUE(comeForward);
  comeForward();
  settle(list);
  EXPECT_EQ(searches(), 2);
  // The same condition sent twice shows that the reload asks for the shown tab and not for a
  // default one.
  EXPECT_EQ(condition(1), condition(0));
}

TEST_F(VantorOrderListTest, EachShowingLoadsItsTabATabTapLoadsAndASwipeOnlyMovesTheHighlight) {
  OrderListRouteArgs args;
  args.typeFiter = OrderListType::closed;
  auto page = open(args);
  ASSERT_TRUE(page->vantor());
  VantorOrderListController& list = *page->vantor();
  EXPECT_EQ(list.selectedTab(), 2);
  settle(list);
  EXPECT_EQ(searches(), 1);
  EXPECT_EQ(list.bloc().state().activeOrderListType, OrderListType::closed);
  EXPECT_EQ(shownIds(list), QStringList{QStringLiteral("402")});

  // The clock then moves past the delay that settle uses, giving a wrongly started load the time
  // to show up in the count below.
  list.swipedTo(0);
  clock->advance(200);
  EXPECT_EQ(list.selectedTab(), 0);

  list.tapTab(0);  // the highlighted tab
  list.tapTab(1);
  settle(list);
  // The one search after the swipe is the tap's, which reads the closed orders again: the
  // swipe loaded no open ones.
  EXPECT_EQ(searches(), 2);
  EXPECT_EQ(condition(1), condition(0));
  // This edition's pending-tips tab reads the closed orders and keeps those with tips pending.
  EXPECT_EQ(list.selectedTab(), 1);

  // Covered by another page and shown again: the same tab loads again.
  navigator.stack << QStringLiteral("OrderCheckoutRoute");
  page.reset();
  navigator.stack.removeLast();
  auto back = open(args);
  ASSERT_TRUE(back->resumed());
  EXPECT_EQ(back->vantor()->selectedTab(), 1);
  settle(*back->vantor());
  EXPECT_EQ(searches(), 3);

  // Shown behind another application: nothing loads.
  foreground = false;
  navigator.stack << QStringLiteral("OrderCheckoutRoute");
  back.reset();
  navigator.stack.removeLast();
  auto hidden = open(args);
  clock->advance(200);
  // The next search is the open tab's, tapped afterwards.
  foreground = true;
  hidden->vantor()->tapTab(0);
  settle(*hidden->vantor());
  EXPECT_EQ(searches(), 4);
  EXPECT_NE(condition(3), condition(2));
}

TEST_F(VantorOrderListTest, TheFirstEntryShowsUntilACardIsTappedAndDoneSaysWhenNothingIsLeft) {
  auto page = open();
  VantorOrderListController& list = *page->vantor();
  settle(list);
  ASSERT_EQ(list.shownEntries().size(), 3u);
  const QString first = list.shownEntries()[0]->aOrder.dOrder.id;
  EXPECT_EQ(list.shownEntry()->aOrder.dOrder.id, first);
  auto* rows = list.cardRows();
  // Three cards make two rows on a wide layout: {0, 1} and {2, -1}.
  ASSERT_EQ(rows->rowCount(), 2);
  // Reads a flag through the model's role names, the same names a QML delegate binds to.
  const auto row = [&](int r, const char* role) {
    return rows->data(rows->index(r, 0), rows->roleNames().key(role)).toBool();
  };
  EXPECT_TRUE(row(0, "leftSelected"));
  EXPECT_FALSE(row(0, "rightSelected"));
  EXPECT_FALSE(row(1, "leftSelected"));

  // The second card of the first pair: its order, with one payment row.
  const SOrderList* second = list.shownEntries()[1];
  list.tapCard(1);
  EXPECT_EQ(list.shownEntry(), second);
  EXPECT_TRUE(list.showOrderOverlay());
  EXPECT_FALSE(row(0, "leftSelected"));
  EXPECT_TRUE(row(0, "rightSelected"));
  EXPECT_EQ(list.singlePayment(), second->payments.size() == 1);
  EXPECT_EQ(list.panelNumber(), QLatin1Char('#') + second->aOrder.dOrder.idout.value_or(QString()));

  // A sort alone keeps all three; a kind no entry has leaves none.
  list.tapSort(3);
  list.done();
  EXPECT_EQ(list.shownEntries().size(), 3u);
  EXPECT_TRUE(snacks.isEmpty());
  list.tapSort(3);  // chosen again: cleared
  EXPECT_EQ(list.chosenSort(), VantorSort::none);
  // None of the open orders is a kiosk order, so the result is empty, the panel loses its order
  // and the message appears once. The sort alone, before this, gave no message.
  list.tapType(6);  // kiosk
  list.done();
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(list.hasOrder());
  EXPECT_EQ(snacks, QStringList{QStringLiteral("there is no data match your filter")});

  // A new list replaces the filtered one.
  list.tapTab(2);
  settle(list);
  EXPECT_EQ(shownIds(list), QStringList{QStringLiteral("402")});

  // New Order: a quick order in the list's place, or back to the order under it;
  // the menu button: the Vantor menu in its place.
  list.newOrder();
  list.openMenu();
  // Navigation may finish later than the call that starts it, so the test waits for both entries
  // before it reads the arguments.
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.size() == 2; }, 2'000));
  EXPECT_EQ(navigator.calls, (QStringList{"replace OrderRoute", "replace VantorMenuEmployeeRoute"}));
  EXPECT_FALSE(navigator.lastArgs<VantorMenuEmployeeRouteArgs>().fromLogin);
  // The menu offers its KIOSK button and names the employee's position, as from the other screens.
  EXPECT_EQ(navigator.lastArgs<VantorMenuEmployeeRouteArgs>().server.value("flag", true), false);
  EXPECT_EQ(navigator.lastArgs<VantorMenuEmployeeRouteArgs>().header.value("flag", false), true);
  // With an order page on the stack, New Order goes back to it instead of putting a new one in the
  // list's place.
  navigator.stack = QStringList{QStringLiteral("OrderRoute")};
  list.newOrder();
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("pop"));
  list.switchUser();
  EXPECT_EQ(switchedUser, 1);
}

TEST_F(VantorOrderListTest, FooterActionsAskTheirRightsAndVoidTakesThePathOfItsPaymentRows) {
  auto page = open();
  VantorOrderListController& list = *page->vantor();
  settle(list);
  // Builds a paid order with the given number of card payments of 10 each, named p1, p2 and so on.
  // The rows in the order and the entry's own payments are filled together, so both lists give the
  // same count.
  const auto entryWith = [&](int rows) {
    SOrderList e = *list.shownEntries()[0];
    e.status = OrderStatusType::pendingTips;
    e.aOrder.dOrder.closed = QStringLiteral("1");
    e.aOrder.tOrderPriceTypes.clear();
    e.payments.clear();
    for (int i = 0; i < rows; ++i) {
      TOrderPriceType row;
      row.id = QStringLiteral("p%1").arg(i + 1);
      row.pricetypeid = QStringLiteral("2");
      row.sum = 10;
      e.aOrder.tOrderPriceTypes.push_back(row);
      e.payments.push_back(OrderListPayment{});
    }
    return e;
  };

  // No payment row: nothing to void, the order is removed with the reason.
  window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", page.get(),
                                          QSize(1280, 800));
  host = std::make_unique<WindowDialogHost>(*window);
  // The run ends once the dialog is up, not when the order is removed. The removal follows from
  // apply and may come later, hence the wait on the record.
  QCoro::waitFor(list.run(Button::voidOrder, entryWith(0)));
  auto* dialog = qobject_cast<OrderListVoidDialog*>(host->raised.back().get());
  ASSERT_TRUE(dialog);
  dialog->setNote(QStringLiteral("wrong order"));
  dialog->apply();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !removed.isEmpty(); }, 5'000));
  EXPECT_TRUE(voided.isEmpty());

  // One row: that row is voided.
  QCoro::waitFor(list.run(Button::voidOrder, entryWith(1)));
  auto* second = qobject_cast<OrderListVoidDialog*>(host->raised.back().get());
  // Dialogs stay in the host's raised list, so the last one must differ from the first; otherwise
  // the test would be writing into the dialog already used.
  ASSERT_TRUE(second && second != dialog);
  second->setNote(QStringLiteral("card twice"));
  second->apply();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !voided.isEmpty(); }, 5'000));
  // The section from index 1 on drops the order id: "id|p1|card twice" becomes "p1|card twice".
  EXPECT_EQ(voided.front().section(u'|', 1), QStringLiteral("p1|card twice"));

  // Two rows: the checkout.
  QCoro::waitFor(list.run(Button::voidOrder, entryWith(2)));
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("push OrderCheckoutRoute")});

  // A single card payment is refunded on the refund page, several on the checkout.
  QCoro::waitFor(list.run(Button::refund, entryWith(1)));
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("push OrderRefundRoute"));
  // The row's type "2" equals the card type the services report, which makes this a card refund,
  // and the page is given the row's sum.
  EXPECT_TRUE(navigator.lastArgs<OrderRefundRouteArgs>().isCard);
  EXPECT_DOUBLE_EQ(navigator.lastArgs<OrderRefundRouteArgs>().sum, 10.0);
  QCoro::waitFor(list.run(Button::refund, entryWith(2)));
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("push OrderCheckoutRoute"));
  // The access check is still asked, as the third refund entry in the list below shows. The
  // missing edit right then stops the action with a message, so the number of navigation calls
  // stays at 3.
  ApplicationRights::posOrderRefundPayment.edit = false;
  QCoro::waitFor(list.run(Button::refund, entryWith(1)));
  EXPECT_EQ(snacks.last(), QStringLiteral("Access is restricted. Please, call administrator"));
  EXPECT_EQ(navigator.calls.size(), 3);

  QCoro::waitFor(list.run(Button::reprint, entryWith(1)));
  EXPECT_EQ(reprinted.size(), 1);
  QCoro::waitFor(list.runPay(entryWith(0)));
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("push OrderCheckoutRoute"));
  // Reprinting adds no entry, since it asks for no right. Paying asks for two rights joined in one
  // check.
  EXPECT_EQ(pin->asked, (QStringList{"pos.order.void_payment", "pos.order.void_payment", "pos.order.void_payment",
                                     "pos.order.refund_payment", "pos.order.refund_payment",
                                     "pos.order.refund_payment",
                                     "pos.interface.quick_order+pos.interface.table_service"}));

  // A refused check does nothing.
  pin->grant = false;
  const int calls = navigator.calls.size();
  // Three buttons and the payment each ask once, so the count goes from 7 to 11, while nothing is
  // opened.
  for (Button button : {Button::voidOrder, Button::refund, Button::reopen}) QCoro::waitFor(list.run(button, entryWith(2)));
  QCoro::waitFor(list.runPay(entryWith(0)));
  EXPECT_EQ(navigator.calls.size(), calls);
  EXPECT_EQ(pin->asked.size(), 11);
  window.reset();
  host.reset();
}

TEST_F(VantorOrderListTest, TheScreenShowsPairsOnAWideWindowAndOneColumnWithTheSearchOnlyWhenEmptyOnASmallOne) {
  auto page = open();
  // The page exists before the window and must also outlast it, because the window shows this
  // controller.
  window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", page.get(),
                                          QSize(1280, 800));
  host = std::make_unique<WindowDialogHost>(*window);
  ASSERT_TRUE(window->loaded());
  VantorOrderListController& list = *page->vantor();
  settle(list);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->shows(QStringLiteral("vantorCard1")); }, 10'000));
  // No counts were given to the tabs here, so the brackets are empty.
  EXPECT_EQ(window->text(QStringLiteral("vantorTabLabel0")), QStringLiteral("Open ()"));
  EXPECT_FALSE(list.narrow());
  QQuickItem* firstCard = window->item(QStringLiteral("vantorCard0"));
  QQuickItem* secondCard = window->item(QStringLiteral("vantorCard1"));
  ASSERT_TRUE(firstCard && secondCard);
  // The same height with a smaller x means the two cards stand side by side in one row.
  EXPECT_LT(firstCard->mapToScene(QPointF()).x(), secondCard->mapToScene(QPointF()).x());
  EXPECT_DOUBLE_EQ(firstCard->mapToScene(QPointF()).y(), secondCard->mapToScene(QPointF()).y());
  EXPECT_TRUE(window->shows(QStringLiteral("vantorPanelFooter")));
  EXPECT_TRUE(window->shows(QStringLiteral("vantorSearch")));
  EXPECT_TRUE(window->shows(QStringLiteral("vantorFooterButton0")));
  window->tap(secondCard);
  EXPECT_EQ(list.shownEntry(), list.shownEntries()[1]);

  // The filters sheet: its own pickers, one change on Apply.
  window->tap(window->item(QStringLiteral("vantorSearch")));
  ASSERT_EQ(host->raised.size(), 1u);
  auto* sheet = qobject_cast<VantorOrderListFiltersDialog*>(host->raised.back().get());
  ASSERT_TRUE(sheet);
  // The sheet's height comes from the window's 800: 1.4 - 800 / 935 = 0.5444.
  EXPECT_NEAR(sheet->heightFraction(), 0.5444, 0.001);
  // The log and the answered count are set back together, so settle waits for the first new
  // search. Two choices are made, but exactly one search goes out, on Apply.
  server.clearRequests();
  answered = 0;
  sheet->chooseTable(1);
  sheet->chooseSort(1);
  sheet->apply();
  settle(list);
  EXPECT_EQ(searches(), 1);
  EXPECT_EQ(list.bloc().state().selectedTable->name, QStringLiteral("A1"));
  EXPECT_EQ(list.bloc().state().selectedSort, SortType::ascending);

  // A phone: one card to a row, the panel over the list, search only while empty.
  ScreenWindow phone("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", page.get(), QSize(400, 780));
  ASSERT_TRUE(phone.loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return phone.shows(QStringLiteral("vantorMobileHeader")); }, 10'000));
  EXPECT_TRUE(list.narrow());
  EXPECT_TRUE(list.small());
  EXPECT_FALSE(phone.shows(QStringLiteral("vantorSearch")));
  EXPECT_TRUE(phone.shows(QStringLiteral("vantorMobileHeader")));
  EXPECT_EQ(list.cardRows()->rowCount(), static_cast<int>(list.shownEntries().size()));
  // The kiosk kind matches none of the orders, which empties the list and brings up the search on
  // the small layout.
  list.tapType(6);
  list.done();
  ASSERT_TRUE(QTest::qWaitFor([&] { return phone.shows(QStringLiteral("vantorNoItems")); }, 10'000));
  EXPECT_TRUE(phone.shows(QStringLiteral("vantorSearch")));
  // The windows go before the controller they show.
  window.reset();
  host.reset();
}

}  // namespace
