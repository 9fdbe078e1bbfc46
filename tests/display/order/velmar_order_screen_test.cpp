#include <gtest/gtest.h>

#include <QTimer>

#include <qcoro/qcorosignal.h>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_recorders.h"
#include "display/order/order_dialogs.h"
#include "display/order/order_screen_controller.h"
#include "display/order/order_tile_ports.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/settings/interface_settings.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

namespace {

// The dialogs and the increments the screen hands on, as they were asked for.
class RecordingOrderTilePorts : public OrderTilePorts {
 public:
  QCoro::Task<std::optional<QString>> openPrice(SItem item) override {
    priced << item.id;
    if (prices.isEmpty()) co_return std::nullopt;
    co_return prices.takeFirst();
  }
  void chooseModifiers(SItem item, std::vector<SModifier>, std::vector<TOrder>) override { modified << item.id; }
  void itemDetails(SItem item) override { details << item.id; }
  QCoro::Task<std::optional<bool>> toGoClient(QString) override {
    ++clientSheets;
    co_return std::nullopt;
  }
  void incrementLine(QString lineId, double amount) override { increments << lineId + '+' + QString::number(amount); }

  QStringList prices;  // the texts the open-price calculator answers, in turn
  QStringList priced;
  QStringList modified;
  QStringList details;
  QStringList increments;
  int clientSheets = 0;
};

// The Velmar order page over the real order engine on the simulated back
// office and the menu side on the local database with the demo catalogue
// (Mains holds the out-of-stock pizza 2009 and the curry 2013 with 5 left).
class VelmarOrderScreenTest : public OrderBlocTest {
 protected:
  void prepareReferenceData() override {
    account->putRows(QStringLiteral("s_stop_list"),
                     Json::array({stopRow("2", "2009", "0"), stopRow("3", "2013", "5")}));
  }

  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    for (const char* table : {"s_shtrih", "s_pictures", "s_time_price", "t_time_price_ap", "t_time_price_items",
                              "t_menu_items", "t_menu_schedule", "s_menu"}) {
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    }
    engine = std::shared_ptr<OrderBloc>(std::move(bloc));
    OrderItemsBloc::Services s;
    s.items = sl<SItemOperations>();
    s.menus = sl<GetLocalMenus>();
    s.stopList = sl<GetLocalStopList>();
    s.orderSettings = [this] { return orderSettings; };
    s.edition = [] { return AppInterface::velmarpos; };
    s.toOrder = [this](OrderEvent event) { engine->add(std::move(event)); };
    s.showNoItems = [] {};
    items = std::make_shared<OrderItemsBloc>(std::move(s));
  }

  void TearDown() override {
    if (host) {
      for (const auto& dialog : host->raised) dialog->dismiss();
    }
    QCoreApplication::processEvents();
    host.reset();
    window.reset();
    controller.reset();
    QCoreApplication::processEvents();
    items.reset();
    engine.reset();
    OrderBlocTest::TearDown();
  }

  static Json stopRow(const char* id, const char* itemId, const char* stock) {
    return Json{{"id", id},        {"employeeid", "1"}, {"apid", "1"},    {"menu_item_id", itemId}, {"mark_deleted", "0"},
                {"is_group", "0"}, {"mon", "1"},        {"tue", "1"},     {"wed", "1"},             {"thu", "1"},
                {"fri", "1"},      {"sat", "1"},        {"sun", "1"},     {"source", "pos"},        {"stock_quantity", stock},
                {"dtedit", BackOfficeAccount::now().toStdString()}};
  }

