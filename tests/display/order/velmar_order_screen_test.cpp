#include <gtest/gtest.h>

#include <QFont>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "display/access_pin/access_pin_prompt.h"
#include "display/order/velmar_order_screen_fixture.h"
#include "domain/navigation/scanner_routes.h"
#include "ui_kit/kit_theme.h"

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

// Every tile counts the chosen seat's lines of its item, whichever tile a
// step changed: taps of two items, a seat with none of them and the way back.
TEST_F(VelmarOrderScreenTest, EveryTileCountsTheChosenSeatsLinesOfItsItemAsTapsAndSeatsChange) {
  openShift();
  open();
  const int tabs = static_cast<int>(controller->seatTabRows().size());
  ASSERT_GE(tabs, 2);
  openCategory(QStringLiteral("Mains"));
  ASSERT_TRUE(window->tap(QStringLiteral("orderAddSeat")));
  spinUntil([&] { return static_cast<int>(controller->seatTabRows().size()) == tabs + 1; });
  ASSERT_EQ(static_cast<int>(controller->seatTabRows().size()), tabs + 1);

  // The tiles whose count differs from the chosen seat's lines of their item.
  const auto wrongTiles = [&] {
    QStringList wrong;
    const OrderLoaded* state = loadedState();
    const auto& tiles = controller->tileRows();
    const auto& menu = items->state().items;
    if (!state || tiles.size() != menu.size()) return QStringList{QStringLiteral("(tiles not shown)")};
    const auto seat = state->tabOrders.find(state->currentTab);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      int lines = 0;
      if (seat != state->tabOrders.end())
        for (const TOrder& line : seat->second) lines += line.itemid == menu[i].id ? static_cast<int>(std::lround(line.quantity)) : 0;
      if (tiles[i].seatCount != lines) wrong << tiles[i].name + QLatin1Char('=') + QString::number(tiles[i].seatCount);
    }
    return wrong;
  };
  const auto chooseSeat = [&](int tab) {
    window->tap(window->row(QStringLiteral("orderSeatTabs"), tab));
    spinUntil([&] { return loadedState()->currentTab == tab && items->state().seatIndex == tab; });
  };
  // Takes the chosen seat's last line of the tile's item off the order.
  const auto removeLine = [&](const QString& tile) {
    const int index = tileIndex(tile);
    ASSERT_GE(index, 0);
    const QString itemId = items->state().items[static_cast<std::size_t>(index)].id;
    const OrderLoaded* state = loadedState();
    const auto seat = state->tabOrders.find(state->currentTab);
    ASSERT_NE(seat, state->tabOrders.end());
    const auto line = std::find_if(seat->second.rbegin(), seat->second.rend(),
                                   [&](const TOrder& l) { return l.itemid == itemId; });
    ASSERT_NE(line, seat->second.rend());
    engine->add(OrderEventTOrderDecremented{*line, std::nullopt, QStringLiteral("Remove item")});
  };
  struct Step {
    const char* what;
    const char* tile;     // tapped, or none
    const char* removed;  // the tile whose item loses a line, or none
    int seat;             // chosen first, or -1
    int lines;            // the order's lines after the step
  };
  const Step steps[] = {
      {"a cheeseburger on seat 1", "Cheeseburger", nullptr, 1, 1},
      {"a second cheeseburger", "Cheeseburger", nullptr, -1, 2},
      {"a chicken curry beside them", "Chicken curry", nullptr, -1, 3},
      {"the curry taken off again, on the same seat", nullptr, "Chicken curry", -1, 2},
      {"a chicken curry once more", "Chicken curry", nullptr, -1, 3},
      {"the new seat, holding nothing", nullptr, nullptr, tabs, 3},
      {"a chicken curry on the new seat", "Chicken curry", nullptr, -1, 4},
      {"back to seat 1", nullptr, nullptr, 1, 4},
  };
  for (const Step& step : steps) {
    if (step.seat >= 0) chooseSeat(step.seat);
    if (step.tile) tapTile(QLatin1String(step.tile));
    if (step.removed) removeLine(QLatin1String(step.removed));
    const auto lines = [&] {
      int count = 0;
      for (const auto& [seat, seatLines] : loadedState()->tabOrders) count += static_cast<int>(seatLines.size());
      return count;
    };
    spinUntil([&] { return lines() == step.lines && wrongTiles().isEmpty(); });
    EXPECT_EQ(lines(), step.lines) << step.what;
    EXPECT_EQ(wrongTiles().join(u',').toStdString(), "") << step.what;
  }
}

