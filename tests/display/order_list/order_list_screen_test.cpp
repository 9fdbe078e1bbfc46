/*
 * Tests the order list in three layers: the card buttons over plain recorders, the screen
 * controller over the list bloc with a simulated server and a local store, and the rule that finds
 * the list beneath a checkout. In the controller tests an input becomes a bloc event, the debounce
 * passes on the simulated clock, a search goes to the server and the cards or rows follow.
 * settle() takes a test along that path and searches() counts the requests it made. The edition
 * decides the layout and has to be set before the controller is opened. Rights are static objects,
 * so the fixtures clear them after each test.
 */
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "core/money/decimal_extension.h"
#include "display/edition_fixture.h"
#include "display/order_list/order_list_printing.h"

#include "display/checkout/checkout_recorders.h"
#include "display/order_list/dravon/dravon_order_list.h"
#include "display/order_list/dravon/dravon_routes.h"
#include "display/order_list/order_functions.h"
#include "display/order_list/order_list_actions.h"
#include "display/order_list/order_list_dialogs.h"
#include "display/order_list/order_list_filters_dialog.h"
#include "domain/order_list/order_list_fixture.h"
#include "domain/order_list/order_list_reasons.h"
#include "display/order_list/order_list_screen_controller.h"
#include "display/order_list/order_list_screens.h"
#include "core/utils/old_utils.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "display/order_list/dravon/dravon_filters_dialog.h"
#include "domain/order/remove_operations.h"
#include "display/order_list/order_list_pin.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"

namespace {

// The order actions' own views, recorded.
class OrderListScreenFunctionsView : public OrderFunctionsView {
 public:
  // Notes that the question was asked, then hands back whatever reason holds at that moment. An
  // empty value stands for a dialog left without a choice.
  QCoro::Task<std::optional<QString>> pickVoidReason() override {
    asked << QStringLiteral("reason");
    std::optional<QString> picked = reason;
    co_return picked;
  }
  // Gives no amount, as if the entry had been cancelled.
  QCoro::Task<std::optional<double>> enterRefundAmount() override { co_return std::nullopt; }
  QCoro::Task<> alert(QString title, QString, QString) override {
    alerts << title;
    co_return;
  }
  // Declines unless a test sets answer. The text is kept next to the reason requests in one list,
  // so their order can be compared.
  QCoro::Task<bool> confirm(QString, QString text, QString, QString) override {
    asked << text;
    co_return answer;
  }
  QCoro::Task<> startTerminal(TerminalPaymentInfo) override { co_return; }
  QCoro::Task<> openTips(TipsRoute route) override {
    tips << route.paymentId;
    co_return;
  }
  QCoro::Task<> openOrder(OrderRoute route) override {
    orders << route.dOrder.id;
    co_return;
  }
  QCoro::Task<> pickEmployee(DOrder) override { co_return; }
  QCoro::Task<> openTransferTables() override { co_return; }
  void pushToTableService() override { ++tableService; }
  QStringList alerts, tips, orders, asked;
  std::optional<QString> reason;
  bool answer = false;
  int tableService = 0;
};

// Keeps what is raised and answers a second-edition question with the
// entry at `answer` (none: it stays open until tapped beside).
class OrderListAnsweringHost : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    auto* quenda = dynamic_cast<NewQuendaDialog*>(dialog.get());
    if (quenda) texts << quenda->title() + u'/' + quenda->text();
    raised.push_back(dialog);
    // A dialog with a single label, or with none, is recorded but gets no reply.
    if (quenda && !quenda->labels().isEmpty() && quenda->labels().size() > 1) {
      const int chosen = answer;
      // The zero timer runs once control is back in the event loop, after raise() has returned.
      // The choice is copied first, so a later change of answer applies to the next dialog. The
      // dialog is the timer's context, so the call is dropped if the dialog is gone by then.
      QTimer::singleShot(0, quenda, [quenda, chosen] { chosen < 0 ? quenda->tapOutside() : quenda->trigger(chosen); });
    }
    return true;
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
  QStringList texts;
  int answer = -1;
};

// The rights are global, so one table lets SetUp grant them and TearDown clear them in a loop. A
// test that changes a further right has to list it here, or the flag stays set for the tests after
// it.
ApplicationRightModel* const kOrderListScreenRights[] = {
    &ApplicationRights::posOrderReopen,         &ApplicationRights::posOrderReorder,
    &ApplicationRights::posOrderRefundPayment,  &ApplicationRights::posOrderVoidPayment,
    &ApplicationRights::posOrderAdjustTips,     &ApplicationRights::posOrderAllowChangeTips,
    &ApplicationRights::posOrderAllowRemoveAllItemsWithoutPay,
    &ApplicationRights::posOrdersAllowEditOtherEmployeesOrders,
    &ApplicationRights::posOrdersAllowClearMarkDeletedOrders};

// The order list's tool-bar flows over recorders: the navigator, the access
// check, the dialogs and the list machine's events.
class OrderListActionsTest : public ::testing::Test {
 protected:
  // Starts with view and edit granted for each listed right, so a test takes away just the flag it
  // is about.
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    for (ApplicationRightModel* right : kOrderListScreenRights) {
      right->view = true;
      right->edit = true;
    }
    navigator.stack = QStringList{QStringLiteral("OrderListRoute")};
    OrderFunctions::Services f;
    f.accessPin = pin;
    f.view = functionsView;
    f.reasons = reasons;
    f.cashTypeId = [] { return QStringLiteral("1"); };
    f.cardTypeId = [] { return QStringLiteral("2"); };
    f.edition = []() -> const Edition& { return editionFor(AppInterface::velmarpos); };
    OrderListActions::Services s;
    s.accessPin = pin;
    s.navigator = &navigator;
    s.functions = std::make_shared<OrderFunctions>(f);
    // Events are stored and not handled, so state stays as the test set it.
    s.send = [this](OrderListEvent event) { sent.push_back(std::move(event)); };
    s.state = [this] { return state; };
    s.signedInEmployeeId = [] { return QStringLiteral("1"); };
    // Has to match the payment type that entry() gives its rows, or a refund would not count as a
    // card refund.
    s.cardTypeId = [] { return QStringLiteral("2"); };
    s.tipsInUse = [this] { return tipsInUse; };
    // A coroutine lambda reads its captures from the lambda object and not from its own frame. The
    // stored function therefore has to live as long as the call runs, which it does as part of the
    // services.
    s.batchOpen = [this](TOrderPriceType) -> QCoro::Task<bool> { co_return batchOpen; };
    s.reprint = [this](QString orderId) -> QCoro::Task<> {
      reprinted << orderId;
      co_return;
    };
    // The title is dropped, while text and button are joined by a bar so that one comparison
    // covers both.
    s.alert = [this](QString, QString text, QString button) { alerts << text + u'|' + button; };
    s.snack = [this](QString text) { snacks << text; };
    s.voidDialog = [this](AOrder order, OrderListType type, bool paymentMode) {
      // enumText() gives a name with its qualifier, and section() keeps the part after the last
      // dot. A void of one payment on a closed order is thus noted as 70|closed|payment.
      voidDialogs << order.dOrder.id + u'|' + QString::fromLatin1(enumText(type)).section(u'.', -1) + u'|' +
                         (paymentMode ? QStringLiteral("payment") : QStringLiteral("order"));
    };
    actions = std::make_unique<OrderListActions>(s);
  }

  void TearDown() override {
    for (ApplicationRightModel* right : kOrderListScreenRights) right->clearFlags();
  }

  // A one-card-payment order of 20.00 with a tip of 3.00.
  static SOrderList entry(OrderStatusType status, int payments = 1) {
    SOrderList e;
    e.status = status;
    e.canEdit = true;
    e.canRefund = true;
    e.aOrder.dOrder.id = QStringLiteral("70");
    e.aOrder.dOrder.idout = QStringLiteral("12");
    e.aOrder.dOrder.parentid = QStringLiteral("0");
    e.aOrder.dOrder.employeeid = QStringLiteral("1");
    // An order that waits for its tips counts as closed: the open status alone gives "0".
    e.aOrder.dOrder.closed = status == OrderStatusType::open ? QStringLiteral("0") : QStringLiteral("1");
    // Each payment is written twice, as a price row of the order and as a payment of the list
    // entry, so code that reads either one sees the same sums. With payments = 2 the rows are p1
    // and p2, each with 20.00 and a tip of 3.00.
    for (int i = 0; i < payments; ++i) {
      TOrderPriceType row;
      row.id = QStringLiteral("p%1").arg(i + 1);
      row.pricetypeid = QStringLiteral("2");
      row.sum = 20;
      row.tip_amount = 3;
      row.tip_id = QStringLiteral("0");
      e.aOrder.tOrderPriceTypes.push_back(row);
      OrderListPayment p;
      p.paymentTypeId = QStringLiteral("2");
      p.sum = 20;
      p.tipAmount = 3;
      e.payments.push_back(p);
    }
    return e;
  }

  // Blocks until the button's flow has ended while the event loop keeps running, so most recorders
  // can be read right after the call.
  void press(OrderListButton button, SOrderList e) { QCoro::waitFor(actions->run(button, std::move(e))); }

  // Counts load events and leaves out others, such as the one sent by reopen.
  int reloads() const {
    int n = 0;
    for (const OrderListEvent& event : sent) n += std::holds_alternative<OrderListLoad>(event) ? 1 : 0;
    return n;
  }

  RecordingCheckoutNavigator navigator;
  std::shared_ptr<OrderListRecordingPin> pin = std::make_shared<OrderListRecordingPin>();
  std::shared_ptr<OrderListScreenFunctionsView> functionsView = std::make_shared<OrderListScreenFunctionsView>();
  std::shared_ptr<OrderListReasons> reasons = std::make_shared<OrderListReasons>();
  std::unique_ptr<OrderListActions> actions;
  OrderListState state;
  std::vector<OrderListEvent> sent;
  // The callbacks read these two flags on each call, so a test can change them between two
  // presses.
  bool tipsInUse = true;
  bool batchOpen = false;
  QStringList reprinted, alerts, snacks, voidDialogs;
};