  OrderScreenServices services() {
    OrderScreenServices s;
    s.order = engine;
    s.items = items;
    s.navigator = &navigator;
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.tiles = tiles;
    s.modifiersOf = [](SItem) -> QCoro::Task<std::vector<SModifier>> { co_return std::vector<SModifier>{}; };
    s.loadReasons = [this] { ++reasonLoads; };
    s.resetCustomerScreen = [this]() -> QCoro::Task<> {
      ++resets;
      co_return;
    };
    s.edition = [] { return AppInterface::velmarpos; };
    s.orderSettings = [this] { return orderSettings; };
    s.openShift = [this]() -> QCoro::Task<bool> {
      ++shiftRequests;
      co_await qCoro(&shiftAnswer, &QTimer::timeout);
      if (shiftCreated) openShift();
      co_return shiftCreated;
    };
    s.popToTables = [this] { exits << QStringLiteral("popToTables"); };
    s.pushToTables = [this] { exits << QStringLiteral("pushToTables"); };
    s.popToDelivery = [this] { exits << QStringLiteral("popToDelivery"); };
    s.backToDelivery = [this] { exits << QStringLiteral("backToDelivery"); };
    s.backToOrderList = [this] { exits << QStringLiteral("backToOrderList"); };
    return s;
  }

  // The page for a new order at table T1 (101), shown in a 1280 by 800 window.
  void open(OrderRouteArgs args = tableOrder(), bool waitForOrder = true) {
    controller = std::make_unique<OrderScreenController>(services(), args);
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderScreen.qml",
                                            controller.get(), QSize(1280, 800));
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    controller->start();
    if (!waitForOrder) return;
    spinUntil([&] { return controller->status() == OrderScreenController::Status::Order && !controller->noItems(); });
    ASSERT_EQ(controller->status(), OrderScreenController::Status::Order);
  }

  static OrderRouteArgs tableOrder() {
    OrderRouteArgs args;
    args.navigateTo = NavigateTo::tables;
    args.objectId = QStringLiteral("101");
    args.numberOfGuests = 2;
    return args;
  }

  int tileIndex(const QString& name) const {
    const auto& rows = controller->tileRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == name) return static_cast<int>(i);
    return -1;
  }

  // Taps the tile named `name` in the grid, once it shows.
  void tapTile(const QString& name) {
    spinUntil([&] { return tileIndex(name) >= 0; });
    const int index = tileIndex(name);
    QStringList shown;
    for (const OrderMenuTileRow& row : controller->tileRows()) shown << row.name;
    ASSERT_GE(index, 0) << name.toStdString() << " among " << shown.join(u',').toStdString();
    QQuickItem* tile = window->row(QStringLiteral("orderGoodsGrid"), index);
    ASSERT_NE(tile, nullptr);
    window->tap(tile);
  }

  // Opens the category `name` of the main menu.
  void openCategory(const QString& name) {
    if (controller->showMenuBack()) {
      controller->menuHome();
      spinUntil([&] { return !controller->showMenuBack(); });
    }
    tapTile(QStringLiteral("Main menu"));
    spinUntil([&] { return controller->pathTitle() == QStringLiteral("Main menu"); });
    tapTile(name);
    spinUntil([&] { return controller->pathTitle() == name; });
    ASSERT_EQ(controller->pathTitle(), name);
  }

  const OrderLoaded* loadedState() const { return engine->state().as<OrderLoaded>(); }

  int linesOf(const QString& itemId) const {
    const OrderLoaded* state = loadedState();
    int count = 0;
    if (!state) return 0;
    for (const auto& [seat, lines] : state->tabOrders)
      for (const TOrder& line : lines)
        if (line.itemid == itemId) ++count;
    return count;
  }

  QStringList alerts() const {
    QStringList shown;
    for (const auto& dialog : host->raised)
      if (const auto* alert = qobject_cast<KitAlertDialog*>(dialog.get())) shown << alert->message();
    return shown;
  }

  // A tap on the named item of a raised dialog; false when none shows.
  bool tapOverlay(const QString& name) {
    QQuickItem* found = overlayChild(window->view().contentItem(), name);
    if (!found || !found->isVisible()) return false;
    window->tap(found);
    return true;
  }
  static QQuickItem* overlayChild(QQuickItem* parent, const QString& name) {
    for (QQuickItem* child : parent->childItems()) {
      if (child->objectName() == name) return child;
      if (QQuickItem* found = overlayChild(child, name)) return found;
    }
    return nullptr;
  }

  template <typename Dialog>
  Dialog* lastDialog() const {
    return host->raised.empty() ? nullptr : qobject_cast<Dialog*>(host->raised.back().get());
  }

  std::shared_ptr<OrderBloc> engine;
  std::shared_ptr<OrderItemsBloc> items;
  std::shared_ptr<RecordingOrderTilePorts> tiles = std::make_shared<RecordingOrderTilePorts>();
  RecordingCheckoutNavigator navigator;
  Json orderSettings = InterfaceSettings::defaultOrderSettings();
  std::unique_ptr<OrderScreenController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  QTimer shiftAnswer;
  bool shiftCreated = true;
  QStringList exits;
  int reasonLoads = 0;
  int resets = 0;
  int shiftRequests = 0;
};

}  // namespace