// The back arrow climbs one level at a time: sub-category, category, menu, root.
TEST_F(VelmarOrderScreenTest, TheMenuBackArrowStepsUpToTheParentLevel) {
  openShift();
  open();
  openCategory(QStringLiteral("Drinks"));
  tapTile(QStringLiteral("Soft drinks"));
  spinUntil([&] { return controller->pathTitle() == QStringLiteral("Soft drinks"); });
  const struct {
    const char* title;
    const char* tile;
  } steps[] = {{"Drinks", "Still water"}, {"Main menu", "Mains"}};
  for (const auto& step : steps) {
    controller->menuBack();
    spinUntil([&] { return controller->pathTitle() == QLatin1String(step.title) && tileIndex(QLatin1String(step.tile)) >= 0; });
    EXPECT_EQ(controller->pathTitle(), QLatin1String(step.title));
    EXPECT_GE(tileIndex(QLatin1String(step.tile)), 0) << step.title;
  }
  controller->menuBack();
  spinUntil([&] { return !controller->showMenuBack() && tileIndex(QStringLiteral("Main menu")) >= 0; });
  EXPECT_FALSE(controller->showMenuBack());
  EXPECT_GE(tileIndex(QStringLiteral("Main menu")), 0);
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

  // The cheeseburger's tile counts the chosen seat's cheeseburgers, in the
  // tiles' records and on the tile drawn.
  const auto burgerCount = [&] {
    return controller->tileRows()[static_cast<std::size_t>(tileIndex("Cheeseburger"))].seatCount;
  };
  const auto burgerTileCount = [&] {
    QQuickItem* tile = window->row(QStringLiteral("orderGoodsGrid"), tileIndex("Cheeseburger"));
    return tile ? tile->property("seatCount").toInt() : -1;
  };
  spinUntil([&] { return burgerCount() == 1; });
  EXPECT_EQ(burgerCount(), 1);
  EXPECT_EQ(burgerTileCount(), 1);

  QQuickItem* last = window->row(QStringLiteral("orderSeatTabs"), tabs);
  ASSERT_NE(last, nullptr);
  window->tap(last);
  spinUntil([&] { return loadedState()->currentTab == tabs && items->state().seatIndex == tabs; });
  EXPECT_EQ(items->state().seatIndex, tabs);
  spinUntil([&] { return burgerCount() == 0; });
  EXPECT_EQ(burgerCount(), 0);
  EXPECT_EQ(burgerTileCount(), 0);
  tapTile(QStringLiteral("Cheeseburger"));
  spinUntil([&] { return linesOf(QStringLiteral("2008")) == 2; });
  spinUntil([&] { return burgerCount() == 1; });
  EXPECT_EQ(burgerCount(), 1);
  EXPECT_EQ(burgerTileCount(), 1);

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
  EXPECT_EQ(checkout.idout, loadedState()->dOrder.idout.value_or(QStringLiteral("0")));
  // The checkout's title names the table the order is on.
  EXPECT_EQ(checkout.tableName.value_or(QString()), "T1");
}

TEST_F(VelmarOrderScreenTest, AQuickOrderShowsOnlyPrintAndPayAndAScanAddsTheScannedItem) {
  openShift();
  open(quickOrder());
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

// The camera key opens the scanner page over the order; its first code comes
// back to the order page and is scanned in as the keyboard scanner's would be.
TEST_F(VelmarOrderScreenTest, TheCameraKeyOpensTheScannerWhoseFirstCodeScansIntoTheOrder) {
  openShift();
  open(quickOrder());
  QQuickItem* goods = window->item(QStringLiteral("orderGoods"));
  ASSERT_NE(goods, nullptr);
  QQuickItem* camera = goods->findChild<QQuickItem*>(QStringLiteral("orderMenuCameraScan"));
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->isVisible());
  window->tap(camera);
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("push SimpleBarcodeScannerRoute")); });
  ASSERT_TRUE(navigator.calls.contains(QStringLiteral("push SimpleBarcodeScannerRoute")))
      << navigator.calls.join(',').toStdString();
  const std::function<void(const QStringList&)> onScan =
      navigator.lastArgs<SimpleBarcodeScannerRouteArgs>().onScan;
  ASSERT_TRUE(onScan);
  // The order page is gone under the scanner's by the time a code comes.
  host.reset();
  window.reset();
  controller.reset();
  onScan({QStringLiteral("46000002025"), QStringLiteral("5901234123457")});
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("pop"));
  spinUntil([&] { return linesOf(QStringLiteral("2025")) == 1; });
  EXPECT_EQ(linesOf(QStringLiteral("2025")), 1);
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
  ASSERT_TRUE(tapOverlay(QStringLiteral("kitConfirmCancel")));
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"pushToTables"});
  EXPECT_FALSE(question->isOpen());
}

// "Yes" stores the order and the page leaves for the tables: the engine's
// states that follow the save (each heard by the page) and the page going as
// the shell lets it go leave nothing behind to run.
TEST_F(VelmarOrderScreenTest, YesToTheSaveQuestionStoresTheOrderAndLeavesForTheTables) {
  openShift();
  open();
  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Cheeseburger"));
  spinUntil([&] { return loadedState() && loadedState()->isChanged; });
  QSignalSpy states(controller.get(), &OrderScreenController::stateChanged);

  ASSERT_TRUE(window->tap(QStringLiteral("orderBackArrow")));
  ASSERT_NE(lastDialog<OrderQuestionDialog>(), nullptr);
  ASSERT_TRUE(tapOverlay(QStringLiteral("kitConfirmAccept")));
  spinUntil([&] { return exits.contains(QStringLiteral("pushToTables")); });
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // The save's own way back, then the back arrow's.
  const QStringList left{"popToTables", "pushToTables"};
  EXPECT_EQ(exits, left);
  EXPECT_GE(states.count(), 2);
  // The shell drops the page once the tables show; the engine may still
  // say something to it meanwhile.
  host.reset();
  window.reset();
  controller.release()->deleteLater();
  engine->add(OrderEventDOrderLastActionChanged{true});
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(exits, left);
}

