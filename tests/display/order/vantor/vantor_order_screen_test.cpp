#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/async/next_emission.h"
#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/edition_fixture.h"
#include "display/order/order_items_fixture.h"
#include "display/order/order_screen_rules.h"
#include "display/order/vantor/vantor_order_screen_controller.h"
#include "display/recording_side_drawer.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/custom_status_route.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/settings/interface_settings.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

// A navigator whose pages close only when the test says so.
class VantorHeldNavigator : public RecordingCheckoutNavigator {
 public:
  VantorHeldNavigator() { stack = QStringList{QStringLiteral("TablesRoute"), QStringLiteral("OrderRoute")}; }
  QCoro::Task<> closed(QString name) override {
    while (stack.contains(name)) co_await nextEmission(&closing, &QTimer::timeout);
  }
  void closeTop() {
    if (!stack.isEmpty()) stack.removeLast();
    closing.start(0);
  }
  QTimer closing;
};

// The pieces made apart, recorded as the page asks for them.
class RecordingVantorPanels : public VantorOrderPanels {
 public:
  std::unique_ptr<QObject> orderData(VantorOrderScreenController&) override { return made("orderData"); }
  std::unique_ptr<QObject> header(VantorOrderScreenController&) override { return made("header"); }
  std::unique_ptr<QObject> goods(VantorOrderScreenController&) override { return made("goods"); }
  std::unique_ptr<QObject> modifiers(VantorOrderScreenController&) override { return made("modifiers"); }
  std::unique_ptr<QObject> discount(VantorOrderScreenController&) override { return made("discount"); }
  QStringList asked;

 private:
  std::unique_ptr<QObject> made(const char* name) {
    asked << QLatin1String(name);
    return nullptr;  // the placeholders show
  }
};