TEST_F(OrderListActionsTest, RefundsOpenTheCalculatorWithTheTipFromTheClosedBarAndWithoutItFromPendingTips) {
  press(OrderListButton::refund, entry(OrderStatusType::closed));
  ASSERT_EQ(navigator.calls, QStringList{QStringLiteral("push OrderRefundRoute")});
  // The payment of 20.00 and its tip of 3.00 give 23.00.
  EXPECT_DOUBLE_EQ(navigator.lastArgs<OrderRefundRouteArgs>().sum, 23.0);
  EXPECT_TRUE(navigator.lastArgs<OrderRefundRouteArgs>().isCard);
  // The list is asked to load again once the refund page has returned.
  EXPECT_EQ(reloads(), 1);

  // The pending-tips bar asks nothing of the batch.
  batchOpen = true;
  press(OrderListButton::refund, entry(OrderStatusType::pendingTips));
  ASSERT_EQ(navigator.calls.size(), 2);
  // The same entry gives 20.00 here, because the tip is left out of the refund.
  EXPECT_DOUBLE_EQ(navigator.lastArgs<OrderRefundRouteArgs>().sum, 20.0);
  EXPECT_EQ(pin->asked, (QStringList{"pos.order.refund_payment", "pos.order.refund_payment"}));
}

TEST_F(OrderListActionsTest, AClosedBarRefundOfAnOpenBatchOnlySaysSoAndAManagersPinOpensTheRefund) {
  batchOpen = true;
  press(OrderListButton::refund, entry(OrderStatusType::closed));
  // The open batch ends the flow before a page is pushed, and the alert is the sole result.
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_EQ(alerts, QStringList{QStringLiteral("Refund is available only after the current shift is closed|Cancel")});

  // A waiter without the right of her own: the access PIN that grants it
  // opens the refund.
  batchOpen = false;
  ApplicationRights::posOrderRefundPayment.edit = false;
  press(OrderListButton::refund, entry(OrderStatusType::closed));
  // A missing edit flag is no refusal in itself. The access check decides, and here it grants the
  // refund.
  EXPECT_TRUE(snacks.isEmpty());
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("push OrderRefundRoute")});
  EXPECT_EQ(pin->asked.last(), "pos.order.refund_payment");
}

TEST_F(OrderListActionsTest, ARefusedAccessCheckDoesNothing) {
  pin->grant = false;
  // These five buttons each ask once, and the pay press below adds the sixth check.
  for (OrderListButton button : {OrderListButton::refund, OrderListButton::voidPayment, OrderListButton::reopen,
                                 OrderListButton::reorder, OrderListButton::removeAll}) {
    press(button, entry(OrderStatusType::closed));
  }
  SOrderList others = entry(OrderStatusType::open);
  // Pay asks for a right when the order belongs to someone else, so the employee changes from "1",
  // who is signed in, to "2".
  others.aOrder.dOrder.employeeid = QStringLiteral("2");
  press(OrderListButton::pay, others);
  EXPECT_EQ(pin->asked.size(), 6);
  EXPECT_TRUE(navigator.calls.isEmpty());
  // An empty list also means that no reload was sent, so a refused press leaves the list as it
  // was.
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(voidDialogs.isEmpty());
  EXPECT_EQ(functionsView->tableService, 0);
}

TEST_F(OrderListActionsTest, VoidPaymentUsesTheDialogForOnePaymentRowAndTheOrderScreenForMore) {
  // One payment row is enough for the dialog in payment mode, whether the order waits for tips or
  // is closed.
  press(OrderListButton::voidPayment, entry(OrderStatusType::pendingTips));
  press(OrderListButton::voidPayment, entry(OrderStatusType::closed));
  // No payment row: no terminal void of a row that does not exist, the order's own.
  press(OrderListButton::voidPayment, entry(OrderStatusType::closed, 0));
  EXPECT_EQ(voidDialogs, (QStringList{"70|pendingTips|payment", "70|closed|payment", "70|closed|order"}));
  EXPECT_TRUE(navigator.calls.isEmpty());

  // With two rows the order screen opens instead, marked as closed, and no dialog is added.
  press(OrderListButton::voidPayment, entry(OrderStatusType::closed, 2));
  ASSERT_EQ(navigator.calls, QStringList{QStringLiteral("push OrderRoute")});
  EXPECT_EQ(navigator.lastArgs<OrderRouteArgs>().isClosed, std::optional<bool>(true));
  // The three presses that ended in a dialog sent no load. This one comes from the return of the
  // order screen.
  EXPECT_EQ(reloads(), 1);
}

TEST_F(OrderListActionsTest, PayAsksForAnotherEmployeesOrderAndRemoveAllGoesToTheCheckoutOnlyWhenPaid) {
  press(OrderListButton::pay, entry(OrderStatusType::open));
  // The order belongs to employee "1", who is signed in, so no PIN is asked.
  EXPECT_TRUE(pin->asked.isEmpty());
  SOrderList others = entry(OrderStatusType::open);
  others.aOrder.dOrder.employeeid = QStringLiteral("2");
  press(OrderListButton::pay, others);
  EXPECT_EQ(pin->asked, QStringList{QStringLiteral("pos.orders.allow_edit_other_employees_orders")});
  // The checkout gets the order's number, "12", and not its id, "70".
  EXPECT_EQ(navigator.lastArgs<OrderCheckoutRouteArgs>().idout, QStringLiteral("12"));

  // The payment of 20 still stands, so this press goes to the checkout. It is the third push,
  // after the two pay presses.
  press(OrderListButton::removeAll, entry(OrderStatusType::open));
  EXPECT_EQ(navigator.calls.size(), 3);
  // A payment and its full void add up to nothing: the order is voided whole.
  SOrderList cancelled = entry(OrderStatusType::open, 2);
  // 20 and -20 add up to 0. The sum decides here and not the number of rows.
  cancelled.aOrder.tOrderPriceTypes[1].sum = -20;
  press(OrderListButton::removeAll, cancelled);
  EXPECT_EQ(navigator.calls.size(), 3);
  EXPECT_EQ(voidDialogs, QStringList{QStringLiteral("70|open|order")});
  // Leaves out the first check, which belongs to the pay press. Both removals ask, the one sent to
  // the checkout included.
  EXPECT_EQ(pin->asked.mid(1), (QStringList{"pos.order.allow_remove_all_items_without_pay",
                                            "pos.order.allow_remove_all_items_without_pay"}));
}