TEST_F(VelmarOrderScreenTest, TileTapsAddLinesAndTheStopListRefusesOnlyAnEmptyStock) {
  openShift();
  open();
  EXPECT_EQ(reasonLoads, 1);
  EXPECT_EQ(window->text(QStringLiteral("orderCaption")), "T1");
  EXPECT_FALSE(controller->payEnabled());
  EXPECT_LT(window->item(QStringLiteral("orderPay"))->opacity(), 1.0);

  openCategory(QStringLiteral("Mains"));
  const auto& rows = controller->tileRows();
  const OrderMenuTileRow& pizza = rows[static_cast<std::size_t>(tileIndex(QStringLiteral("Margherita pizza")))];
  EXPECT_EQ(pizza.stock, OrderTileStock::OutOfStock);
  EXPECT_EQ(pizza.stockText, "Out of Stock");
  const OrderMenuTileRow& curry = rows[static_cast<std::size_t>(tileIndex(QStringLiteral("Chicken curry")))];
  EXPECT_EQ(curry.stock, OrderTileStock::StockCount);
  EXPECT_EQ(curry.stockText, "Stock Count: 5");
  EXPECT_EQ(curry.price, DecimalExtension::correctWithMark(14.5));

  tapTile(QStringLiteral("Margherita pizza"));
  spinUntil([&] { return !alerts().isEmpty(); });
  EXPECT_EQ(alerts(), QStringList{"You can't add this item\nOut of stock!"});
  lastDialog<KitAlertDialog>()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  tapTile(QStringLiteral("Chicken curry"));
  spinUntil([&] { return linesOf(QStringLiteral("2013")) == 1 && controller->payEnabled(); });
  EXPECT_EQ(linesOf(QStringLiteral("2013")), 1);
  EXPECT_EQ(linesOf(QStringLiteral("2009")), 0);
  EXPECT_TRUE(controller->payEnabled());
  EXPECT_EQ(window->item(QStringLiteral("orderPay"))->opacity(), 1.0);
  spinUntil([&] { return controller->tileRows()[static_cast<std::size_t>(tileIndex("Chicken curry"))].seatCount == 1; });
  EXPECT_EQ(controller->tileRows()[static_cast<std::size_t>(tileIndex("Chicken curry"))].seatCount, 1);
  ASSERT_FALSE(controller->lineRows().empty());
  EXPECT_EQ(controller->lineRows().back().text, "Chicken curry");
  // The only positive line shows expanded.
  EXPECT_TRUE(controller->lineRows().back().expanded);
}