// The Vantor order page over the real order engine on the simulated back
// office and the menu side on the local database with the demo catalogue.
class VantorOrderScreenTest : public OrderBlocTest {
 protected:
  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    for (const char* table : {"s_shtrih", "s_pictures", "s_time_price", "t_time_price_ap",
                              "t_time_price_items", "t_menu_items", "t_menu_schedule", "s_menu"}) {
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    }
    engine = std::shared_ptr<OrderBloc>(std::move(bloc));
    OrderItemsBloc::Services s;
    s.items = sl<SItemOperations>();
    s.menus = sl<GetLocalMenus>();
    s.stopList = sl<GetLocalStopList>();
    s.orderSettings = [] { return InterfaceSettings::defaultOrderSettings(); };
    s.edition = []() -> const Edition& { return editionFor(AppInterface::tovel); };
    s.toOrder = [this](OrderEvent event) { engine->add(std::move(event)); };
    s.showNoItems = [] {};
    items = std::make_shared<OrderItemsBloc>(std::move(s));
  }

  void TearDown() override {
    // Every wait a case left open ends before the page goes: a page that is
    // still waiting for its status page to close, a shift or a bill would
    // otherwise keep its work (and the state it holds) for good.
    navigator.stack.clear();
    navigator.closing.start(0);
    shiftCreated = false;
    shiftAnswer.start(0);
    billPrinted.start(0);
    QTest::qWait(20);
    if (host) {
      for (const auto& dialog : host->raised) dialog->dismiss();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host.reset();
    window.reset();
    controller.reset();
    QCoreApplication::processEvents();
    items.reset();
    engine.reset();
    OrderBlocTest::TearDown();
  }

  VantorOrderServices services() {
    VantorOrderServices s;
    s.order = engine;
    s.items = items;
    s.view = view;
    s.navigator = &navigator;
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.drawer = &drawer;
    s.edition = []() -> const Edition& { return editionFor(AppInterface::tovel); };
    s.loadReasons = [] {};
    s.resetCustomerScreen = []() -> QCoro::Task<> { co_return; };
    s.openShift = [this]() -> QCoro::Task<bool> {
      ++shiftRequests;
      co_await nextEmission(&shiftAnswer, &QTimer::timeout);
      if (shiftCreated) openShift();
      co_return shiftCreated;
    };
    s.printBill = [this](QString orderId) -> QCoro::Task<> {
      bills << orderId;
      if (holdBills) co_await nextEmission(&billPrinted, &QTimer::timeout);
    };
    s.popToTables = [this] { exits << QStringLiteral("tables"); };
    s.loadCheckout = [this](QString orderId) { checkoutLoads << orderId; };
    s.formatPrice = [](double amount) { return QStringLiteral("$ ") + QString::number(amount, 'f', 2); };
    s.panels = panels;
    s.checkoutReturn = checkoutReturn;
    s.freshOrderAsked = [this] { return std::exchange(freshOrderAsked, false); };
    return s;
  }

  void open(OrderRouteArgs args = tableOrder(), QSize size = QSize(1051, 800), bool waitForOrder = true) {
    controller = std::make_unique<VantorOrderScreenController>(services(), args);
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/vantor/VantorOrderScreen.qml",
                                            controller.get(), size);
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    controller->start();
    if (!waitForOrder) return;
    spinUntil([&] { return controller->status() == VantorOrderScreenController::Status::Order; });
    ASSERT_EQ(controller->status(), VantorOrderScreenController::Status::Order);
  }

  static OrderRouteArgs tableOrder() {
    OrderRouteArgs args;
    args.navigateTo = NavigateTo::tables;
    args.objectId = QStringLiteral("101");
    args.numberOfGuests = 1;
    return args;
  }

  void addLine(const QString& itemId) {
    const std::optional<SItem> item = run(sl<SItemOperations>()->getItemById(itemId));
    ASSERT_TRUE(item);
    const int before = controller->lineCount();
    engine->add(EventTOrderAdded{*item, {}, std::nullopt});
    spinUntil([&] { return controller->lineCount() == before + 1; });
    ASSERT_EQ(controller->lineCount(), before + 1);
  }

  const OrderLoaded* loadedState() const { return engine->state().as<OrderLoaded>(); }

  template <typename Dialog>
  Dialog* lastDialog() const {
    return host->raised.empty() ? nullptr : qobject_cast<Dialog*>(host->raised.back().get());
  }

  int pushes(const char* route) const {
    return navigator.calls.count(QStringLiteral("push ") + QLatin1String(route));
  }

  std::shared_ptr<OrderBloc> engine;
  std::shared_ptr<OrderItemsBloc> items;
  std::shared_ptr<VantorOrderCubit> view = std::make_shared<VantorOrderCubit>();
  std::shared_ptr<RecordingVantorPanels> panels = std::make_shared<RecordingVantorPanels>();
  std::shared_ptr<VantorCheckoutReturn> checkoutReturn = std::make_shared<VantorCheckoutReturn>();
  VantorHeldNavigator navigator;
  RecordingSideDrawer drawer;
  std::unique_ptr<VantorOrderScreenController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  QTimer shiftAnswer;
  QTimer billPrinted;
  bool holdBills = false;
  bool freshOrderAsked = false;
  bool shiftCreated = true;
  int shiftRequests = 0;
  QStringList exits;
  QStringList bills;
  QStringList checkoutLoads;
};