TEST_F(OrderListActionsTest, ReopenSendsTheEventAndReorderPassesItsOwnRight) {
  press(OrderListButton::reopen, entry(OrderStatusType::closed));
  // Reopen ends with one event to the list machine. No page is opened by the action itself.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<OrdersReopen>(sent.front()));

  SEmployee anna;
  anna.id = QStringLiteral("1");
  anna.fio = QStringLiteral("Anna");
  // The reason of a reorder carries a name, so the state has to know employee "1" before the
  // button is pressed.
  state.employees = {anna};
  state.currentEmployee = anna;
  press(OrderListButton::reorder, entry(OrderStatusType::closed));
  EXPECT_EQ(pin->asked, (QStringList{"pos.order.reopen", "pos.order.reorder"}));
  EXPECT_EQ(functionsView->tableService, 1);
  // The order screen is looked for after a turn of the event loop, since press() may return before
  // it has been opened.
  QTest::qWait(10);
  EXPECT_EQ(functionsView->orders, QStringList{QStringLiteral("70")});
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests.front().reason, QStringLiteral("Reordered by Anna"));
}

TEST_F(OrderListActionsTest, ClosedBarTipsAskForBothRightsWithoutTheFlagsAndAlertWhenTipsWentOff) {
  SOrderList tipped = entry(OrderStatusType::closed);
  tipped.hasCardTips = true;
  press(OrderListButton::changeTips, tipped);
  // Both edit flags are set, so the tips page opens without a PIN.
  EXPECT_TRUE(pin->asked.isEmpty());
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("push OrderTipsRoute")});
  EXPECT_EQ(navigator.lastArgs<OrderTipsRouteArgs>().tOrderPriceTypeId, QStringLiteral("p1"));

  // One missing flag is enough for both rights to be asked, joined in a single check.
  ApplicationRights::posOrderAllowChangeTips.edit = false;
  tipsInUse = false;
  press(OrderListButton::changeTips, tipped);
  EXPECT_EQ(pin->asked, QStringList{QStringLiteral("pos.order.adjust_tips+pos.order.allow_change_tips")});
  EXPECT_EQ(alerts, QStringList{QStringLiteral("Parameter 'tip.use' is off. Please turn it on in Settings (General)|Deny")});
  // The check passes, but with tips switched off the alert takes the place of the page. The one
  // call is still the earlier push.
  EXPECT_EQ(navigator.calls.size(), 1);
}

TEST_F(OrderListActionsTest, ReprintPrintsTheOrdersReceiptsAgain) {
  press(OrderListButton::reprint, entry(OrderStatusType::open));
  // The receipt is asked for by the order's id and not by its number.
  EXPECT_EQ(reprinted, QStringList{QStringLiteral("70")});
}

// The screen over the list machine, the simulated back office and a real
// local database.
class OrderListScreenTest : public OrderListRepositoryTest {
 protected:
  void SetUp() override {
    OrderListRepositoryTest::SetUp();
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(12, 0, 7, 250)));
    // One open order and two closed ones paid in cash. The open tab therefore shows one card, the
    // closed tab two and the tab between them none.
    serverOrder("401", "0", "2026-03-02 09:00:00");
    serverOrder("402", "1", "2026-03-02 09:10:00", "2026-03-02 10:00:00", {{"1", 20}});
    serverOrder("403", "1", "2026-03-02 09:20:00", "2026-03-02 10:10:00", {{"1", 20}});
    server.clearRequests();
    navigator.stack = QStringList{QStringLiteral("OrderListRoute")};
  }

  void TearDown() override {
    for (ApplicationRightModel* right : kOrderListScreenRights) right->clearFlags();
    OrderListRepositoryTest::TearDown();
  }

  // Both the services and the callbacks inside them refer to the fixture, and its members are read
  // when a callback runs. Setting edition, tipsInUse or the navigator stack later therefore still
  // has an effect on the next call.
  OrderListScreenServices screenServices() {
    OrderListScreenServices s;
    s.makeBloc = [this] {
      // Tells a fresh machine from a resumed one: the count grows only when a controller has to
      // build its own.
      ++madeBlocs;
      OrderListBloc::Services b;
      OrderListRepository::Services r = services();
      // Stands in for the removal of an order and notes its id and reason, so a void runs to its
      // last step without removing anything.
      r.removeDOrder = [this](DOrder& header, std::vector<TOrder>&, QString reason,
                              RemoveDOrderOptions) -> QCoro::Task<> {
        voids << header.id + u'|' + reason;
        co_return;
      };
      r.printKitchen = [](QString) -> QCoro::Task<> { co_return; };
      b.repository = std::make_shared<OrderListRepository>(r);
      b.edition = [this]() -> const Edition& { return editionFor(edition); };
      b.tipsInUse = [this] { return tipsInUse; };
      b.currentEmployee = [] { return std::optional<SEmployee>(); };
      return std::make_shared<OrderListBloc>(b);
    };
    s.edition = [this]() -> const Edition& { return editionFor(edition); };
    s.clock = clock;
    s.navigator = &navigator;
    s.accessPin = pin;
    s.signedInEmployeeId = [] { return QStringLiteral("1"); };
    s.cardTypeId = [] { return QStringLiteral("2"); };
    s.tipsInUse = [this] { return tipsInUse; };
    s.timePattern = [] { return QStringLiteral("HH:mm"); };
    s.locale = [] { return QStringLiteral("en"); };
    // The depth and the list position come from the same stack. With the list below one order page
    // they are 2 and 0, and a list that is no longer on the stack gives -1.
    s.stackDepth = [this] { return static_cast<int>(navigator.stack.size()); };
    s.listPosition = [this] { return static_cast<int>(navigator.stack.lastIndexOf(QStringLiteral("OrderListRoute"))); };
    // Shared by the controllers of one test, so a machine left behind by the first can be picked
    // up by the next.
    s.kept = kept;
    s.quendaViews = [this]() -> std::shared_ptr<OrderFunctionsView> { return views; };
    s.appVersion = [] { return QStringLiteral("7.3.1"); };
    s.dialogHost = [this]() -> KitDialogHost* { return &answering; };
    // The flag is kept as a suffix, so a test can tell the two kinds of reprint apart by the text
    // alone.
    s.reprintBill = [this](QString orderId, bool each) -> QCoro::Task<> {
      reprints << orderId + (each ? QStringLiteral(" each") : QString());
      co_return;
    };
    return s;
  }

  // The services with dialogs raised over the test window of `host`.
  OrderListScreenServices hostedServices() {
    OrderListScreenServices s = screenServices();
    // The host is looked up when a dialog is raised. This lets the controller be built first, then
    // the window over it, and the host over the window.
    s.dialogHost = [this] { return host.get(); };
    return s;
  }

  // The controller is started but its list is not loaded yet, so callers go on with settle() or
  // look at the state in between.
  std::unique_ptr<OrderListScreenController> open(OrderListRouteArgs args) {
    auto controller = std::make_unique<OrderListScreenController>(screenServices(), std::move(args));
    controller->start();
    return controller;
  }

  // Lets the debounce pass and waits for the list to settle.
  void settle(OrderListScreenController& controller) {
    // The simulated clock has to move first, or the debounce holds the load back and the wait
    // below proves nothing. The wait accepts Completed alone, so a load that ends in any other
    // state fails here after 10 seconds.
    clock->advance(100);
    clock->advance(100);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller.status() == OrderListScreenController::Status::Completed; }, 10'000));
  }

  // Counts from the last clearRequests(), so tests clear the log right before the step they
  // measure.
  int searches() const { return static_cast<int>(server.requestsTo(kOrderListSearch).size()); }

  RecordingCheckoutNavigator navigator;
  std::shared_ptr<OrderListRecordingPin> pin = std::make_shared<OrderListRecordingPin>();
  std::unique_ptr<WindowDialogHost> host;
  std::shared_ptr<OrderListKeptMachine> kept = std::make_shared<OrderListKeptMachine>();
  QStringList voids;
  QStringList reprints;
  std::shared_ptr<OrderListScreenFunctionsView> views = std::make_shared<OrderListScreenFunctionsView>();
  // Starts with -1, so a question is left by a tap beside it until a test picks an entry.
  OrderListAnsweringHost answering;
  int madeBlocs = 0;
};