TEST_F(VelmarOrderScreenTest, OpenShiftReloadsTheOrderOnlyOnceTheShiftHasBeenCreated) {
  // No shift is open: a new order shows the shift-closed page.
  open(tableOrder(), false);
  spinUntil([&] { return controller->status() == OrderScreenController::Status::ShiftClosed; });
  ASSERT_EQ(controller->status(), OrderScreenController::Status::ShiftClosed);
  ASSERT_TRUE(window->shows(QStringLiteral("orderOpenShift")));

  ASSERT_TRUE(window->tap(QStringLiteral("orderOpenShift")));
  ASSERT_NE(lastDialog<OrderQuestionDialog>(), nullptr);
  ASSERT_TRUE(tapOverlay(QStringLiteral("kitConfirmAccept")));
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
  ASSERT_TRUE(tapOverlay(QStringLiteral("kitConfirmAccept")));
  shiftAnswer.start(0);
  spinUntil([&] { return !alerts().isEmpty(); });
  EXPECT_EQ(alerts(), QStringList{"The shift could not be opened. Please try again."});
  EXPECT_EQ(controller->status(), OrderScreenController::Status::ShiftClosed);
}

// The shift page is no trap: its back key leads to the tables and the drawer
// key stays beside it.
TEST_F(VelmarOrderScreenTest, TheShiftClosedPageHasItsBackKeyAndTheDrawer) {
  open(tableOrder(), false);
  spinUntil([&] { return controller->status() == OrderScreenController::Status::ShiftClosed; });
  ASSERT_EQ(controller->status(), OrderScreenController::Status::ShiftClosed);
  EXPECT_TRUE(window->shows(QStringLiteral("orderShiftClosedDrawer")));
  ASSERT_TRUE(window->tap(QStringLiteral("orderShiftClosedBack")));
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"pushToTables"});
}

// A shift read that gets no answer shows which server cannot be reached,
// never the shift page, and the page can be left.
TEST_F(VelmarOrderScreenTest, AnUnansweredShiftReadIsNoClosedShift) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  openShift();
  server.kill();
  open(tableOrder(), false);
  spinUntil([&] { return controller->statusMessage().startsWith(QStringLiteral("Cannot reach")); });
  EXPECT_EQ(window->text(QStringLiteral("orderStatusMessage")),
            QStringLiteral("Cannot reach the back office: the server refused the connection."));
  EXPECT_FALSE(window->shows(QStringLiteral("orderShiftClosedPage")));
  EXPECT_FALSE(window->shows(QStringLiteral("orderOpenShift")));
  ASSERT_TRUE(window->tap(QStringLiteral("orderStatusBack")));
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"pushToTables"});
}

TEST_F(VelmarOrderScreenTest, AnOpenPriceThatIsNoNumberIsAskedAgainAndNeverAddedAtZero) {
  openShift();
  open();
  openCategory(QStringLiteral("Mains"));
  EXPECT_EQ(controller->tileRows()[static_cast<std::size_t>(tileIndex(QStringLiteral("Chef's special")))].price,
            "Open price");

  tiles->prices = {QStringLiteral("abc"), QStringLiteral("7.5")};
  tapTile(QStringLiteral("Chef's special"));
  spinUntil([&] { return linesOf(QStringLiteral("3005")) == 1; });
  EXPECT_EQ(tiles->priced, (QStringList{"3005", "3005"}));
  ASSERT_EQ(linesOf(QStringLiteral("3005")), 1);
  for (const TOrder& line : loadedState()->tOrders) {
    if (line.itemid == QStringLiteral("3005")) EXPECT_DOUBLE_EQ(line.price, 7.5);
  }

  // Closed without a price: nothing is added.
  tiles->prices = {QStringLiteral("nope")};
  tapTile(QStringLiteral("Chef's special"));
  spinUntil([&] { return tiles->priced.size() == 4; });
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(tiles->priced.size(), 4);
  EXPECT_EQ(linesOf(QStringLiteral("3005")), 1);
}