// The three widths of the layout rule and a phone held upright: side by
// side from 620 (order panel one third, goods two thirds), a sheet below.
TEST_F(VantorOrderScreenTest, LaysOutSideBySideFrom620AndAsASheetBelow) {
  openShift();
  struct Case {
    QSize size;
    bool sideBySide;
  };
  const Case cases[] = {{{619, 900}, false},
                        {{620, 900}, true},
                        {{1051, 800}, true},
                        {{1080, 1920}, true},
                        {{412, 915}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.width());
    open(tableOrder(), c.size);
    ASSERT_TRUE(window->loaded());
    EXPECT_EQ(controller->sideBySide(), c.sideBySide);
    QQuickItem* data = window->item(QStringLiteral("vantorOrderDataPanel"));
    QQuickItem* sheet = window->item(QStringLiteral("vantorSheet"));
    ASSERT_NE(data, nullptr);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(window->shows(QStringLiteral("vantorSheetHandle")), !c.sideBySide);
    if (c.sideBySide) {
      EXPECT_DOUBLE_EQ(data->width(), c.size.width() / 3.0);
      EXPECT_DOUBLE_EQ(sheet->width(), c.size.width() - c.size.width() / 3.0);
      EXPECT_DOUBLE_EQ(sheet->height(), c.size.height());
    } else {
      EXPECT_DOUBLE_EQ(data->width(), c.size.width());
      // The sheet starts at the middle: half the window.
      spinUntil([&] { return sheet->height() == c.size.height() / 2.0; });
      EXPECT_DOUBLE_EQ(sheet->height(), c.size.height() / 2.0);
    }
    for (const char* placeholder : {"vantorLinesPlaceholder", "vantorGoodsPlaceholder"})
      EXPECT_TRUE(window->shows(QLatin1String(placeholder))) << placeholder;
    EXPECT_EQ(panels->asked, (QStringList{"orderData", "header", "goods", "modifiers", "discount"}));
    panels->asked.clear();
    host.reset();
    window.reset();
    controller.reset();
  }
}

TEST_F(VantorOrderScreenTest, TheSheetMovesByTapAndFlingAndAFlingDownFromTheMiddleHidesTheSearch) {
  openShift();
  open(tableOrder(), QSize(412, 915));
  items->add(OrderItemsSearchShowed{true});
  spinUntil([&] { return items->state().showSearch; });
  ASSERT_TRUE(items->state().showSearch);
  controller->flingHandle(800);
  EXPECT_EQ(controller->panelState(), VantorOrderRules::PanelState::close);
  spinUntil([&] { return !items->state().showSearch; });
  EXPECT_FALSE(items->state().showSearch);
  EXPECT_DOUBLE_EQ(controller->sheetHeight(), 0.06 * 412);
  controller->flingHandle(800);
  EXPECT_EQ(controller->panelState(), VantorOrderRules::PanelState::mid);
  // The sheet takes 300 ms to get there.
  QQuickItem* sheet = window->item(QStringLiteral("vantorSheet"));
  spinUntil([&] { return sheet->height() == controller->sheetHeight(); });
  ASSERT_TRUE(window->tap(QStringLiteral("vantorSheetHandle")));
  EXPECT_EQ(controller->panelState(), VantorOrderRules::PanelState::open);
  EXPECT_DOUBLE_EQ(controller->sheetHeight(), 915 - 65);
  controller->flingHandle(-800);
  EXPECT_EQ(controller->panelState(), VantorOrderRules::PanelState::open);
}

TEST_F(VantorOrderScreenTest, TheFooterShowsTheEngineFiguresAndSendWaitsForAChange) {
  openShift();
  open();
  EXPECT_TRUE(window->shows(QStringLiteral("vantorHold")));
  EXPECT_TRUE(window->shows(QStringLiteral("vantorStay")));
  EXPECT_FALSE(controller->sendEnabled());
  EXPECT_FALSE(window->shows(QStringLiteral("vantorDiscountRow")));
  addLine(QStringLiteral("2013"));
  EXPECT_TRUE(controller->sendEnabled());
  const OrderLoaded* state = loadedState();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(window->text(QStringLiteral("vantorSubtotal")),
            QStringLiteral("$ ") + QString::number(state->dOrder.subtotal, 'f', 2));
  EXPECT_EQ(controller->payLabel(),
            QStringLiteral("1 item . Pay $ ") + QString::number(state->dOrder.totalsum, 'f', 2));
  EXPECT_EQ(window->text(QStringLiteral("vantorPay")), controller->payLabel());

  // A quick order, or the quick order's page, shows Send alone.
  OrderRouteArgs quick;
  quick.navigateTo = NavigateTo::order;
  quick.dOrderType = DOrderType::quickOrder;
  host.reset();
  window.reset();
  controller.reset();
  open(quick);
  EXPECT_FALSE(window->shows(QStringLiteral("vantorHold")));
  EXPECT_FALSE(window->shows(QStringLiteral("vantorStay")));
  EXPECT_TRUE(window->shows(QStringLiteral("vantorSend")));
}