TEST_F(OrderListScreenTest, TheFirstEventsFollowTheEditionAndTheGivenEmployee) {
  const QDateTime now(QDate(2026, 3, 2), QTime(12, 0));
  OrderListRouteArgs plain;
  OrderListRouteArgs pending;
  pending.typeFiter = OrderListType::pendingTips;
  pending.employeeId = QStringLiteral("2");

  // Turns the events into short texts that can be compared as a list. Events of other kinds are
  // skipped, a load without a type shows a dash, and dates appear only where the load has them.
  auto loads = [&](const std::vector<OrderListEvent>& events) {
    QStringList out;
    for (const OrderListEvent& event : events) {
      if (const auto* filter = std::get_if<OrderListEmployeeFilterSelected>(&event)) {
        out << QStringLiteral("employee ") + filter->employeeId;
      } else if (const auto* load = std::get_if<OrderListLoad>(&event)) {
        QString text = QStringLiteral("load ") +
                       (load->orderListType ? QString::fromLatin1(enumText(*load->orderListType)).section(u'.', -1) : QStringLiteral("-"));
        if (load->startDateTime) text += u' ' + load->startDateTime->toString(Qt::ISODate);
        if (load->endDateTime) text += u' ' + load->endDateTime->toString(Qt::ISODate);
        out << text;
      }
    }
    return out;
  };
  // Without arguments the load names no type, which leaves the choice to the list machine.
  EXPECT_EQ(loads(OrderListScreenController::firstEvents(plain, editionFor(AppInterface::velmarpos), now)),
            QStringList{QStringLiteral("load -")});
  // The employee comes first, so the filter is in place when the load follows.
  EXPECT_EQ(loads(OrderListScreenController::firstEvents(pending, editionFor(AppInterface::quenda), now)),
            (QStringList{"employee 2", "load pendingTips"}));
  // The same arguments give this edition no load event, just the employee filter.
  EXPECT_EQ(loads(OrderListScreenController::firstEvents(pending, editionFor(AppInterface::tovel), now)),
            QStringList{QStringLiteral("employee 2")});
  // The range reaches ten days to each side of 2 March at the same hour: back to 20 February, as
  // February 2026 has 28 days, and on to 12 March.
  EXPECT_EQ(loads(OrderListScreenController::firstEvents(plain, editionFor(AppInterface::yorv), now)),
            QStringList{QStringLiteral("load all 2026-02-20T12:00:00 2026-03-12T12:00:00")});
}

TEST_F(OrderListScreenTest, EachOpeningHasItsOwnMachineAndStartsOnTheGivenTab) {
  OrderListRouteArgs args;
  args.typeFiter = OrderListType::closed;
  auto closed = open(args);
  // Read before a load has finished, so the tab comes from the arguments and not from a reply.
  EXPECT_EQ(closed->tabIndex(), 2);
  settle(*closed);
  EXPECT_EQ(closed->tabIndex(), 2);
  EXPECT_EQ(closed->cardCount(), 2);
  // The key ends with the tab's index, which gives each tab a key of its own.
  EXPECT_EQ(closed->listKey(), QStringLiteral("keys.order_list.scroll2"));

  auto plain = open(OrderListRouteArgs{});
  settle(*plain);
  // The first controller is still alive, yet the second builds its own machine. The first keeps
  // its two cards, as the last check shows.
  EXPECT_EQ(madeBlocs, 2);
  EXPECT_EQ(plain->tabIndex(), 0);
  EXPECT_EQ(plain->cardCount(), 1);
  EXPECT_EQ(closed->cardCount(), 2);
}

TEST_F(OrderListScreenTest, TappingTheActiveTabSendsNothingAndAnotherTabOneLoad) {
  auto controller = open(OrderListRouteArgs{});
  settle(*controller);
  server.clearRequests();
  // Tab 0 is already active. The clock then moves by the same 200 ms that settle() uses, so a load
  // would have been sent by now.
  controller->tapTab(0);
  clock->advance(200);
  QTest::qWait(20);
  EXPECT_EQ(searches(), 0);
  controller->tapTab(2);
  settle(*controller);
  EXPECT_EQ(searches(), 1);
  EXPECT_EQ(controller->tabIndex(), 2);
}

// An order taken on another terminal of the venue reaches the list without
// a tap on refresh: the server terminal's own notice or, on a client, the
// push channel's pulled tables load it again, a burst of them once; a
// notice about anything else loads nothing.
TEST_F(OrderListScreenTest, AnOrderChangedOnAnotherTerminalLoadsTheListAgainOnce) {
  // Declared before the controller, so it is destroyed after it. The services hold just its
  // address.
  ChangeStreams changes;
  OrderListScreenServices s = screenServices();
  s.changes = &changes;
  auto controller = std::make_unique<OrderListScreenController>(s, OrderListRouteArgs{});
  controller->start();
  settle(*controller);
  EXPECT_EQ(controller->cardCount(), 1);

  server.clearRequests();
  // Neither notice concerns orders: one is about settings, the other names a table of clients.
  changes.addChange(QStringLiteral("HardwareSettings"));
  changes.addTables({QStringLiteral("s_clients")});
  clock->advance(200);
  QTest::qWait(50);
  EXPECT_EQ(searches(), 0);

  serverOrder("404", "0", "2026-03-02 11:00:00");
  // Cleared again after the new order is in place, so the count below covers the two notices
  // alone.
  server.clearRequests();
  changes.addChange(QStringLiteral("TableService"));
  // Arrives before the clock moves on from the notice above, so both fall into one debounce and
  // end in one search.
  changes.addTables({QStringLiteral("d_order"), QStringLiteral("t_order")});
  settle(*controller);
  EXPECT_EQ(searches(), 1);
  // Order 404 is open like 401, so the open tab grows from one card to two.
  EXPECT_EQ(controller->cardCount(), 2);
}

TEST_F(OrderListScreenTest, TheScreenShowsTabsCountsAndCardsAndItsButtonsRunTheirFlows) {
  // Set before the screen is built, because the test expects the delete button to show.
  ApplicationRights::posOrdersAllowClearMarkDeletedOrders.view = true;
  auto controller = open(OrderListRouteArgs{});
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", controller.get(), QSize(1024, 768));
  ASSERT_TRUE(window.loaded());
  settle(*controller);
  // Bindings and layout follow the data in the event loop, so it runs briefly before items are
  // looked up.
  QTest::qWait(20);
  EXPECT_TRUE(window.shows(QStringLiteral("orderListDelete")));
  EXPECT_TRUE(window.shows(QStringLiteral("orderListTabLabel1")));
  EXPECT_EQ(window.item(QStringLiteral("orderListTabLabel2"))->property("text").toString(), QStringLiteral("CLOSED"));
  // Counts of 0 show no number.
  for (const char* count : {"orderListTabCount0", "orderListTabCount1", "orderListTabCount2"}) {
    EXPECT_FALSE(window.shows(QString::fromLatin1(count))) << count;
  }
  QQuickItem* card = window.row(QStringLiteral("orderListCards"), 0);
  ASSERT_TRUE(card);
  EXPECT_EQ(controller->card(0)->title(), QStringLiteral("#401 (Dine in)"));

  // The closed tab, then the card's Info opens the order read-only.
  ASSERT_TRUE(window.tap(QStringLiteral("orderListTab2")));
  // A change of tab is a load of its own, so the cards are read only after it has settled.
  settle(*controller);
  QTest::qWait(20);
  ASSERT_EQ(controller->cardCount(), 2);
  QQuickItem* closedCard = window.row(QStringLiteral("orderListCards"), 0);
  ASSERT_TRUE(closedCard);
  QQuickItem* payment = window.item(QStringLiteral("orderListCardPayment"));
  ASSERT_TRUE(payment && !payment->childItems().isEmpty());
  EXPECT_EQ(payment->childItems().front()->property("text").toString(), QStringLiteral("Cash: $ 20.00 "));
  // The first card's first button.
  QQuickItem* info = window.item(QStringLiteral("orderListButton0"));
  ASSERT_TRUE(info);
  window.tap(info);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.calls.isEmpty(); }, 2'000));
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("push OrderRoute")});
  EXPECT_EQ(navigator.lastArgs<OrderRouteArgs>().isClosed, std::optional<bool>(true));
}