TEST_F(VelmarOrderScreenTest, AWeighedItemIsWeighedOnTheCalculatorAndRaisesTheSeatsLineTheSecondTime) {
  openShift();
  open();
  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Cheese by weight"));
  spinUntil([&] { return lastDialog<OrderWeightDialog>() != nullptr; });
  OrderWeightDialog* weight = lastDialog<OrderWeightDialog>();
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->title(), "Type in an item weight");
  weight->enter(QStringLiteral("0.5"));
  EXPECT_FALSE(weight->isOpen());
  spinUntil([&] { return linesOf(QStringLiteral("3001")) == 1; });
  ASSERT_EQ(linesOf(QStringLiteral("3001")), 1);
  QString lineId;
  for (const TOrder& line : loadedState()->tOrders) {
    if (line.itemid != QStringLiteral("3001")) continue;
    lineId = line.id;
    EXPECT_DOUBLE_EQ(line.quantity, 0.5);
  }
  // A weight line of 0.5 counts 1 on the tile (halves away from zero).
  spinUntil([&] { return controller->tileRows()[static_cast<std::size_t>(tileIndex("Cheese by weight"))].seatCount == 1; });

  tapTile(QStringLiteral("Cheese by weight"));
  spinUntil([&] { return lastDialog<OrderWeightDialog>() != weight && lastDialog<OrderWeightDialog>(); });
  lastDialog<OrderWeightDialog>()->enter(QStringLiteral("0.25"));
  EXPECT_EQ(tiles->increments, QStringList{lineId + "+0.25"});
  EXPECT_EQ(linesOf(QStringLiteral("3001")), 1);

  // An empty entry closes the calculator and adds nothing.
  tapTile(QStringLiteral("Cheese by weight"));
  spinUntil([&] { return host->raised.size() == 3; });
  lastDialog<OrderWeightDialog>()->enter(QString());
  EXPECT_EQ(tiles->increments.size(), 1);
}

// A weight keyed in on the calculator's own keys, as the operator does:
// the field holds three decimals that shift in from the right, so that a
// fraction of a kilogram can be weighed (the keypad has no point key).
TEST_F(VelmarOrderScreenTest, AWeightIsKeyedInThreeDecimalsOnTheCalculator) {
  struct Case {
    const char* name;
    std::vector<const char*> keys;
    double weight;
  };
  const std::vector<Case> cases = {
      {"cleared, then 3 5 0", {"calculatorCell_clear", "calculatorCell_digit3", "calculatorCell_digit5",
                               "calculatorCell_digit0"}, 0.35},
      {"cleared, then 1 2 5 0", {"calculatorCell_clear", "calculatorCell_digit1", "calculatorCell_digit2",
                                 "calculatorCell_digit5", "calculatorCell_digit0"}, 1.25},
      {"1.0 as it opens, backspace", {"calculatorCell_backspace"}, 0.1},
  };
  openShift();
  open();
  openCategory(QStringLiteral("Mains"));
  std::vector<double> weighed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t raised = host->raised.size();
    tapTile(QStringLiteral("Cheese by weight"));
    spinUntil([&] { return host->raised.size() > raised && lastDialog<OrderWeightDialog>(); });
    ASSERT_NE(lastDialog<OrderWeightDialog>(), nullptr);
    for (const char* key : c.keys) ASSERT_TRUE(tapOverlay(QLatin1String(key))) << key;
    ASSERT_TRUE(tapOverlay(QStringLiteral("calculatorCell_confirm")));
    weighed.push_back(c.weight);
    if (weighed.size() == 1) {
      spinUntil([&] { return linesOf(QStringLiteral("3001")) == 1; });
      for (const TOrder& line : loadedState()->tOrders) {
        if (line.itemid == QStringLiteral("3001")) EXPECT_DOUBLE_EQ(line.quantity, c.weight);
      }
    } else {
      // The seat's line of the item is raised by the weight keyed in.
      spinUntil([&] { return tiles->increments.size() == weighed.size() - 1; });
      ASSERT_EQ(tiles->increments.size(), weighed.size() - 1);
      EXPECT_TRUE(tiles->increments.back().endsWith(QLatin1Char('+') + QString::number(c.weight)))
          << tiles->increments.back().toStdString();
    }
  }
}

// The access-PIN pad over the menu: the submit key hands the PIN on, the
// check grants it once the finger is up and the prompt closes; that tap adds
// nothing of the tile beneath it.
TEST_F(VelmarOrderScreenTest, TheAccessPinsSubmitKeyOverATileAddsNoLine) {
  openShift();
  open();
  openCategory(QStringLiteral("Mains"));
  auto prompt = std::make_shared<AccessPinPrompt>(std::make_shared<FakeClock>());
  prompt->ask(QStringLiteral("Discount"), QStringLiteral("PIN"), QString());
  std::optional<QString> typed;
  QObject::connect(prompt.get(), &AccessPinPrompt::settled, prompt.get(), [&] {
    if (!typed) typed = prompt->takePin();
  });
  ASSERT_TRUE(host->raise(prompt));
  for (const char* key : {"accessPinCell_1", "accessPinCell_1", "accessPinCell_1", "accessPinCell_1"})
    ASSERT_TRUE(tapOverlay(QLatin1String(key))) << key;
  QQuickItem* submit = overlayChild(window->view().contentItem(), QStringLiteral("accessPinCell_submit"));
  ASSERT_NE(submit, nullptr);
  const QPointF at = submit->mapToScene(QPointF(submit->width() / 2, submit->height() / 2));
  QQuickItem* grid = window->item(QStringLiteral("orderGoodsGrid"));
  ASSERT_NE(grid, nullptr);
  const QPointF inGrid = grid->property("contentItem").value<QQuickItem*>()->mapFromScene(at);
  int index = -1;
  QMetaObject::invokeMethod(grid, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, inGrid.x()),
                            Q_ARG(qreal, inGrid.y()));
  ASSERT_GE(index, 0) << "no tile beneath the submit key";
  const QString beneath = controller->tileRows()[static_cast<std::size_t>(index)].name;
  ASSERT_TRUE(tapOverlay(QStringLiteral("accessPinCell_submit")));
  prompt->close();
  EXPECT_EQ(typed, QStringLiteral("1111"));
  EXPECT_FALSE(QTest::qWaitFor([&] { return !loadedState()->tOrders.empty(); }, 300))
      << beneath.toStdString() << " was added";
}