TEST_F(VelmarOrderScreenTest, SeatTabsMoveTheEngineAndTheMenuAndTheAllSeatsListHeadsEachSeat) {
  openShift();
  open();
  const int tabs = static_cast<int>(controller->seatTabRows().size());
  ASSERT_GE(tabs, 2);
  openCategory(QStringLiteral("Mains"));

  ASSERT_TRUE(window->tap(QStringLiteral("orderAddSeat")));
  spinUntil([&] { return static_cast<int>(controller->seatTabRows().size()) == tabs + 1; });
  ASSERT_EQ(static_cast<int>(controller->seatTabRows().size()), tabs + 1);

  // Seat 1 and the last seat each get a cheeseburger.
  QQuickItem* first = window->row(QStringLiteral("orderSeatTabs"), 1);
  ASSERT_NE(first, nullptr);
  window->tap(first);
  spinUntil([&] { return engine->state().as<OrderLoaded>()->currentTab == 1 && items->state().seatIndex == 1; });
  EXPECT_EQ(items->state().seatIndex, 1);
  EXPECT_TRUE(controller->seatTabRows()[1].selected);
  tapTile(QStringLiteral("Cheeseburger"));
  spinUntil([&] { return linesOf(QStringLiteral("2008")) == 1; });

  QQuickItem* last = window->row(QStringLiteral("orderSeatTabs"), tabs);
  ASSERT_NE(last, nullptr);
  window->tap(last);
  spinUntil([&] { return loadedState()->currentTab == tabs && items->state().seatIndex == tabs; });
  EXPECT_EQ(items->state().seatIndex, tabs);
  tapTile(QStringLiteral("Cheeseburger"));
  spinUntil([&] { return linesOf(QStringLiteral("2008")) == 2; });

  const std::vector<OrderSeatTabRow>& tabRows = controller->seatTabRows();
  EXPECT_EQ(tabRows[0].label, "ALL SEATS");
  EXPECT_EQ(tabRows[0].amount, QString::number(loadedState()->seatTotals[1] + loadedState()->seatTotals[tabs], 'f', 2));

  window->tap(window->row(QStringLiteral("orderSeatTabs"), 0));
  spinUntil([&] { return loadedState()->currentTab == 0; });
  QStringList headers;
  for (const OrderLineRow& row : controller->lineRows())
    if (row.kind == OrderLineRowKind::SeatHeader) headers << row.text;
  EXPECT_EQ(headers, (QStringList{"Seat # 1", "Seat # " + QString::number(tabs)}));
  QQuickItem* header = window->row(QStringLiteral("orderLines"), 0);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->property("text").toString(), "Seat # 1");
}

TEST_F(VelmarOrderScreenTest, TheFinishingKeysSendTheirEventsAndPayOpensTheCheckoutOnce) {
  openShift();
  open();
  EXPECT_TRUE(window->shows(QStringLiteral("orderSave")));
  EXPECT_TRUE(window->shows(QStringLiteral("orderSend")));
  EXPECT_FALSE(controller->saveEnabled());
  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Cheeseburger"));
  spinUntil([&] { return linesOf(QStringLiteral("2008")) == 1 && controller->saveEnabled(); });
  EXPECT_TRUE(controller->saveEnabled());
  EXPECT_TRUE(controller->sendEnabled());

  ASSERT_TRUE(window->tap(QStringLiteral("orderPay")));
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")); });
  ASSERT_EQ(navigator.calls.count(QStringLiteral("push OrderCheckoutRoute")), 1) << navigator.calls.join(',').toStdString();
  const auto& checkout = navigator.lastArgs<OrderCheckoutRouteArgs>();
  EXPECT_EQ(checkout.navigateTo, NavigateTo::tables);
  EXPECT_EQ(checkout.dOrderType, DOrderType::tableService);
  EXPECT_FALSE(checkout.orderId.isEmpty());
  EXPECT_FALSE(checkout.idout.isEmpty());
  EXPECT_FALSE(checkout.tableName.has_value());
}