// A card's delegate may outlive its card: QML lets go of a delegate once the
// event loop is back, or later while something still holds it, and the list
// lets go of its cards with its rows or with its controller. The delegate
// then shows nothing rather than reading a card that is gone.
TEST_F(OrderListScreenTest, ADelegateThatOutlivesItsCardReadsNothing) {
  auto controller = open(OrderListRouteArgs{});
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", controller.get(),
                      QSize(1024, 768));
  ASSERT_TRUE(window.loaded());
  settle(*controller);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.row(QStringLiteral("orderListCards"), 0) != nullptr; }, 5'000));
  // A QPointer becomes null when its object is destroyed, so the later check of delegate proves
  // that the item is still there when its title is read.
  const QPointer<QQuickItem> delegate = window.row(QStringLiteral("orderListCards"), 0);
  // Finds the title item and reads it anew on each call, once before the card goes and once after.
  const auto title = [&] {
    return delegate->findChild<QQuickItem*>(QStringLiteral("orderListCardTitle"))->property("text").toString();
  };
  ASSERT_EQ(title(), QStringLiteral("#401 (Dine in)"));

  // The controller goes while the window and its delegate stay, which is the order of destruction
  // under test.
  controller.reset();
  // Delivers the pending deleteLater() calls at once, as processEvents() would leave them waiting.
  // The second call then lets the bindings react to objects that are gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  // The page's own bindings read its controller, gone here before the page
  // (the shell's loader puts them to rest first); the card's read no null.
  for (const QString& warning : window.warnings()) {
    EXPECT_FALSE(warning.contains(QLatin1String("OrderListCard.qml"))) << warning.toStdString();
  }
  ASSERT_TRUE(delegate);
  EXPECT_EQ(title(), QString());
}

// A tab without orders says so; one with orders shows them alone.
TEST_F(OrderListScreenTest, ATabWithoutOrdersSaysSo) {
  auto controller = open(OrderListRouteArgs{});
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", controller.get(),
                      QSize(1024, 768));
  ASSERT_TRUE(window.loaded());
  settle(*controller);
  QTest::qWait(20);
  // Makes sure that the tab holds an order, so the missing text below means something.
  ASSERT_GT(controller->cardCount(), 0);
  EXPECT_FALSE(window.shows(QStringLiteral("orderListEmpty")));
  // The middle tab lists orders that wait for their tips, and SetUp creates none of them.
  ASSERT_TRUE(window.tap(QStringLiteral("orderListTab1")));
  settle(*controller);
  QTest::qWait(20);
  ASSERT_EQ(controller->cardCount(), 0);
  EXPECT_TRUE(window.shows(QStringLiteral("orderListEmpty")));
  EXPECT_EQ(window.text(QStringLiteral("orderListEmpty")), QStringLiteral("No orders"));
}

TEST_F(OrderListScreenTest, WithoutTipsTheMiddleTabIsEmptyAndClosedKeepsItsPlace) {
  // Set before open(), since both the list machine and the controller read it.
  tipsInUse = false;
  OrderListRouteArgs args;
  args.isTableService = true;
  auto controller = open(args);
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", controller.get(), QSize(900, 700));
  ASSERT_TRUE(window.loaded());
  settle(*controller);
  QTest::qWait(20);
  EXPECT_FALSE(window.shows(QStringLiteral("orderListTabLabel1")));
  // Tab 2 starts two tab widths from the left, so the middle place stays reserved while its label
  // is hidden.
  EXPECT_DOUBLE_EQ(window.item(QStringLiteral("orderListTab2"))->x(),
                   2 * window.item(QStringLiteral("orderListTab0"))->width());
  // Inside the table service: no actions and no back arrow.
  EXPECT_FALSE(window.shows(QStringLiteral("orderListReset")));
  EXPECT_FALSE(window.shows(QStringLiteral("orderListFilters")));
  EXPECT_FALSE(window.shows(QStringLiteral("orderListDelete")));
  EXPECT_FALSE(window.shows(QStringLiteral("appBarBack")));
}

TEST_F(OrderListScreenTest, TheSheetAppliesItsChoicesInOneLoadAndTheDeletionMenuOpensItsPages) {
  ApplicationRights::posOrdersAllowClearMarkDeletedOrders.view = true;
  // Built but not started. The window needs the controller and the host needs the window, so
  // start() waits until all three exist.
  auto controller = std::make_unique<OrderListScreenController>(hostedServices(), OrderListRouteArgs{});
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", controller.get(), QSize(1024, 900));
  host = std::make_unique<WindowDialogHost>(window);
  ASSERT_TRUE(window.loaded());
  controller->start();
  settle(*controller);
  server.clearRequests();

  ASSERT_TRUE(window.tap(QStringLiteral("orderListFilters")));
  ASSERT_EQ(host->raised.size(), 1u);
  auto* sheet = qobject_cast<OrderListFiltersDialog*>(host->raised.back().get());
  ASSERT_TRUE(sheet);
  // Index 0 is the entry for all tables, so index 1 is A1.
  sheet->chooseTable(1);
  sheet->apply();
  settle(*controller);
  // The sheet hands over its whole record at once, so one search covers all of its filters.
  EXPECT_EQ(searches(), 1);
  EXPECT_EQ(controller->bloc().state().selectedTable->name, QStringLiteral("A1"));

  // The closed tab, then the menu: marking reloads that tab on return.
  ASSERT_TRUE(window.tap(QStringLiteral("orderListTab2")));
  settle(*controller);
  server.clearRequests();
  ASSERT_TRUE(window.tap(QStringLiteral("orderListDelete")));
  auto* menu = qobject_cast<OrderListDeletionMenuDialog*>(host->raised.back().get());
  ASSERT_TRUE(menu);
  menu->markOrders();
  // The menu's choice opens the page asynchronously, so the push is waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.calls.isEmpty(); }, 2'000));
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("push OrderListMarkOrdersDeletedRoute")});
  settle(*controller);
  EXPECT_EQ(searches(), 1);
  // The reload keeps the closed tab and does not fall back to the first one.
  EXPECT_EQ(controller->tabIndex(), 2);

  server.clearRequests();
  ASSERT_TRUE(window.tap(QStringLiteral("orderListDelete")));
  auto* second = qobject_cast<OrderListDeletionMenuDialog*>(host->raised.back().get());
  ASSERT_TRUE(second);
  second->deleteOrders();
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.size() == 2; }, 2'000));
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("push OrderListDeleteOrdersRoute"));
  clock->advance(200);
  QTest::qWait(30);
  // Coming back from the page that deletes marked orders loads nothing, unlike the return from the
  // marking page above.
  EXPECT_EQ(searches(), 0);
}