// The route rebuilds the open page with other arguments: it loads the order
// they name, and a guest count at or below 0 reads as one guest.
TEST_F(VelmarOrderScreenTest, ARebuildWithNewArgumentsLoadsWithTheNewArguments) {
  openShift();
  open();
  EXPECT_EQ(window->text(QStringLiteral("orderCaption")), "T1");

  OrderRouteArgs other = tableOrder();
  other.objectId = QStringLiteral("102");
  other.numberOfGuests = -2;
  controller->argumentsChanged(other);
  spinUntil([&] { return window->text(QStringLiteral("orderCaption")) == "T2"; });
  EXPECT_EQ(window->text(QStringLiteral("orderCaption")), "T2");
  const OrderLoaded* loaded = engine->state().as<OrderLoaded>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->dOrder.objectid, "102");
  EXPECT_EQ(loaded->dOrder.guestcount, 1);
}

// The engine outlives its pages: after a Send it still holds the state that
// led to the tables, and the page made for the next table must not follow it
// (the shell would otherwise be taken back to the tables while it builds the
// order page, and pair the tables page with the order page's controller).
TEST_F(VelmarOrderScreenTest, APageOpenedAfterASendDoesNotFollowTheSendsWayToTheTables) {
  openShift();
  open();
  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Cheeseburger"));
  spinUntil([&] { return controller->sendEnabled(); });
  ASSERT_TRUE(window->tap(QStringLiteral("orderSend")));
  spinUntil([&] { return exits.contains(QStringLiteral("popToTables")); });
  ASSERT_EQ(exits, QStringList{"popToTables"});

  host.reset();
  window.reset();
  controller.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  exits.clear();
  controller = std::make_unique<OrderScreenController>(services(), tableOrder());
  QCoreApplication::processEvents();
  EXPECT_TRUE(exits.isEmpty()) << exits.join(u',').toStdString();

  controller.reset();
  open();
  EXPECT_TRUE(exits.isEmpty()) << exits.join(u',').toStdString();
}

// A to-go order without a client asks for one after each load that still
// has none; the sheet closed with false returns to the tables. A to-go order
// has no add-seat key.
TEST_F(VelmarOrderScreenTest, AToGoOrderWithoutAClientAsksForOneUntilTheSheetIsClosedWithFalse) {
  openShift();
  tiles->clientAnswers = {true, false};
  OrderRouteArgs togo = tableOrder();
  togo.dOrderType = DOrderType::togo;
  open(togo);
  spinUntil([&] { return exits.contains(QStringLiteral("popToTables")); });
  EXPECT_EQ(exits, QStringList{"popToTables"});
  EXPECT_GE(tiles->clientSheets, 2);
  EXPECT_FALSE(window->shows(QStringLiteral("orderAddSeat")));
  EXPECT_TRUE(window->shows(QStringLiteral("orderCreateNew")));
}

// The new-quick-order key does nothing while the first seat is empty; with
// changes it stores the current order, its lines still unsent for the next
// Send, and the engine starts a new quick order.
TEST_F(VelmarOrderScreenTest, ANewQuickOrderStoresTheChangedOneUnsentAndStartsAnother) {
  openShift();
  open(quickOrder());
  ASSERT_FALSE(controller->createNewEnabled());
  const std::size_t statesBefore = states.size();
  controller->createNewQuickOrder();
  EXPECT_EQ(states.size(), statesBefore);  // refused at once, nothing sent

  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Cheeseburger"));
  spinUntil([&] { return controller->createNewEnabled() && loadedState()->isChanged; });
  ASSERT_TRUE(controller->createNewEnabled());
  ASSERT_TRUE(window->tap(QStringLiteral("orderCreateNew")));
  spinUntil([&] { return orders().orderCount() == 1 && loadedState() && linesOf(QStringLiteral("2008")) == 0; });
  ASSERT_EQ(orders().orderCount(), 1);
  EXPECT_EQ(linesOf(QStringLiteral("2008")), 0);
  EXPECT_FALSE(loadedState()->isChanged);
  EXPECT_EQ(loadedState()->dOrder.order_type, DOrderType::quickOrder);
  const Json headers = account->rows(QStringLiteral("d_order"));
  ASSERT_EQ(headers.size(), 1u);
  const Json stored = orders().order(QString::fromStdString(headers[0].value("id", std::string())));
  ASSERT_TRUE(stored.is_object());
  ASSERT_FALSE(stored["t_order"].empty());
  for (const Json& line : stored["t_order"]) EXPECT_EQ(json::text(line, "printed"), "0") << line.dump();
}