// Hold and Stay keep every line, chosen or not, and leave once the order
// is stored; Hold sends no kitchen ticket and a failed save stays.
TEST_F(VantorOrderScreenTest, HoldAndStayKeepTheLinesAndLeaveOnlyAfterTheSave) {
  struct Case {
    const char* name;
    bool hold;
  };
  for (const Case c : {Case{"hold", true}, Case{"stay", false}}) {
    SCOPED_TRACE(c.name);
    openShift();
    open();
    addLine(QStringLiteral("2013"));
    addLine(QStringLiteral("2009"));
    const OrderLoaded* state = loadedState();
    ASSERT_NE(state, nullptr);
    view->addToSelectedOrderItems(state->tabOrders.at(state->currentTab).front(), state->currentTab, {});
    exits.clear();
    if (c.hold)
      controller->hold();
    else
      controller->stay();
    EXPECT_TRUE(view->selectedOrderItems().empty());
    EXPECT_TRUE(exits.isEmpty());
    spinUntil([&] { return !exits.isEmpty(); });
    EXPECT_EQ(exits, QStringList{"tables"});
    const OrderLoaded* stored = loadedState();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(account
                  ->rows(QStringLiteral("t_order"), QStringLiteral("orderid = '") + stored->dOrder.id +
                                                        QStringLiteral("' AND parentid = '0'"))
                  .size(),
              2u);
    host.reset();
    window.reset();
    controller.reset();
  }
}

TEST_F(VantorOrderScreenTest, AHoldWhoseSaveFailsStaysAndShowsTheFailure) {
  openShift();
  open();
  addLine(QStringLiteral("2013"));
  server.reply("/api/v1.9/addOrder", Json{{"error", true}, {"message", "Database is busy"}}, 500);
  controller->hold();
  spinUntil([&] { return pushes("CustomStatusRoute") == 1; });
  EXPECT_EQ(pushes("CustomStatusRoute"), 1);
  EXPECT_EQ(navigator.lastArgs<CustomStatusRouteArgs>().status, CustomStatusType::failure);
  EXPECT_TRUE(exits.isEmpty());
}

// Pay opens the checkout once per load; its close reloads the order from
// the checkout with the state that opened it.
TEST_F(VantorOrderScreenTest, PayOpensTheCheckoutOnceAndItsCloseReloadsTheOrder) {
  openShift();
  open();
  items->add(OrderItemsSearched{QStringLiteral("cur")});
  spinUntil([&] { return items->state().searchText == QStringLiteral("cur"); });
  const std::size_t before = states.size();
  controller->pay();
  spinUntil([&] { return items->state().searchText.isEmpty(); });
  EXPECT_TRUE(items->state().searchText.isEmpty());
  QTest::qWait(30);
  // Nothing to pay for: no submit.
  for (std::size_t i = before; i < states.size(); ++i) {
    const OrderInProgress* progress = states[i].as<OrderInProgress>();
    EXPECT_FALSE(progress && progress->message == QStringLiteral("Submitting Order"));
  }
  EXPECT_EQ(pushes("OrderCheckoutRoute"), 0);

  addLine(QStringLiteral("2013"));
  controller->pay();
  spinUntil([&] { return pushes("OrderCheckoutRoute") == 1; });
  ASSERT_EQ(pushes("OrderCheckoutRoute"), 1);
  const auto& args = navigator.lastArgs<OrderCheckoutRouteArgs>();
  EXPECT_FALSE(args.orderId.isEmpty());
  EXPECT_EQ(args.navigateTo, NavigateTo::tables);
  // A second state towards the checkout without an initial state between.
  controller->pay();
  QTest::qWait(50);
  EXPECT_EQ(pushes("OrderCheckoutRoute"), 1);

  ASSERT_TRUE(checkoutReturn->pending);
  EXPECT_TRUE(checkoutReturn->pending->fromCheckout);
  EXPECT_EQ(checkoutReturn->pending->orderId, args.orderId);
  const std::size_t initials = of<OrderScreenInitial>().size();
  navigator.closeTop();
  spinUntil([&] { return of<OrderScreenInitial>().size() > initials; });
  EXPECT_GT(of<OrderScreenInitial>().size(), initials);
  EXPECT_FALSE(checkoutReturn->pending);
  spinUntil([&] { return controller->status() == VantorOrderScreenController::Status::Order; });
  EXPECT_EQ(loadedState()->dOrder.id, args.orderId);
}