TEST_F(OrderListScreenTest, TheVoidDialogAsksForANoteAndRemovesTheOrderWithItTrimmed) {
  ApplicationRights::posOrderAllowRemoveAllItemsWithoutPay.view = true;
  ApplicationRights::posOrderAllowRemoveAllItemsWithoutPay.edit = true;
  auto controller = std::make_unique<OrderListScreenController>(hostedServices(), OrderListRouteArgs{});
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", controller.get(), QSize(1024, 900));
  host = std::make_unique<WindowDialogHost>(window);
  ASSERT_TRUE(window.loaded());
  controller->start();
  settle(*controller);
  ASSERT_EQ(controller->cardCount(), 1);
  // Runs the button through the card itself. The result says whether the press was accepted, and
  // the dialog follows asynchronously.
  ASSERT_TRUE(controller->card(0)->press(OrderListButton::removeAll));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !host->raised.empty(); }, 2'000));
  auto* dialog = qobject_cast<OrderListVoidDialog*>(host->raised.back().get());
  ASSERT_TRUE(dialog);
  // An empty note is refused with a message, and the dialog stays open for another try.
  dialog->apply();
  EXPECT_EQ(dialog->message(), QStringLiteral("Field is empty"));
  EXPECT_TRUE(dialog->isOpen());
  dialog->setNote(QStringLiteral("  wrong table "));
  dialog->apply();
  // The dialog has closed by now, so a second apply() must not remove the order again. The single
  // entry in voids confirms this.
  dialog->apply();
  EXPECT_FALSE(dialog->isOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !voids.empty(); }, 5'000));
  EXPECT_EQ(voids.size(), 1u);
  EXPECT_EQ(voids.front(), QStringLiteral("401|wrong table"));
}

// The shell keeps one controller, the top page's: the list's machine waits
// while another page covers the list and goes with the list's page.
TEST_F(OrderListScreenTest, AListCoveredByAnotherPageKeepsItsMachineAndAClosedListStartsAfresh) {
  auto first = open(OrderListRouteArgs{});
  settle(*first);
  first->tapTab(2);
  settle(*first);
  // Another page is put on top before the controller goes. The list is still on the stack at that
  // moment, so its machine is kept.
  navigator.stack << QStringLiteral("OrderRoute");
  first.reset();
  navigator.stack.removeLast();
  server.clearRequests();
  auto back = open(OrderListRouteArgs{});
  // The new controller takes over the kept machine with its tab and its cards. No machine is built
  // and, after 200 ms, no search has been sent.
  EXPECT_TRUE(back->resumed());
  EXPECT_EQ(madeBlocs, 1);
  EXPECT_EQ(back->tabIndex(), 2);
  EXPECT_EQ(back->cardCount(), 2);
  clock->advance(200);
  QTest::qWait(20);
  EXPECT_EQ(searches(), 0);

  // The list page itself closed: the next opening has a machine of its own.
  navigator.stack = QStringList{QStringLiteral("TablesRoute")};
  back.reset();
  navigator.stack = QStringList{QStringLiteral("TablesRoute"), QStringLiteral("OrderListRoute")};
  auto again = open(OrderListRouteArgs{});
  EXPECT_FALSE(again->resumed());
  EXPECT_EQ(madeBlocs, 2);
  settle(*again);
  // A machine of its own starts on tab 0. The closed tab chosen earlier is forgotten.
  EXPECT_EQ(again->tabIndex(), 0);
}

TEST_F(OrderListScreenTest, TheYorvEditionShowsTheDravonListInTheHeadersSortAndARowOpensTheDetail) {
  edition = AppInterface::yorv;
  auto controller = open(OrderListRouteArgs{});
  settle(*controller);
  ASSERT_EQ(controller->layout(), OrderListScreenController::Layout::Dravon);
  // Refers to an object owned by the controller, so it is valid just as long as the controller is.
  DravonOrderListController& dravon = *controller->dravon();
  auto numbers = [&] {
    QStringList out;
    for (const DravonOrderRow& row : dravon.rowList().records()) out << row.number.trimmed();
    return out;
  };
  // The newest order comes first: 403 was opened at 09:20, 402 at 09:10 and 401 at 09:00. One tap
  // on the time header turns this around.
  EXPECT_EQ(numbers(), (QStringList{"#403 A1", "#402 A1", "#401 A1"}));
  EXPECT_FALSE(dravon.timeArrowUp());
  dravon.tapSort(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dravon.timeArrowUp(); }, 5000));
  EXPECT_EQ(numbers(), (QStringList{"#401 A1", "#402 A1", "#403 A1"}));
  // Sorting by another column moves the arrow there, and the one for the time goes back down.
  dravon.tapSort(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dravon.paymentArrowUp(); }, 5000));
  EXPECT_FALSE(dravon.timeArrowUp());

  // Both windows use the same controller, so the difference between the layouts comes from the
  // window's size. The landscape window shows the column header and the search field, the portrait
  // one the button for search mode.
  for (QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", controller.get(), size);
    ASSERT_TRUE(window.loaded());
    QTest::qWait(20);
    const bool portrait = size.height() > size.width();
    EXPECT_TRUE(window.shows(QStringLiteral("dravonRows")));
    EXPECT_EQ(window.shows(QStringLiteral("dravonColumn1")), !portrait);
    EXPECT_EQ(window.shows(QStringLiteral("dravonSearchMode")), portrait);
    EXPECT_EQ(window.shows(QStringLiteral("dravonSearch")), !portrait);
  }

  server.clearRequests();
  dravon.openRow(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.contains(QStringLiteral("push YorvDetailOrderRoute")); }, 5000));
  const auto& detail = navigator.lastArgs<YorvDetailOrderRouteArgs>();
  ASSERT_TRUE(detail.orderList);
  // Compared with the row on screen and not with a fixed number, because the first row depends on
  // the sort by payment chosen above.
  EXPECT_EQ(QStringLiteral("#") + detail.orderList->aOrder.dOrder.id + QStringLiteral(" A1"),
            dravon.rowList().records().front().number);
  EXPECT_EQ(detail.dateTime, QStringLiteral("03/02/2026 \u2022 ") + dravon.rowList().records().front().time + u' ');
  // The detail has closed (the recorder closes at once): the list reloads.
  settle(*controller);
  EXPECT_EQ(searches(), 1);
}

TEST_F(OrderListScreenTest, TheDravonSearchSearchesTheLastTextAndTheResetAndCloseIconClearIt) {
  edition = AppInterface::yorv;
  auto controller = open(OrderListRouteArgs{});
  settle(*controller);
  DravonOrderListController& dravon = *controller->dravon();
  server.clearRequests();
  dravon.enterSearchMode();
  // The clock stands still between the three changes, as in fast typing, so only the last text,
  // 402, may reach the server.
  for (const char* text : {"4", "40", "402"}) dravon.changeSearch(QString::fromLatin1(text));
  // The search has a delay of its own, so the clock moves further here before settle() adds its
  // 200 ms.
  clock->advance(500);
  settle(*controller);
  ASSERT_EQ(searches(), 1);
  EXPECT_TRUE(searchedConditions().front().contains(QStringLiteral("402")));
  EXPECT_EQ(dravon.rowList().rowCount(), 1);

  // The close icon with a text: one reload without the filter.
  server.clearRequests();
  dravon.clearSearch();
  EXPECT_FALSE(dravon.searchMode());
  EXPECT_TRUE(dravon.searchText().isEmpty());
  clock->advance(500);
  settle(*controller);
  EXPECT_EQ(searches(), 1);
  // With the filter gone, all three orders are back in place of the single match.
  EXPECT_EQ(dravon.rowList().rowCount(), 3);

  // With an empty text it only leaves search mode; the reset button
  // reloads even without a text.
  dravon.enterSearchMode();
  dravon.clearSearch();
  EXPECT_FALSE(dravon.searchMode());
  server.clearRequests();
  dravon.reset();
  clock->advance(200);
  settle(*controller);
  EXPECT_EQ(searches(), 1);
}