// The grid's columns follow "menu_columns_number" (2 when absent) with tiles
// 68 high; the search takes the focus when it opens and gives it up when it
// closes; a search without hits says so, and clearing it shows the level
// again.
TEST_F(VelmarOrderScreenTest, TheGridTakesItsColumnsFromTheSettingsAndTheSearchItsFocus) {
  openShift();
  for (const int columns : {0, 4}) {
    SCOPED_TRACE(columns);
    host.reset();
    window.reset();
    controller.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (columns) {
      orderSettings["menu_columns_number"] = std::to_string(columns);
    } else {
      orderSettings.erase("menu_columns_number");
    }
    open();
    const int expected = columns ? columns : 2;
    EXPECT_EQ(controller->columns(), expected);
    QQuickItem* grid = window->item(QStringLiteral("orderGoodsGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->property("cellWidth").toReal(), std::floor(grid->width() / expected));
    QQuickItem* tile = window->row(QStringLiteral("orderGoodsGrid"), 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->height(), 68);
  }

  // The landscape page's own goods side (the portrait panel holds another).
  const auto inGoods = [&](const char* name) {
    QQuickItem* goods = window->item(QStringLiteral("orderGoods"));
    return goods ? goods->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
  };
  const int levelTiles = static_cast<int>(controller->tileRows().size());
  QQuickItem* field = inGoods("orderSearchField");
  ASSERT_NE(field, nullptr);
  window->tap(inGoods("orderMenuSearch"));
  spinUntil([&] { return field->hasActiveFocus(); });
  ASSERT_TRUE(field->hasActiveFocus());
  for (const char c : std::string("zzz")) QTest::keyClick(&window->view(), c);
  spinUntil([&] { return controller->searchText() == "zzz" && controller->noItems(); });
  EXPECT_TRUE(inGoods("orderNoItems")->isVisible());
  EXPECT_EQ(inGoods("orderNoItems")->property("text").toString(), "There are no items");

  window->tap(inGoods("orderSearchClear"));
  spinUntil([&] { return controller->searchText().isEmpty() && !controller->noItems(); });
  EXPECT_EQ(field->property("text").toString(), "");
  EXPECT_EQ(static_cast<int>(controller->tileRows().size()), levelTiles);

  for (const char c : std::string("cola")) QTest::keyClick(&window->view(), c);
  spinUntil([&] { return controller->searchText() == "cola"; });
  window->tap(inGoods("orderMenuSearch"));
  spinUntil([&] { return !controller->showSearch(); });
  EXPECT_FALSE(field->hasActiveFocus());
  EXPECT_TRUE(window->item(QStringLiteral("orderScanner"))->hasActiveFocus());
  EXPECT_TRUE(controller->searchText().isEmpty());
  spinUntil([&] { return static_cast<int>(controller->tileRows().size()) == levelTiles; });
  EXPECT_EQ(static_cast<int>(controller->tileRows().size()), levelTiles);
}

// The all-seats list runs the centre's lines, then each seat's, each under
// its header; of three lines none of which is expanded the last one shows
// expanded.
TEST_F(VelmarOrderScreenTest, TheAllSeatsListHeadsTheCentreAndEachSeatAndTheLastOfThreeShowsExpanded) {
  openShift();
  open();
  ASSERT_EQ(controller->seatTabRows().size(), 3u);  // all seats and two guests
  openCategory(QStringLiteral("Mains"));
  for (int tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE(tab);
    window->tap(window->row(QStringLiteral("orderSeatTabs"), tab));
    spinUntil([&] { return loadedState()->currentTab == tab; });
    tapTile(QStringLiteral("Cheeseburger"));
    spinUntil([&] { return linesOf(QStringLiteral("2008")) == tab + 1; });
    ASSERT_EQ(linesOf(QStringLiteral("2008")), tab + 1);
  }
  window->tap(window->row(QStringLiteral("orderSeatTabs"), 0));
  spinUntil([&] { return loadedState()->currentTab == 0 && controller->lineRows().size() == 6u; });
  QStringList headers;
  std::vector<bool> expanded;
  for (const OrderLineRow& row : controller->lineRows()) {
    if (row.kind == OrderLineRowKind::SeatHeader) headers << row.text;
    if (row.kind == OrderLineRowKind::Line) expanded.push_back(row.expanded);
  }
  EXPECT_EQ(headers, (QStringList{"Center", "Seat # 1", "Seat # 2"}));
  EXPECT_EQ(expanded, (std::vector<bool>{false, false, true}));
}

// A line shows its tool bar while it is the last one; once another line
// follows, its row folds back to its header alone, as tall as any other
// folded line's row.
TEST_F(VelmarOrderScreenTest, ALineThatFoldsKeepsNoRoomOfItsToolBar) {
  openShift();
  open();
  openCategory(QStringLiteral("Mains"));
  const auto rowHeight = [&](int row) {
    QQuickItem* item = window->row(QStringLiteral("orderLines"), row);
    return item ? item->height() : -1.0;
  };
  const char* const tiles[] = {"Cheeseburger", "Chicken curry", "Cheeseburger"};
  // The line rows, in their order, and each one's height while it was the
  // last (the list may hold course rows between them).
  const auto lineRows = [&] {
    std::vector<int> rows;
    for (std::size_t i = 0; i < controller->lineRows().size(); ++i)
      if (controller->lineRows()[i].kind == OrderLineRowKind::Line) rows.push_back(static_cast<int>(i));
    return rows;
  };
  std::vector<double> expanded;
  for (const char* tile : tiles) {
    const std::size_t before = lineRows().size();
    tapTile(QString::fromLatin1(tile));
    spinUntil([&] {
      return lineRows().size() == before + 1 && controller->lineRows()[lineRows().back()].expanded;
    });
    QCoreApplication::processEvents();
    expanded.push_back(rowHeight(lineRows().back()));
  }
  const std::vector<int> rows = lineRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(controller->lineRows()[rows[0]].expanded);
  EXPECT_GT(rowHeight(rows[0]), 0);
  EXPECT_LT(rowHeight(rows[0]), expanded[0]);
  EXPECT_EQ(rowHeight(rows[1]), rowHeight(rows[0]));
  EXPECT_EQ(rowHeight(rows[2]), expanded[2]);
}

namespace {

// A closed order opened from the order list shows the closed order view in
// place of the order page, with its number and lines.
TEST_F(VelmarOrderScreenTest, AClosedOrderFromTheOrderListOpensTheClosedOrderView) {
  openShift();
  storeOrder(QStringLiteral("950"), DOrderType::tableService, QStringLiteral("1"),
             {lineOf(QStringLiteral("9501"), QStringLiteral("950"), QStringLiteral("2008"), 1)}, QStringLiteral("1"));
  OrderRouteArgs args;
  args.navigateTo = NavigateTo::orderList;
  args.isClosed = true;
  args.dOrder = Json{{"id", "950"}};
  open(args, false);
  spinUntil([&] { return controller->status() == OrderScreenController::Status::Closed; });
  ASSERT_EQ(controller->status(), OrderScreenController::Status::Closed);
  ASSERT_NE(controller->closedOrder(), nullptr);
  spinUntil([&] { return window->shows(QStringLiteral("closedOrderNumber")); });
  EXPECT_TRUE(window->loaded());
  EXPECT_EQ(window->text(QStringLiteral("closedOrderNumber")), QStringLiteral("#123"));
}

}  // namespace

// The seat tab and the stop-list tag read whole in every language: the tab
// widens for "TODOS LOS ASIENTOS", the tag for "Остаток на складе: 5", its
// count always shown at a readable size.
struct WholeTextCase {
  const char* language;
  const char* allSeats;
  const char* stock;
};

class VelmarOrderScreenTextTest : public VelmarOrderScreenTest,
                                  public ::testing::WithParamInterface<WholeTextCase> {
 protected:
  void TearDown() override {
    VelmarOrderScreenTest::TearDown();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }
};

TEST_P(VelmarOrderScreenTextTest, TheSeatTabAndTheStockTagShowTheirWholeText) {
  const WholeTextCase& c = GetParam();
  AppLocalizations::instance().load(QString::fromLatin1(c.language));
  openShift();
  open();
  EXPECT_EQ(controller->seatTabRows()[0].label, QString::fromUtf8(c.allSeats));
  QQuickItem* tab = window->row(QStringLiteral("orderSeatTabs"), 0);
  ASSERT_NE(tab, nullptr);
  QQuickItem* label = ScreenWindow::child(tab, QStringLiteral("orderSeatTabLabel"));
  ASSERT_NE(label, nullptr);
  EXPECT_LE(label->property("contentWidth").toDouble(), tab->width() - 8);

  openCategory(QStringLiteral("Mains"));
  const int curry = tileIndex(QStringLiteral("Chicken curry"));
  ASSERT_GE(curry, 0);
  EXPECT_EQ(controller->tileRows()[static_cast<std::size_t>(curry)].stockText, QString::fromUtf8(c.stock));
  QQuickItem* tile = window->row(QStringLiteral("orderGoodsGrid"), curry);
  ASSERT_NE(tile, nullptr);
  QQuickItem* tag = ScreenWindow::child(tile, QStringLiteral("orderMenuTileStock"));
  QQuickItem* text = ScreenWindow::child(tile, QStringLiteral("orderMenuTileStockText"));
  ASSERT_NE(tag, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(tag->isVisible());
  EXPECT_GE(text->property("font").value<QFont>().pixelSize(), 10);
  EXPECT_FALSE(text->property("truncated").toBool());
  EXPECT_LE(text->property("contentWidth").toDouble(), text->width() + 0.5);
  EXPECT_LE(text->property("contentHeight").toDouble(), tag->height());
  EXPECT_LE(tag->x() + tag->width(), tile->width());
}

INSTANTIATE_TEST_SUITE_P(Languages, VelmarOrderScreenTextTest,
                         ::testing::Values(WholeTextCase{"en", "ALL SEATS", "Stock Count: 5"},
                                           WholeTextCase{"es", "TODOS LOS ASIENTOS", "Cantidad en stock: 5"},
                                           WholeTextCase{"ru", "ВСЕ МЕСТА", "Остаток на складе: 5"}));

// A tapped item's line comes into view wherever the panel was scrolled, on
// its own row: in a new order it is the last row, in a stored one the lines
// of a later course come after it.
class VelmarOrderScreenNewLineTest : public VelmarOrderScreenTest,
                                     public ::testing::WithParamInterface<bool> {};

TEST_P(VelmarOrderScreenNewLineTest, TheNewLineOfATapComesIntoViewOnItsOwnRow) {
  const bool storedOrder = GetParam();
  openShift();
  OrderRouteArgs args = tableOrder();
  if (storedOrder) {
    std::vector<TOrder> stored;
    for (int i = 0; i < 40; ++i) {
      TOrder line = lineOf(QStringLiteral("77%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("7700"),
                           QStringLiteral("2008"), 1);
      line.name = QStringLiteral("Burger %1").arg(i);
      if (i >= 20) line.cooking_priority = QStringLiteral("2");
      stored.push_back(line);
    }
    storeOrder(QStringLiteral("7700"), DOrderType::tableService, QStringLiteral("1"), std::move(stored));
    args.dOrder = Json{{"id", "7700"}, {"employeeid", "1"}};
  }
  open(args);
  openCategory(QStringLiteral("Mains"));
  for (int i = 0; !storedOrder && i < 30; ++i) {
    const std::size_t before = controller->lineRows().size();
    tapTile(QStringLiteral("Cheeseburger"));
    spinUntil([&] { return controller->lineRows().size() > before; });
  }
  spinUntil([&] { return controller->lineRows().size() >= 30; });
  QQuickItem* panel = window->item(QStringLiteral("orderLines"));
  ASSERT_NE(panel, nullptr);
  // Away from where the new line lands: the top of a new order, the end of
  // the stored one (its new line sits among the first course's lines).
  const double originY = panel->property("originY").toDouble();
  const double end = originY + panel->property("contentHeight").toDouble() - panel->height();
  panel->setProperty("contentY", storedOrder ? end : originY);
  QCoreApplication::processEvents();
  ASSERT_FALSE(panel->property(storedOrder ? "atYBeginning" : "atYEnd").toBool());

  const std::size_t before = controller->lineRows().size();
  // The frame that shows the new line: the first one swapped once the rows
  // hold it, which may come before the rows are read here.
  bool lineFramed = false;
  QObject framesHeard;
  QObject::connect(&window->view(), &QQuickWindow::frameSwapped, &framesHeard, [&] {
    if (controller->lineRows().size() > before) lineFramed = true;
  });
  tapTile(QStringLiteral("Chicken curry"));
  spinUntil([&] { return lineFramed; });
  ASSERT_TRUE(lineFramed);
  const auto& rows = controller->lineRows();
  const auto curry =
      std::find_if(rows.begin(), rows.end(), [](const OrderLineRow& r) { return r.text == "Chicken curry"; });
  ASSERT_NE(curry, rows.end());
  const int row = static_cast<int>(curry - rows.begin());
  if (storedOrder) EXPECT_LT(row + 1, static_cast<int>(rows.size()));
  QQuickItem* shown = nullptr;
  ASSERT_TRUE(
      QMetaObject::invokeMethod(panel, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, shown), Q_ARG(int, row)));
  ASSERT_NE(shown, nullptr);
  const double top = panel->property("contentY").toDouble();
  EXPECT_GE(shown->y(), top - 0.5);
  EXPECT_LE(shown->y() + shown->height(), top + panel->height() + 0.5);
}

INSTANTIATE_TEST_SUITE_P(Orders, VelmarOrderScreenNewLineTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Stored" : "New"; });

// A tile in its own colour takes the ink that reads on it: the purple
// "Bowls" category writes its name in white, a plain tile in the page's ink.
TEST_F(VelmarOrderScreenTest, ATileInItsOwnColourWritesInTheInkThatReadsOnIt) {
  openShift();
  open();
  tapTile(AppLocalizations::instance().text(u"orderMenuMainMenu"));
  spinUntil([&] { return tileIndex(QStringLiteral("Bowls")) >= 0; });
  struct Case {
    const char* tile;
    bool ownColour;
  };
  for (const Case& c : {Case{"Bowls", true}, Case{"Mains", false}}) {
    SCOPED_TRACE(c.tile);
    const int index = tileIndex(QString::fromLatin1(c.tile));
    ASSERT_GE(index, 0);
    QQuickItem* tile = window->row(QStringLiteral("orderGoodsGrid"), index);
    ASSERT_NE(tile, nullptr);
    QQuickItem* name = ScreenWindow::child(tile, QStringLiteral("orderMenuTileName"));
    ASSERT_NE(name, nullptr);
    const QColor face = tile->property("color").value<QColor>();
    const QColor ink = name->property("color").value<QColor>();
    EXPECT_EQ(controller->tileRows()[static_cast<std::size_t>(index)].hasColour, c.ownColour);
    // The ink a reader needs for small text: 4.5 to 1 at least.
    EXPECT_GE(KitTheme::contrastRatio(face, ink), 4.5)
        << face.name().toStdString() << " / " << ink.name().toStdString();
  }
}