// The page stays under the checkout it opened (a part paid in cash first
// and its thank-you page closed on the way back to the checkout): once the
// order is paid and a fresh one asked for, the checkout's close sends no
// reload of the paid order, which would open it over the fresh one as
// closed; an order not paid is reloaded.
TEST_F(VantorOrderScreenTest, TheCheckoutsCloseAfterAPaidOrderReloadsNotThePaidOrder) {
  openShift();
  open();
  addLine(QStringLiteral("2013"));
  struct Case {
    const char* name;
    bool freshAsked;
    bool reloads;
  };
  // Not paid first: its reload readies the page for the next checkout.
  const Case cases[] = {{"not paid", false, true}, {"paid, a fresh order asked", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int opened = pushes("OrderCheckoutRoute");
    controller->pay();
    spinUntil([&] { return pushes("OrderCheckoutRoute") == opened + 1; });
    ASSERT_TRUE(checkoutReturn->pending);
    const QString id = checkoutReturn->pending->orderId;
    QTest::qWait(30);
    freshOrderAsked = c.freshAsked;
    const std::size_t before = states.size();
    navigator.closeTop();
    spinUntil([&] { return !checkoutReturn->pending; });
    QTest::qWait(50);
    EXPECT_FALSE(checkoutReturn->pending);
    EXPECT_FALSE(freshOrderAsked);
    EXPECT_EQ(states.size() > before, c.reloads);
    if (c.reloads) {
      spinUntil([&] { return loadedState() && loadedState()->dOrder.id == id; });
      ASSERT_TRUE(loadedState());
      EXPECT_EQ(loadedState()->dOrder.id, id);
    }
  }
}

// The page made again on the way back to the order page: after a paid order
// on the way to a fresh one it loads nothing, also once the reload the
// checkout owed was spent (the way back to the checkout after a part
// payment closes it first), and keeps the engine's order; otherwise, with
// nothing owed, it makes its first load.
TEST_F(VantorOrderScreenTest, APageBackFromAPaidOrderLoadsNothingEvenWithNoReloadOwed) {
  openShift();
  open();
  addLine(QStringLiteral("2013"));
  controller->pay();
  spinUntil([&] { return pushes("OrderCheckoutRoute") == 1; });
  ASSERT_TRUE(checkoutReturn->pending);
  // The page goes while the checkout shows; the checkout closes with no
  // page to take the reload.
  window.reset();
  controller.reset();
  navigator.closeTop();
  spinUntil([&] { return !checkoutReturn->pending; });
  ASSERT_FALSE(checkoutReturn->pending);

  struct Case {
    const char* name;
    bool paid;
    bool loads;
  };
  const Case cases[] = {{"paid", true, false}, {"not paid", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = states.size();
    VantorOrderServices s = services();
    s.pageReturn = std::make_shared<OrderPageReturn>();
    controller = std::make_unique<VantorOrderScreenController>(std::move(s), tableOrder());
    controller->comeBack(c.paid, false);
    QTest::qWait(50);
    // A load takes the engine through its states; a page that loads
    // nothing leaves it as it was.
    EXPECT_EQ(states.size() > before, c.loads);
    controller.reset();
  }
}

// Send hands the new lines to the kitchen at once, as its name says.
TEST_F(VantorOrderScreenTest, SendSendsTheLinesToTheKitchenAndFollowsTheEngineToTheTables) {
  openShift();
  open();
  controller->send();
  QTest::qWait(30);
  EXPECT_TRUE(exits.isEmpty());
  addLine(QStringLiteral("2013"));
  ASSERT_TRUE(window->tap(QStringLiteral("vantorSend")));
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"tables"});
  EXPECT_FALSE(loadedState()->isChanged);
  const Json lines = account->rows(QStringLiteral("t_order"), QStringLiteral("orderid = '") +
                                                                  loadedState()->dOrder.id +
                                                                  QStringLiteral("' AND parentid = '0'"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(json::text(lines[0], "printed"), "0");
}

// The shift page is no trap: its back key leads to the tables and the
// drawer key stays beside it.
TEST_F(VantorOrderScreenTest, TheShiftClosedPageHasItsBackKeyAndTheDrawer) {
  open(tableOrder(), QSize(1051, 800), false);
  spinUntil([&] { return controller->status() == VantorOrderScreenController::Status::ShiftClosed; });
  ASSERT_EQ(controller->status(), VantorOrderScreenController::Status::ShiftClosed);
  ASSERT_TRUE(window->tap(QStringLiteral("vantorShiftClosedDrawer")));
  EXPECT_EQ(drawer.opens, 1);
  ASSERT_TRUE(window->tap(QStringLiteral("vantorShiftClosedBack")));
  EXPECT_EQ(exits, QStringList{"tables"});
}

// Nor is the page of a read that got no answer: while it waits for the back
// office it keeps its message, its back key to the tables and the drawer.
TEST_F(VantorOrderScreenTest, APageWaitingForTheServerHasItsBackKeyAndTheDrawer) {
  openShift();
  server.kill();
  open(tableOrder(), QSize(1051, 800), false);
  spinUntil([&] { return controller->waitingForServer(); });
  ASSERT_TRUE(controller->waitingForServer());
  EXPECT_EQ(controller->status(), VantorOrderScreenController::Status::Progress);
  EXPECT_TRUE(controller->statusMessage().startsWith(QStringLiteral("Cannot reach the back office")))
      << controller->statusMessage().toStdString();
  ASSERT_TRUE(window->tap(QStringLiteral("vantorShiftClosedDrawer")));
  EXPECT_EQ(drawer.opens, 1);
  ASSERT_TRUE(window->tap(QStringLiteral("vantorShiftClosedBack")));
  EXPECT_EQ(exits, QStringList{"tables"});
}

TEST_F(VantorOrderScreenTest, OpenShiftClosesOnlyItsQuestionAndReloadsOnceTheShiftExists) {
  open(tableOrder(), QSize(1051, 800), false);
  spinUntil([&] { return controller->status() == VantorOrderScreenController::Status::ShiftClosed; });
  ASSERT_EQ(controller->status(), VantorOrderScreenController::Status::ShiftClosed);
  EXPECT_EQ(window->text(QStringLiteral("vantorOpenShiftHint")),
            QStringLiteral("To make sales, you have to open the shift."));
  ASSERT_TRUE(window->tap(QStringLiteral("vantorOpenShift")));
  auto* question = lastDialog<KitConfirmDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->title(), AppLocalizations::instance().text(u"orderOrderScreenButtonsOpenShift"));
  EXPECT_EQ(question->message(), QStringLiteral("Are you sure you want to open the shift?"));
  const int pagesBefore = navigator.stack.size();
  question->confirm();
  spinUntil([&] { return shiftRequests == 1; });
  const std::size_t before = states.size();
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(states.size(), before);
  EXPECT_EQ(navigator.stack.size(), pagesBefore);
  EXPECT_FALSE(navigator.calls.contains(QStringLiteral("pop")));
  shiftAnswer.start(0);
  spinUntil([&] { return controller->status() == VantorOrderScreenController::Status::Order; });
  EXPECT_EQ(controller->status(), VantorOrderScreenController::Status::Order);
}

TEST_F(VantorOrderScreenTest, AStoredOrderLoadsTheCheckoutOnceAndAClosedOneSaysSo) {
  openShift();
  storeOrder(QStringLiteral("700"));
  OrderRouteArgs args = tableOrder();
  args.dOrder = Json{{"id", "700"}};
  open(args);
  engine->add(OrderEventReloaded{});
  QTest::qWait(50);
  EXPECT_EQ(checkoutLoads, QStringList{"700"});
  host.reset();
  window.reset();
  controller.reset();
  checkoutLoads.clear();
  open();
  EXPECT_TRUE(checkoutLoads.isEmpty());

  storeOrder(QStringLiteral("701"), DOrderType::tableService, QStringLiteral("1"), {}, QStringLiteral("1"));
  OrderRouteArgs closed = tableOrder();
  closed.dOrder = Json{{"id", "701"}};
  engine->add(OrderScreenRules::firstLoad(closed));
  spinUntil([&] { return lastDialog<KitAlertDialog>() != nullptr; });
  auto* alert = lastDialog<KitAlertDialog>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), QStringLiteral("Order is closed"));
  EXPECT_TRUE(alert->message().contains(QStringLiteral("is closed")));
  EXPECT_EQ(controller->status(), VantorOrderScreenController::Status::Loading);
}