TEST_F(OrderListScreenTest, TheDravonFiltersListTheirOwnStatusesKeepNoCancelledEditAndApplyOnce) {
  edition = AppInterface::yorv;
  auto controller = std::make_unique<OrderListScreenController>(hostedServices(), OrderListRouteArgs{});
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", controller.get(), QSize(1280, 800));
  host = std::make_unique<WindowDialogHost>(window);
  ASSERT_TRUE(window.loaded());
  controller->start();
  settle(*controller);
  DravonOrderListController& dravon = *controller->dravon();
  // Reads the texts of a model in row order, with the role looked up by its name.
  auto texts = [](const QAbstractItemModel* items) {
    QStringList out;
    const int text = items->roleNames().key("text");
    for (int row = 0; row < items->rowCount(); ++row) out << items->index(row, 0).data(text).toString();
    return out;
  };

  dravon.openFilters();
  ASSERT_EQ(host->raised.size(), 1u);
  auto* first = qobject_cast<DravonFiltersDialog*>(host->raised.back().get());
  ASSERT_TRUE(first);
  EXPECT_TRUE(window.raisedItem(QStringLiteral("dravonFiltersPanel")));
  EXPECT_EQ(texts(first->statusItems()), (QStringList{"All orders", "Open", "Pending Tips", "Closed"}));
  EXPECT_EQ(texts(first->typeItems()), (QStringList{"all types", "table service", "quick order"}));
  EXPECT_EQ(texts(first->sortItems()), (QStringList{"Descending", "Ascending", "Last action date"}));
  EXPECT_EQ(first->statusIndex(), 0);  // the list opened on every order
  // The start is the one the list was opened with, ten days before 2 March.
  EXPECT_EQ(first->startText(), QStringLiteral("02/20/2026"));
  // A start after the end and an end before the start are refused.
  first->pick(true, QDate(2026, 3, 20));
  EXPECT_EQ(first->dateMessage(), QStringLiteral("Start date must be before end date"));
  first->pick(false, QDate(2026, 2, 1));
  EXPECT_EQ(first->dateMessage(), QStringLiteral("End date must be after start date"));
  // 1 February is before the start, 20 February, so the end is still the original 12 March.
  EXPECT_EQ(first->filters().selectedEndDateTime.date(), QDate(2026, 3, 12));
  // Index 3 of the statuses is Closed. The choice is made here just to be dropped by the cancel
  // below.
  first->choose(DravonFiltersDialog::status, 3);
  EXPECT_EQ(first->statusIndex(), 3);
  first->close();  // Cancel
  QCoreApplication::processEvents();

  server.clearRequests();
  dravon.openFilters();
  auto* second = qobject_cast<DravonFiltersDialog*>(host->raised.back().get());
  ASSERT_TRUE(second && second != first);
  // The second dialog is built from the list's state and not from the first dialog, so the
  // cancelled choice is gone.
  EXPECT_EQ(second->statusIndex(), 0);
  second->choose(DravonFiltersDialog::status, 3);
  second->pick(true, QDate(2026, 3, 1));
  // 1 March lies between 20 February and 12 March, so no message appears.
  EXPECT_TRUE(second->dateMessage().isEmpty());
  second->apply();
  // A second apply() on the closed dialog does nothing, which the single search below confirms.
  second->apply();
  EXPECT_FALSE(second->isOpen());
  settle(*controller);
  EXPECT_EQ(searches(), 1);
  EXPECT_EQ(controller->bloc().state().activeOrderListType, OrderListType::closed);
  // A day picked as the start counts from midnight.
  EXPECT_EQ(controller->bloc().state().selectedStartDateTime, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
}

TEST_F(OrderListScreenTest, TheQuendaTabsWaitForTheLoadAndTheAlbumSortHoldsOverEveryNewList) {
  edition = AppInterface::quenda;
  auto controller = open(OrderListRouteArgs{});
  ASSERT_EQ(controller->layout(), OrderListScreenController::Layout::Quenda);
  QuendaOrderListController& quenda = *controller->quenda();
  // One step of 100 ms starts the load, and the wait ends as soon as loading shows. settle() would
  // run past this state.
  clock->advance(100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return quenda.loading(); }, 5000));
  EXPECT_TRUE(quenda.employeeName().isEmpty());
  EXPECT_TRUE(quenda.version().isEmpty());
  // A tap during a load is ignored, so the index stays at 0 and the tap has to be repeated once
  // the list is there.
  quenda.tapTab(1);
  EXPECT_EQ(quenda.tabIndex(), 0);
  settle(*controller);
  ASSERT_EQ(quenda.rowList().rowCount(), 1);
  EXPECT_EQ(quenda.version(), QStringLiteral("7.3.1"));
  // A row reads in the venue's time form (here 24-hour) and shows the
  // order's total.
  const QuendaOrderRow first = quenda.rowList().records().front();
  EXPECT_EQ(first.time, QStringLiteral("09:00"));
  EXPECT_EQ(first.date, QStringLiteral("03/02/2026"));
  EXPECT_EQ(first.total, DecimalExtension::correctWithMark(20));
  server.clearRequests();
  // In this layout the closed orders are behind tab 1, while the default layout has them at 2.
  quenda.tapTab(1);
  settle(*controller);
  EXPECT_EQ(quenda.tabIndex(), 1);
  EXPECT_EQ(searches(), 1);
  auto numbers = [&] {
    QStringList out;
    for (const QuendaOrderRow& row : quenda.rowList().records()) out << row.number;
    return out;
  };
  // The first tap on a header sorts upwards with mark 1, the second downwards with mark 2. The
  // third tap further down turns it upwards again, from 403, 402 to 402, 403.
  quenda.tapHeader(0);
  quenda.tapHeader(0);
  EXPECT_EQ(quenda.marks(), (QList<int>{2, 0, 0, 0, 0}));
  EXPECT_EQ(numbers(), (QStringList{"403", "402"}));
  // A reload brings the machine's order; the marked sort is applied to it.
  controller->bloc().add(OrderListLoad{});
  settle(*controller);
  ASSERT_TRUE(QTest::qWaitFor([&] { return quenda.completed(); }, 5000));
  EXPECT_EQ(numbers(), (QStringList{"403", "402"}));
  quenda.tapHeader(0);
  EXPECT_EQ(numbers(), (QStringList{"402", "403"}));
  quenda.tapHeader(4);
  // One column is marked at a time: a tap on column 4 clears column 0 and starts at 1 again.
  EXPECT_EQ(quenda.marks(), (QList<int>{0, 0, 0, 0, 1}));

  // The layout follows the window's size over the same controller: the album when the window is
  // wide, the cards when it is high.
  for (QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/OrderListScreen.qml", controller.get(), size);
    ASSERT_TRUE(window.loaded());
    QTest::qWait(20);
    const bool portrait = size.height() > size.width();
    EXPECT_EQ(window.shows(QStringLiteral("quendaAlbum")), !portrait);
    EXPECT_EQ(window.shows(QStringLiteral("quendaPortrait")), portrait);
    EXPECT_TRUE(window.shows(QStringLiteral("quendaRange")));
    // The rows are drawn without a warning and each shows its total.
    EXPECT_TRUE(window.loaded());
    // The total stands in a different place in each layout, in the card or in cell 4 of the album
    // row.
    EXPECT_EQ(window.text(portrait ? QStringLiteral("quendaCardTotal") : QStringLiteral("quendaAlbumCell4")),
              DecimalExtension::correctWithMark(20));
  }
}