TEST_F(VelmarOrderScreenTest, AQuickOrderShowsOnlyPrintAndPayAndAScanAddsTheScannedItem) {
  openShift();
  OrderRouteArgs quick;
  quick.navigateTo = NavigateTo::order;
  quick.dOrderType = DOrderType::quickOrder;
  open(quick);
  EXPECT_FALSE(window->shows(QStringLiteral("orderSave")));
  EXPECT_FALSE(window->shows(QStringLiteral("orderSend")));
  EXPECT_TRUE(window->shows(QStringLiteral("orderPrint")));
  EXPECT_TRUE(window->shows(QStringLiteral("orderPay")));
  EXPECT_FALSE(window->shows(QStringLiteral("orderAddSeat")));
  EXPECT_FALSE(window->shows(QStringLiteral("orderBackArrow")));
  EXPECT_TRUE(window->shows(QStringLiteral("orderDrawerButton")));
  EXPECT_TRUE(window->shows(QStringLiteral("orderCreateNew")));
  EXPECT_FALSE(controller->createNewEnabled());

  // The keyboard-wedge scanner types the cola's barcode and Enter.
  for (const char digit : std::string("46000002025")) QTest::keyClick(&window->view(), digit);
  QTest::keyClick(&window->view(), Qt::Key_Return);
  spinUntil([&] { return linesOf(QStringLiteral("2025")) == 1; });
  EXPECT_EQ(linesOf(QStringLiteral("2025")), 1);
  spinUntil([&] { return controller->createNewEnabled(); });
  EXPECT_TRUE(controller->createNewEnabled());
}

TEST_F(VelmarOrderScreenTest, TheBackArrowFromTheTablesClearsTheMarkAndAsksWhenChanged) {
  openShift();
  open();
  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Cheeseburger"));
  spinUntil([&] { return loadedState() && loadedState()->isChanged; });

  ASSERT_TRUE(window->tap(QStringLiteral("orderBackArrow")));
  auto* question = lastDialog<OrderQuestionDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->title(), "Do you want to save the changes?");
  EXPECT_TRUE(exits.isEmpty());
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderQuestionNo")));
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"pushToTables"});
  EXPECT_FALSE(question->isOpen());
}

TEST_F(VelmarOrderScreenTest, OpenShiftReloadsTheOrderOnlyOnceTheShiftHasBeenCreated) {
  // No shift is open: a new order shows the shift-closed page.
  open(tableOrder(), false);
  spinUntil([&] { return controller->status() == OrderScreenController::Status::ShiftClosed; });
  ASSERT_EQ(controller->status(), OrderScreenController::Status::ShiftClosed);
  ASSERT_TRUE(window->shows(QStringLiteral("orderOpenShift")));

  ASSERT_TRUE(window->tap(QStringLiteral("orderOpenShift")));
  ASSERT_NE(lastDialog<OrderQuestionDialog>(), nullptr);
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderQuestionYes")));
  spinUntil([&] { return shiftRequests == 1; });
  ASSERT_EQ(shiftRequests, 1);
  // However long the back office takes, nothing loads before it answers.
  const std::size_t before = states.size();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(states.size(), before);
  EXPECT_EQ(controller->status(), OrderScreenController::Status::ShiftClosed);

  shiftAnswer.start(0);
  spinUntil([&] { return controller->status() == OrderScreenController::Status::Order; });
  EXPECT_EQ(controller->status(), OrderScreenController::Status::Order);
  EXPECT_EQ(loadedState()->dOrder.objectid, "101");
}

TEST_F(VelmarOrderScreenTest, AShiftThatCouldNotBeOpenedIsSaidAndLoadsNothing) {
  shiftCreated = false;
  open(tableOrder(), false);
  spinUntil([&] { return controller->status() == OrderScreenController::Status::ShiftClosed; });
  ASSERT_TRUE(window->tap(QStringLiteral("orderOpenShift")));
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderQuestionYes")));
  shiftAnswer.start(0);
  spinUntil([&] { return !alerts().isEmpty(); });
  EXPECT_EQ(alerts(), QStringList{"The shift could not be opened. Please try again."});
  EXPECT_EQ(controller->status(), OrderScreenController::Status::ShiftClosed);
}