// A reload that asks for the bill prints it first and only then leads on;
// one that leads to the delivery board leads this page nowhere.
TEST_F(VantorOrderScreenTest, TheBillPrintsBeforeTheTablesAndTheDeliveryLeadsNowhere) {
  openShift();
  open();
  holdBills = true;
  AOrder printed;
  printed.dOrder.id = QStringLiteral("bill-1");
  OrderEventReloaded reload;
  reload.close = true;
  reload.navigateTo = NavigateTo::tables;
  reload.printBill = true;
  reload.aOrder = printed;
  engine->add(reload);
  spinUntil([&] { return !bills.isEmpty(); });
  EXPECT_EQ(bills, QStringList{"bill-1"});
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(exits.isEmpty());
  billPrinted.start(0);
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"tables"});

  exits.clear();
  const int calls = navigator.calls.size();
  OrderEventReloaded delivery;
  delivery.close = true;
  delivery.navigateTo = NavigateTo::delivery;
  engine->add(delivery);
  spinUntil([&] { return loadedState() && loadedState()->navigateTo == NavigateTo::delivery; });
  ASSERT_TRUE(loadedState() && loadedState()->navigateTo == NavigateTo::delivery);
  QTest::qWait(30);
  EXPECT_TRUE(exits.isEmpty());
  EXPECT_EQ(navigator.calls.size(), calls);
}