TEST_F(OrderListScreenTest, TheQuendaSearchChecksOnlyTheAlbumTextAndTheVoidAsksInTurn) {
  edition = AppInterface::quenda;
  auto controller = open(OrderListRouteArgs{});
  settle(*controller);
  QuendaOrderListController& quenda = *controller->quenda();
  // With false the text is checked: A1 is refused with a message and the filter stays empty, while
  // 401 passes. With true the same A1 is taken as it is.
  quenda.submitSearch(QStringLiteral("A1"), false);
  EXPECT_EQ(quenda.message(), QStringLiteral("Invalid search value"));
  EXPECT_TRUE(controller->bloc().state().selectedOrderIdOut.isEmpty());
  server.clearRequests();
  quenda.submitSearch(QStringLiteral("401"), false);
  clock->advance(500);
  settle(*controller);
  EXPECT_EQ(controller->bloc().state().selectedOrderIdOut, QStringLiteral("401"));
  quenda.submitSearch(QStringLiteral("A1"), true);
  clock->advance(500);
  settle(*controller);
  EXPECT_EQ(controller->bloc().state().selectedOrderIdOut, QStringLiteral("A1"));
  quenda.clearSearch(true);
  clock->advance(500);
  settle(*controller);
  EXPECT_TRUE(controller->bloc().state().selectedOrderIdOut.isEmpty());

  SOrderList unpaid = controller->bloc().state().sOrderList->front();
  // The two copies differ in one payment of 20, so any difference between their flows comes from
  // that payment.
  SOrderList paid = unpaid;
  TOrderPriceType payment;
  payment.sum = 20;
  paid.aOrder.tOrderPriceTypes = {payment};
  pin->grant = false;
  // The refused PIN ends the flow before the reason is asked.
  QCoro::waitFor(quenda.voidOrder(unpaid));
  EXPECT_EQ(pin->asked, QStringList{QStringLiteral("pos.order.allow_remove_all_items_without_pay")});
  EXPECT_TRUE(views->asked.isEmpty());
  pin->grant = true;
  // A payment that still stands stops the void with a notice. The PIN was granted, but no reason
  // is asked.
  QCoro::waitFor(quenda.voidOrder(paid));
  EXPECT_EQ(answering.texts, QStringList{QStringLiteral("Actions/Please, make sure to void all transactions first")});
  EXPECT_TRUE(views->asked.isEmpty());
  // A tap beside the question, then its Cancel: nothing is removed.
  views->reason = QStringLiteral("Spilled");
  QCoro::waitFor(quenda.voidOrder(unpaid));
  // Entry 0 of the question is its Cancel. Until now answer was -1, a tap beside the question, and
  // both must leave the order alone.
  answering.answer = 0;
  QCoro::waitFor(quenda.voidOrder(unpaid));
  EXPECT_EQ(answering.texts.mid(1), (QStringList{"Warning/All items will be voided as well!",
                                                 "Warning/All items will be voided as well!"}));
  // The reason was asked in both cancelled attempts, so it comes before the warning.
  EXPECT_EQ(views->asked, (QStringList{"reason", "reason"}));
  EXPECT_TRUE(voids.isEmpty());
  answering.answer = 1;
  QCoro::waitFor(quenda.voidOrder(unpaid));
  // The removal may still be under way when voidOrder() returns, so it is waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !voids.isEmpty(); }, 5000));
  EXPECT_EQ(voids, QStringList{QStringLiteral("401|Spilled")});
}

// An order opened from a row or from a card's menu may be paid before it
// closes: once it has gone the list is read again, so a paid order leaves
// the opened orders in either layout.
TEST_F(OrderListScreenTest, TheQuendaListsReadTheOrdersAgainOnceAnOpenedOrderHasClosed) {
  edition = AppInterface::quenda;
  auto controller = open(OrderListRouteArgs{});
  settle(*controller);
  QuendaOrderListController& quenda = *controller->quenda();
  // Runs the same course twice, first through the row and then through the card's menu.
  // SCOPED_TRACE names the turn that failed.
  for (const bool fromCard : {false, true}) {
    SCOPED_TRACE(fromCard);
    // Puts the order back to open on the server, since the previous turn left it paid.
    serverOrder("401", "0", "2026-03-02 09:00:00");
    controller->bloc().add(OrderListLoad{});
    settle(*controller);
    ASSERT_EQ(quenda.rowList().rowCount(), 1);
    navigator.answers[QString::fromLatin1(OrderRouteArgs::kRoute)] = true;
    // Paid while the order screen was up.
    serverOrder("401", "1", "2026-03-02 09:00:00", "2026-03-02 12:00:00", {{"1", 20}});
    if (fromCard) {
      quenda.runAction(0, static_cast<int>(QuendaOrderListRules::Action::openOrder), true);
    } else {
      // The list was loaded before the payment, so the row is still there to be opened. It can
      // leave only when the list is read again.
      quenda.openRow(0);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.currentName() == QStringLiteral("OrderListRoute"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // The reload is requested at some point during this wait, and its debounce needs
          // simulated time, so the clock moves on with each check.
          clock->advance(100);
          return quenda.completed() && quenda.rowList().rowCount() == 0;
        },
        5000));
  }
}

TEST_F(OrderListScreenTest, TheQuendaRangeRefusesAnEndBeforeItsStartAndCancelPutsTheLoadedDatesBack) {
  edition = AppInterface::quenda;
  OrderListRouteArgs args;
  args.typeFiter = OrderListType::closed;
  auto controller = open(args);
  settle(*controller);
  QuendaOrderListController& quenda = *controller->quenda();
  // Kept for comparison: cancelling has to bring back exactly these two dates.
  const QDateTime start = quenda.start();
  const QDateTime end = quenda.end();
  quenda.openRange();
  EXPECT_TRUE(quenda.startActive());
  quenda.activateStart(false);
  EXPECT_FALSE(quenda.startActive());
  quenda.pickStart(start.addDays(-1));
  // A picked date comes back asynchronously, so each pick is followed by a wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return quenda.start() == start.addDays(-1); }, 5000));
  quenda.cancelRange();
  ASSERT_TRUE(QTest::qWaitFor([&] { return quenda.start() == start; }, 5000));
  EXPECT_FALSE(quenda.rangeOpen());

  quenda.openRange();
  // One hour before the start. The pick itself is accepted, and the refusal comes with
  // applyRange().
  quenda.pickEnd(start.addSecs(-3600));
  ASSERT_TRUE(QTest::qWaitFor([&] { return quenda.end() != end; }, 5000));
  EXPECT_FALSE(quenda.applyRange());
  EXPECT_EQ(quenda.rangeMessage(), QStringLiteral("The end of the range cannot be before its start"));
  // The refused range stays open, so the end can be corrected without starting again.
  EXPECT_TRUE(quenda.rangeOpen());
  quenda.pickEnd(end);
  ASSERT_TRUE(QTest::qWaitFor([&] { return quenda.end() == end; }, 5000));
  server.clearRequests();
  EXPECT_TRUE(quenda.applyRange());
  settle(*controller);
  EXPECT_EQ(searches(), 1);
  EXPECT_EQ(controller->bloc().state().activeOrderListType, OrderListType::closed);

  // The choices: a portrait employee choice filters; the row's reprint is one
  // receipt in the album.
  ASSERT_GT(quenda.rowList().rowCount(), 0);
  // Called without the third argument, which the card's menu sets to true, so this is the album's
  // way. It must not carry the suffix.
  quenda.runAction(0, static_cast<int>(QuendaOrderListRules::Action::reprint));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !reprints.isEmpty(); }, 5000));
  EXPECT_FALSE(reprints.front().endsWith(QStringLiteral(" each")));
}

// A checkout reaches the list machine only when it was opened right over
// the list page whose machine waits: not over an order page above a list,
// nor over a list page whose machine is another's.
TEST(OrderListUnderCheckoutTest, OnlyTheListPageRightUnderTheCheckoutEnclosesIt) {
  OrderListKeptMachine covered;
  // The bloc is never used, only its address is compared, so empty services are enough.
  covered.bloc = std::make_shared<OrderListBloc>(OrderListBloc::Services{});
  // The list was the second page, index 1, when it was covered. A checkout right over it is
  // therefore at index 2.
  covered.position = 1;
  struct Case {
    QStringList stack;
    bool encloses;
  };
  // In the first stack the list is at 1 and the checkout at 2, so they match. In the second an
  // order page lies between them, in the third the list is at 0 and not at 1, the fourth has no
  // checkout and the last no list.
  const std::vector<Case> cases = {
      {{"VantorMenuRoute", "OrderListRoute", "OrderCheckoutRoute"}, true},
      {{"VantorMenuRoute", "OrderListRoute", "OrderRoute", "OrderCheckoutRoute"}, false},
      {{"OrderListRoute", "OrderCheckoutRoute"}, false},
      {{"VantorMenuRoute", "OrderListRoute"}, false},
      {{"OrderCheckoutRoute"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(orderListUnderCheckout(covered, c.stack) == covered.bloc, c.encloses)
        << c.stack.join(u',').toStdString();
    // A stack that does not match gives null, not merely a different machine.
    if (!c.encloses) EXPECT_EQ(orderListUnderCheckout(covered, c.stack), nullptr);
  }
  covered.bloc.reset();
  // Without a kept machine even the stack that matched before gives null.
  EXPECT_EQ(orderListUnderCheckout(covered, cases.front().stack), nullptr);
}

}  // namespace