// The goods area follows only the showing states; a cover left open shows
// again on the next page, while the last order's selection does not.
TEST_F(VantorOrderScreenTest, TheGoodsCoverFollowsTheShowingStatesOnly) {
  openShift();
  open();
  QSignalSpy goods(controller.get(), &VantorOrderScreenController::goodsChanged);
  ASSERT_TRUE(window->tap(QStringLiteral("vantorDiscount")));
  EXPECT_EQ(controller->cover(), VantorOrderScreenController::Cover::Discount);
  EXPECT_TRUE(window->shows(QStringLiteral("vantorDiscountSlot")));
  view->showVantorItemModifier(QStringLiteral("2013"), {}, QStringLiteral("101"), TOrder{}, false);
  EXPECT_EQ(controller->cover(), VantorOrderScreenController::Cover::Modifiers);
  EXPECT_TRUE(window->shows(QStringLiteral("vantorModifiersSlot")));
  EXPECT_FALSE(window->shows(QStringLiteral("vantorDiscountSlot")));
  const int rebuilt = goods.count();
  view->addToSelectedOrderItems(TOrder{}, 0, {});
  view->changeSelectedGroup(QStringLiteral("g1"));
  EXPECT_EQ(goods.count(), rebuilt);
  EXPECT_EQ(controller->cover(), VantorOrderScreenController::Cover::Modifiers);

  host.reset();
  window.reset();
  controller.reset();
  EXPECT_TRUE(view->selectedOrderItems().empty());
  open();
  EXPECT_EQ(controller->cover(), VantorOrderScreenController::Cover::Modifiers);
  ASSERT_TRUE(window->tap(QStringLiteral("vantorModifiersClose")));
  EXPECT_EQ(controller->cover(), VantorOrderScreenController::Cover::None);
  ASSERT_TRUE(window->tap(QStringLiteral("vantorMenuButton")));
  EXPECT_EQ(drawer.opens, 1);
}

}  // namespace
