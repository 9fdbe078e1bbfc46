/*
 * Drives the order page by taps and keys in a real window, and reads the outcome from the engine's
 * state, the controller and the fixture's recorders. Most taps start asynchronous work, so a test
 * spins until the expected state shows and then checks it; where nothing may happen, it waits a
 * short while and checks that nothing changed. Tests that need an order open the shift first, and
 * stored orders are written before the page is opened. Dialogs stay in the host's list after
 * closing, which is why alerts are counted over the whole test.
 */
#include "display/order/quenda/quenda_album_fixture.h"

#include "domain/usecases/catalogue/s_item_operations.h"
#include "ui_kit/dialogs/kit_action_sheet_dialog.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"

namespace {

class QuendaAlbumPageTest : public QuendaAlbumScreenTest {
 protected:
  // Adds one line of `itemId` to the current seat through the engine.
  void addLine(const QString& itemId) {
    const std::optional<SItem> item = run(sl<SItemOperations>()->getItemById(itemId));
    ASSERT_TRUE(item);
    // Waiting for one more line, not for a fixed count, lets a test add the same item again: two
    // calls for 2013 go from 0 to 1 and then to 2.
    const std::size_t before = linesOf(itemId);
    engine->add(EventTOrderAdded{*item, {}, std::nullopt});
    spinUntil([&] { return linesOf(itemId) == before + 1; });
    ASSERT_EQ(linesOf(itemId), before + 1);
  }

  // Counts lines over all seats, not quantities, so one line of three pieces counts as 1. Without
  // a loaded order the count is 0.
  std::size_t linesOf(const QString& itemId) const {
    const OrderLoaded* state = loadedState();
    std::size_t count = 0;
    if (!state) return 0;
    for (const auto& [seat, lines] : state->tabOrders)
      for (const TOrder& line : lines)
        if (line.itemid == itemId) ++count;
    return count;
  }

  // Messages of the alerts raised so far, closed ones included, oldest first. A test that expects
  // a second alert therefore waits for a size of 2.
  QStringList alerts() const {
    QStringList shown;
    for (const auto& dialog : host->raised)
      if (const auto* alert = qobject_cast<KitAlertDialog*>(dialog.get())) shown << alert->message();
    return shown;
  }

  // Closes the last alert, whose barrier would take the next taps.
  void closeAlert() {
    if (auto* alert = lastDialog<KitAlertDialog>()) alert->close();
    // Runs the deletions the closing has queued, so nothing of the alert is left over the page at
    // the next tap.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QColor colourOf(QQuickItem* item) const { return item->property("color").value<QColor>(); }
};

TEST_F(QuendaAlbumPageTest, ShowsTheOrderPageWithItsSlotsAndTheCategoryRows) {
  openShift();
  open();
  EXPECT_TRUE(window->loaded());
  EXPECT_TRUE(window->shows(QStringLiteral("quendaOrderPage")));
  for (const char* slot : {"quendaAlbumLineList", "quendaAlbumMenuGrid"}) {
    EXPECT_NE(window->item(QLatin1String(slot)), nullptr) << slot;
  }
  // The exact list also shows that each slot was made once and that no closed order view was asked
  // for.
  EXPECT_EQ(parts->madeSlots, (QStringList{"lineList", "menuGrid"}));
  // Compares the object itself: the slot in the window must hold the very part the controller
  // owns.
  EXPECT_EQ(window->item(QStringLiteral("quendaAlbumLineList"))->property("part").value<QObject*>(),
            controller->lineList());
  EXPECT_EQ(window->text(QStringLiteral("quendaEmployeeName")), loadedState()->employeeName);
  // A new table order: the shared seat and two guests' seats.
  EXPECT_TRUE(controller->allSeatsShown());
  // The shared seat has its own tab and is not among these rows, so two guests give 2, not 3.
  EXPECT_EQ(controller->seatTabRows().size(), 2u);
  EXPECT_TRUE(window->shows(QStringLiteral("quendaSeatStrip")));

  // A top entry sends its category; the chosen label turns green, the others stay white.
  const auto topIndex = [&](const char* name) {
    // Finds the row by its name, so the test does not depend on the order of the catalogue's
    // menus; -1 means the name is not there.
    const auto& rows = controller->topRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == QLatin1String(name)) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(topIndex("Drinks"), 0);
  QQuickItem* drinks = window->row(QStringLiteral("quendaTopCategories"), topIndex("Drinks"));
  ASSERT_NE(drinks, nullptr);
  window->tap(drinks);
  spinUntil([&] { return items->state().selectedMenu && items->state().selectedMenu->name == "Drinks"; });

  ASSERT_TRUE(items->state().selectedMenu);
  EXPECT_EQ(items->state().selectedMenu->name, QStringLiteral("Drinks"));
  QQuickItem* label = ScreenWindow::child(drinks, QStringLiteral("quendaTopLabel"));
  ASSERT_NE(label, nullptr);
  // The engine's state changes before the label is repainted, so the colour needs a wait of its
  // own.
  spinUntil([&] { return colourOf(label) == QColor(0xFFAED13A); });
  EXPECT_EQ(colourOf(label), QColor(0xFFAED13A));
  QQuickItem* other = window->row(QStringLiteral("quendaTopCategories"), topIndex("Starters"));
  ASSERT_NE(other, nullptr);
  // Starters was not chosen, so its label shows that the highlight belongs to one entry and not to
  // the whole row.
  EXPECT_EQ(colourOf(ScreenWindow::child(other, QStringLiteral("quendaTopLabel"))), QColor(Qt::white));

  // A bottom tile sends the category; the chosen tile turns white, the others stay light grey.
  spinUntil([&] { return !controller->bottomRows().empty(); });
  ASSERT_FALSE(controller->bottomRows().empty());
  QQuickItem* tile = window->row(QStringLiteral("quendaBottomCategories"), 0);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(colourOf(tile), QColor(0xFFDEE6EB));
  // Copied before the tap, so the expected id stays the same even if the rows are rebuilt by the
  // choice.
  const QString category = controller->bottomRows().front().id;
  window->tap(tile);
  spinUntil(
      [&] { return items->state().selectedCategory && items->state().selectedCategory->id == category; });
  ASSERT_TRUE(items->state().selectedCategory);
  EXPECT_EQ(items->state().selectedCategory->id, category);
  spinUntil([&] { return colourOf(tile) == QColor(Qt::white); });
  EXPECT_EQ(colourOf(tile), QColor(Qt::white));
  EXPECT_TRUE(window->shows(QStringLiteral("quendaBottomStrip")));

  // A menu without categories of its own leaves no empty strip: the order
  // column reaches down to the window's bottom edge.
  window->tap(window->row(QStringLiteral("quendaTopCategories"), topIndex("Starters")));
  spinUntil([&] { return controller->bottomRows().empty(); });
  EXPECT_FALSE(window->shows(QStringLiteral("quendaBottomStrip")));
  QQuickItem* send = window->item(QStringLiteral("quendaSend"));
  ASSERT_NE(send, nullptr);
  // Takes the button's lower edge in window coordinates: in a window 1080 high it must lie below
  // 1040. A strip left empty but still taking up room would push it higher.
  EXPECT_GT(send->mapToScene(QPointF(0, send->height())).y(), 1080 - 40);
  EXPECT_TRUE(window->loaded());
}

TEST_F(QuendaAlbumPageTest, TheSearchSendsEveryChangeAndTheClearMarkEmptiesTheField) {
  openShift();
  open();
  QQuickItem* field = window->item(QStringLiteral("quendaSearch"));
  ASSERT_NE(field, nullptr);
  // The keys are sent to the window, which passes them to the focused item, so the field needs the
  // focus first.
  field->forceActiveFocus();
  for (const char key : {'c', 'u', 'r'}) QTest::keyClick(&window->view(), key);
  spinUntil([&] { return items->state().searchText == QStringLiteral("cur"); });
  EXPECT_EQ(items->state().searchText, QStringLiteral("cur"));
  EXPECT_EQ(controller->searchText(), QStringLiteral("cur"));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaSearchClear")));
  spinUntil([&] { return items->state().searchText.isEmpty(); });
  EXPECT_TRUE(items->state().searchText.isEmpty());
  EXPECT_EQ(field->property("text").toString(), QString());
  // The clear mark shows only while there is text, so it goes away with its own tap.
  EXPECT_FALSE(window->shows(QStringLiteral("quendaSearchClear")));
}

TEST_F(QuendaAlbumPageTest, ModesFollowTheirButtonsAndCustomDishAsksItsPin) {
  openShift();
  open();
  // Two guests: several seats show "Move plates".
  EXPECT_TRUE(window->shows(QStringLiteral("quendaMovePlates")));
  // The two modes are linked. Info goes on alone, "Move plates" then joins it and leaves info on,
  // and switching "Move plates" off ends both.
  ASSERT_TRUE(window->tap(QStringLiteral("quendaInfo")));
  EXPECT_TRUE(controller->infoMode());
  ASSERT_TRUE(window->tap(QStringLiteral("quendaMovePlates")));
  EXPECT_TRUE(controller->infoMode());
  EXPECT_TRUE(controller->movePlatesMode());
  ASSERT_TRUE(window->tap(QStringLiteral("quendaMovePlates")));
  EXPECT_FALSE(controller->infoMode());
  EXPECT_FALSE(controller->movePlatesMode());

  // Nothing to re-order yet: the button is disabled at half opacity.
  EXPECT_FALSE(controller->reorderEnabled());
  EXPECT_LT(window->item(QStringLiteral("quendaReorder"))->opacity(), 1.0);
  EXPECT_EQ(window->item(QStringLiteral("quendaReorder"))->property("label").toString(),
            QStringLiteral("Re-order"));

  ASSERT_TRUE(window->tap(QStringLiteral("quendaCustomDish")));
  spinUntil([&] { return !parts->customDishes.isEmpty(); });
  EXPECT_EQ(accessPin->asked, QStringList{"pos.order.custom_item"});
  ASSERT_EQ(parts->customDishes.size(), 1);
  EXPECT_EQ(parts->customDishes.front(),
            items->state().selectedMenu ? items->state().selectedMenu->id : "<none>");
  // An open form must keep its state, so the disposal comes with the closing and not with the
  // opening.
  EXPECT_EQ(customDishDisposals, 0);
  parts->closeCustomDish();
  EXPECT_EQ(customDishDisposals, 1);

  // A refused PIN opens nothing.
  accessPin->grant = false;
  controller->customDish();
  // The second question marks the refusal. The extra 20 ms after it would let a wrongly opened
  // form appear, and the count of forms must still be 1.
  spinUntil([&] { return accessPin->asked.size() == 2; });
  QTest::qWait(20);
  EXPECT_EQ(parts->customDishes.size(), 1);
}

TEST_F(QuendaAlbumPageTest, CustomDishHidesWithoutItsViewFlag) {
  openShift();
  // Set before open(), so the page is built with the button hidden.
  customDishVisible = false;
  open();
  EXPECT_FALSE(window->shows(QStringLiteral("quendaCustomDish")));
  // The hidden button cannot be tapped, so the call goes straight to the controller, which has to
  // check the flag itself and stop before it asks for the PIN.
  controller->customDish();
  QTest::qWait(20);
  EXPECT_TRUE(accessPin->asked.isEmpty());
}

TEST_F(QuendaAlbumPageTest, ReorderRefusesAnEmptyStockAndConfirmsTheRestInTapOrder) {
  openShift();
  // Three stored lines of one piece each: 9601 is the pizza 2009 with stock 0, 9602 the curry 2013
  // with stock 5, and 9603 the cheeseburger 2008. Their ids begin with the order's id, which later
  // tells them from the added lines.
  storeOrder(QStringLiteral("960"), DOrderType::tableService, QStringLiteral("1"),
             {lineOf(QStringLiteral("9601"), QStringLiteral("960"), QStringLiteral("2009"), 1),
              lineOf(QStringLiteral("9602"), QStringLiteral("960"), QStringLiteral("2013"), 1),
              lineOf(QStringLiteral("9603"), QStringLiteral("960"), QStringLiteral("2008"), 1)});
  OrderRouteArgs args = tableOrder();
  // The id is enough here; the lines come from the stored order, and re-order becomes enabled once
  // they are loaded.
  args.dOrder = Json{{"id", "960"}};
  open(args);
  spinUntil([&] { return controller->reorderEnabled(); });
  ASSERT_TRUE(controller->reorderEnabled());

  ASSERT_TRUE(window->tap(QStringLiteral("quendaReorder")));
  EXPECT_TRUE(controller->reorderMode());
  EXPECT_EQ(controller->reorderCaption(), QStringLiteral("Cancel"));
  // The first selected line turns the button from "Cancel" into "Confirm", so the same button
  // either leaves the mode or carries it out.
  controller->tapLine(QStringLiteral("9601"));
  EXPECT_EQ(controller->reorderCaption(), QStringLiteral("Confirm"));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaReorder")));
  spinUntil([&] { return !alerts().isEmpty(); });
  EXPECT_EQ(alerts(), QStringList{"You can't add this item\nOut of stock!"});
  // The mode and the selection stay.
  EXPECT_TRUE(controller->reorderMode());
  EXPECT_EQ(controller->selectedLineIds(), QStringList{"9601"});
  closeAlert();

  // Dropping the pizza and taking the cheeseburger, then the curry: both go, in that order.
  controller->tapLine(QStringLiteral("9601"));
  controller->tapLine(QStringLiteral("9603"));
  controller->tapLine(QStringLiteral("9602"));
  const std::size_t before = states.size();
  ASSERT_TRUE(window->tap(QStringLiteral("quendaReorder")));
  // Each item had one stored line, so one added line makes 2.
  spinUntil([&] { return linesOf(QStringLiteral("2013")) == 2 && linesOf(QStringLiteral("2008")) == 2; });
  EXPECT_EQ(linesOf(QStringLiteral("2013")), 2u);
  EXPECT_EQ(linesOf(QStringLiteral("2008")), 2u);
  EXPECT_FALSE(controller->reorderMode());
  EXPECT_TRUE(controller->selectedLineIds().isEmpty());
  EXPECT_GT(states.size(), before);
  const OrderLoaded* state = loadedState();
  ASSERT_NE(state, nullptr);
  // Leaves out the stored lines by their id prefix and keeps the new ones as they stand on the
  // seats. The result 2008, 2013 follows the taps; the stored order would have given 2013, 2008.
  QStringList added;
  for (const auto& [seat, lines] : state->tabOrders)
    for (const TOrder& line : lines)
      if (!line.id.startsWith(QLatin1String("960"))) added << line.itemid;
  EXPECT_EQ(added, (QStringList{"2008", "2013"}));
}

TEST_F(QuendaAlbumPageTest, BackAsksOnlyWithChangesAndAcceptLeavesForTheTables) {
  openShift();
  open();
  // Without changes the page leaves at once, with no question. The recorded exit is cleared so
  // that the next checks see only what follows.
  ASSERT_TRUE(window->tap(QStringLiteral("quendaBack")));
  EXPECT_EQ(exits, QStringList{"tables"});
  exits.clear();

  addLine(QStringLiteral("2013"));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaBack")));
  auto* question = lastDialog<NewQuendaDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->title(), QStringLiteral("Do you want to leave this screen?"));
  EXPECT_EQ(question->text(), QStringLiteral("All data will be lost"));
  EXPECT_EQ(question->labels(), (QStringList{"Deny", "Accept"}));
  EXPECT_TRUE(question->barrierDismissible());
  // The index follows the labels: 0 is "Deny" and 1 is "Accept". Denying must leave the list of
  // exits empty.
  question->trigger(0);
  EXPECT_TRUE(exits.isEmpty());
  ASSERT_TRUE(window->tap(QStringLiteral("quendaBack")));
  // Looked up anew, because the second tap on Back raises another question and the first one has
  // been answered.
  lastDialog<NewQuendaDialog>()->trigger(1);
  EXPECT_EQ(exits, QStringList{"tables"});
}

TEST_F(QuendaAlbumPageTest, SaveSendAndPaymentFollowTheOrder) {
  openShift();
  open();
  // Nothing changed and nothing to send or pay.
  EXPECT_FALSE(controller->saveEnabled());
  EXPECT_FALSE(controller->sendEnabled());
  EXPECT_LT(window->item(QStringLiteral("quendaSave"))->opacity(), 1.0);
  const std::size_t before = states.size();
  // With no lines the tap itself still succeeds, but it must neither change the engine's state nor
  // open the checkout.
  ASSERT_TRUE(window->tap(QStringLiteral("quendaProcessPayment")));
  QTest::qWait(30);
  EXPECT_EQ(states.size(), before);
  EXPECT_FALSE(navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")));

  addLine(QStringLiteral("2013"));
  // One added line is both a change to save and something to send, so the two buttons turn on
  // together.
  EXPECT_TRUE(controller->saveEnabled());
  EXPECT_TRUE(controller->sendEnabled());
  EXPECT_EQ(window->item(QStringLiteral("quendaSave"))->property("label").toString(),
            QStringLiteral("Save order"));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaProcessPayment")));
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")); });
  ASSERT_EQ(navigator.calls.count(QStringLiteral("push OrderCheckoutRoute")), 1)
      << navigator.calls.join(',').toStdString();
  const auto& checkout = navigator.lastArgs<OrderCheckoutRouteArgs>();
  EXPECT_EQ(checkout.navigateTo, NavigateTo::tables);
  EXPECT_EQ(checkout.dOrderType, DOrderType::tableService);
  // The checkout is opened by order id, so even a new order must have one by the time the page is
  // pushed.
  EXPECT_FALSE(checkout.orderId.isEmpty());
  // Waits on after the first push, to catch a second one that a later state of the same payment
  // could cause.
  QTest::qWait(30);
  EXPECT_EQ(navigator.calls.count(QStringLiteral("push OrderCheckoutRoute")), 1);
}

// A new order taken to the checkout and brought back by its Back: the page
// made when the checkout closes shows the stored order with its line, and a
// line added then joins that order rather than a new one.
TEST_F(QuendaAlbumPageTest, BackFromTheCheckoutShowsTheStoredNewOrderAndAddsToIt) {
  StackedCheckoutNavigator stacked;
  // Both are set before open(), because services() copies them into the controller when the page
  // is made.
  pageNavigator = &stacked;
  pageReturn = std::make_shared<OrderPageReturn>();
  openShift();
  open();
  addLine(QStringLiteral("2013"));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaProcessPayment")));
  spinUntil([&] { return stacked.calls.contains(QStringLiteral("push OrderCheckoutRoute")); });
  ASSERT_TRUE(stacked.calls.contains(QStringLiteral("push OrderCheckoutRoute")));
  const QString stored = stacked.lastArgs<OrderCheckoutRouteArgs>().orderId;
  ASSERT_FALSE(stored.isEmpty());

  // The page goes while the checkout shows; the checkout's Back reloads the
  // order and pops, and the route makes the page again.
  host.reset();
  window.reset();
  controller.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Does by hand what the checkout's Back does: it asks the engine for the stored order as a first
  // load, and only then is the checkout popped.
  OrderEventLoaded reload;
  reload.orderId = stored;
  reload.firstLoad = true;
  engine->add(std::move(reload));
  stacked.pop();
  // The route still holds the arguments of a new table order. Passing them through pageReturn
  // gives the page made again the stored order, as the id check below shows.
  open(pageReturn->pageArgs(tableOrder()));
  // Waits for the engine to be idle as well, so the single line is not counted in the middle of a
  // load.
  spinUntil([&] { return engine->isIdle() && linesOf(QStringLiteral("2013")) == 1; });
  ASSERT_TRUE(loadedState());
  EXPECT_EQ(loadedState()->dOrder.id, stored);
  EXPECT_EQ(linesOf(QStringLiteral("2013")), 1u);

  addLine(QStringLiteral("2013"));
  // The same id with the update operation shows that the added line joins the stored order; a new
  // order would have another id.
  EXPECT_EQ(engine->dOrder.id, stored);
  EXPECT_EQ(engine->operationType, OrderOperationType::update);
  EXPECT_EQ(linesOf(QStringLiteral("2013")), 2u);
}

TEST_F(QuendaAlbumPageTest, SendingADeliveryOrderReturnsToTheDeliveryBoard) {
  openShift();
  OrderRouteArgs args = tableOrder();
  args.navigateTo = NavigateTo::delivery;
  args.dOrderType = DOrderType::delivery;
  // A delivery order belongs to no table, so the table id taken over from tableOrder() is removed.
  args.objectId.reset();
  args.numberOfGuests = 1;
  open(args);
  addLine(QStringLiteral("2013"));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaSend")));
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"delivery"});
  // The exit alone would not prove the sending; the engine must also have passed through its
  // submitted state.
  EXPECT_FALSE(of<OrderSubmittedSuccessfully>().empty());
}

TEST_F(QuendaAlbumPageTest, SendingATableOrderReturnsToTheTables) {
  openShift();
  open();
  addLine(QStringLiteral("2013"));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaSend")));
  // The table order of the fixture carries NavigateTo::tables, and that way back decides the exit:
  // the delivery test sends the same item and ends at "delivery".
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"tables"});
}

TEST_F(QuendaAlbumPageTest, OpenShiftReloadsOnlyOnceTheShiftHasBeenCreated) {
  // No shift has been opened, so the page stops at ShiftClosed and the wait for an order is
  // switched off.
  open(tableOrder(), false);
  spinUntil([&] { return controller->status() == QuendaAlbumOrderController::Status::ShiftClosed; });
  ASSERT_EQ(controller->status(), QuendaAlbumOrderController::Status::ShiftClosed);
  EXPECT_EQ(window->text(QStringLiteral("quendaOpenShiftHint")),
            QStringLiteral("To make sales, you have to open the shift."));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaOpenShift")));
  auto* question = lastDialog<KitConfirmDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message(), QStringLiteral("Are you sure you want to open the shift?"));
  // Starts the shift request, which then hangs on shiftAnswer. Until the timer fires, the page
  // must not reload.
  question->confirm();
  spinUntil([&] { return shiftRequests == 1; });
  ASSERT_EQ(shiftRequests, 1);
  const std::size_t before = states.size();
  // Gives the event loop twenty turns of up to 20 ms each. A reload that did not wait for the
  // answer would add a state here.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(states.size(), before);
  EXPECT_EQ(controller->status(), QuendaAlbumOrderController::Status::ShiftClosed);
  // Fires the timer at the next turn of the event loop. The request then opens the shift and
  // answers true, and the page loads its order.
  shiftAnswer.start(0);
  spinUntil([&] { return controller->status() == QuendaAlbumOrderController::Status::Order; });
  EXPECT_EQ(controller->status(), QuendaAlbumOrderController::Status::Order);
}

// The shift page is no trap: its back key leads to the tables and the
// drawer key stays beside it.
TEST_F(QuendaAlbumPageTest, TheShiftClosedPageHasItsBackKeyAndTheDrawer) {
  open(tableOrder(), false);
  spinUntil([&] { return controller->status() == QuendaAlbumOrderController::Status::ShiftClosed; });
  ASSERT_EQ(controller->status(), QuendaAlbumOrderController::Status::ShiftClosed);
  ASSERT_TRUE(window->tap(QStringLiteral("quendaShiftClosedDrawer")));
  EXPECT_EQ(drawer.opens, 1);
  ASSERT_TRUE(window->tap(QStringLiteral("quendaShiftClosedBack")));
  EXPECT_EQ(exits, QStringList{"tables"});
}

// Nor is the page of a read that got no answer: while it waits for the back
// office it keeps its message, its back key to the tables and the drawer.
TEST_F(QuendaAlbumPageTest, APageWaitingForTheServerHasItsBackKeyAndTheDrawer) {
  openShift();
  // Killed only after the shift is open, so the page fails at reading the order and does not end
  // at ShiftClosed.
  server.kill();
  open(tableOrder(), false);
  spinUntil([&] { return controller->waitingForServer(); });
  ASSERT_TRUE(controller->waitingForServer());
  // Waiting is a flag beside the status: the page still counts as loading while it shows the
  // message.
  EXPECT_EQ(controller->status(), QuendaAlbumOrderController::Status::Loading);
  EXPECT_EQ(window->text(QStringLiteral("quendaStatusMessage")),
            QStringLiteral("Cannot reach the back office: the server refused the connection."));
  // The waiting page shares the keys of the closed shift page, hence their names.
  ASSERT_TRUE(window->tap(QStringLiteral("quendaShiftClosedDrawer")));
  EXPECT_EQ(drawer.opens, 1);
  ASSERT_TRUE(window->tap(QStringLiteral("quendaShiftClosedBack")));
  EXPECT_EQ(exits, QStringList{"tables"});
}

TEST_F(QuendaAlbumPageTest, ALoadedFailureKeepsTheOrderUnderItsAlert) {
  openShift();
  open();
  // The failure travels inside the reload event, so the engine can report it while the order it
  // holds stays loaded.
  OrderEventReloaded reload;
  reload.failure = QStringLiteral("Order is used by another employee.");
  engine->add(std::move(reload));
  spinUntil([&] { return lastDialog<NewQuendaDialog>() != nullptr; });
  auto* alert = lastDialog<NewQuendaDialog>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), QStringLiteral("Order is used by another employee."));
  EXPECT_EQ(alert->text(), QStringLiteral("Please try to enter later"));
  EXPECT_EQ(alert->labels(), QStringList{"Close"});
  // The alert lies over the page; the status must not fall back to loading or to an error.
  EXPECT_EQ(controller->status(), QuendaAlbumOrderController::Status::Order);
  alert->trigger(0);
  EXPECT_FALSE(alert->isOpen());
}

TEST_F(QuendaAlbumPageTest, AClosedOrderGoesToTheClosedOrderViewWithoutADialog) {
  openShift();
  storeOrder(QStringLiteral("950"), DOrderType::tableService, QStringLiteral("1"),
             {lineOf(QStringLiteral("9501"), QStringLiteral("950"), QStringLiteral("2008"), 1)},
             QStringLiteral("1"));
  OrderRouteArgs args;
  args.navigateTo = NavigateTo::orderList;
  args.isClosed = true;
  args.dOrder = Json{{"id", "950"}};
  // The page ends at Closed and never at Order, so the usual wait is switched off.
  open(args, false);
  spinUntil([&] { return controller->status() == QuendaAlbumOrderController::Status::Closed; });
  ASSERT_EQ(controller->status(), QuendaAlbumOrderController::Status::Closed);
  // One view is asked for, with the order's own id and the way back given by the route, here the
  // order list.
  ASSERT_EQ(parts->closedOrders.size(), 1u);
  EXPECT_EQ(parts->closedOrders.front().first, QStringLiteral("950"));
  EXPECT_EQ(parts->closedOrders.front().second, NavigateTo::orderList);
  EXPECT_NE(controller->closedOrder(), nullptr);
  EXPECT_TRUE(window->shows(QStringLiteral("quendaClosedOrder")));
  EXPECT_TRUE(host->raised.empty());
}

TEST_F(QuendaAlbumPageTest, SeatsAreAddedAndRemovedOnlyWhereTheRulesAllow) {
  openShift();
  open();
  ASSERT_EQ(controller->seatTabRows().size(), 2u);
  ASSERT_TRUE(window->tap(QStringLiteral("quendaAddSeat")));
  spinUntil([&] { return controller->seatTabRows().size() == 3u; });
  ASSERT_EQ(controller->seatTabRows().size(), 3u);

  // The shared seat never goes.
  ASSERT_TRUE(window->tap(QStringLiteral("quendaAllSeatsTab")));
  spinUntil([&] { return controller->allSeatsSelected(); });
  ASSERT_TRUE(window->tap(QStringLiteral("quendaRemoveSeat")));
  spinUntil([&] { return !alerts().isEmpty(); });
  EXPECT_EQ(alerts(), QStringList{"You can't remove 'ALL SEATS'"});
  closeAlert();

  // A new order's seat with lines waits for the save.
  QQuickItem* seat = window->row(QStringLiteral("quendaSeatTabs"), 0);
  ASSERT_NE(seat, nullptr);
  window->tap(seat);
  spinUntil([&] { return controller->currentSeat() == 1; });
  addLine(QStringLiteral("2013"));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaRemoveSeat")));
  // The first alert is closed but still listed, so the second one brings the size to 2.
  spinUntil([&] { return alerts().size() == 2; });
  ASSERT_EQ(alerts().size(), 2);
  EXPECT_EQ(
      alerts().back(),
      QStringLiteral(
          "Order contain changed items. You should Save or Send order, after that you may remove seat"));

  // An empty seat asks first; accepting removes it.
  QQuickItem* third = window->row(QStringLiteral("quendaSeatTabs"), 2);
  ASSERT_NE(third, nullptr);
  // Row 2 is the seat added above, seat 3. It goes through the controller with the row's own
  // index, so the test does not depend on where the tab lies in the strip.
  controller->tapSeat(third->property("index").toInt());
  spinUntil([&] { return controller->currentSeat() == 3; });
  ASSERT_EQ(controller->currentSeat(), 3);
  controller->removeSeat();
  spinUntil([&] { return lastDialog<KitConfirmDialog>() != nullptr; });
  auto* question = lastDialog<KitConfirmDialog>();
  // If no question was raised, the alerts are printed, so the failure names the rule that refused
  // the removal.
  ASSERT_NE(question, nullptr) << alerts().join(u'|').toStdString();
  EXPECT_EQ(question->title(), QStringLiteral("Do you want to remove the seat?"));
  question->confirm();
  // Accepting brings the rows from 3 back to 2, the seats of the two guests.
  spinUntil([&] { return controller->seatTabRows().size() == 2u; });
  EXPECT_EQ(controller->seatTabRows().size(), 2u);
}

}  // namespace

// A closed order ordered anew opens the page with its lines: they join the
// new order once, with their own quantities and modifiers.
TEST_F(QuendaAlbumPageTest, ThePageOfAReorderAddsItsLocalLinesOnceWithTheirQuantities) {
  openShift();
  TOrder pizza = lineOf(QStringLiteral("7001"), QStringLiteral("700"), QStringLiteral("2009"), 3);
  pizza.label = QStringLiteral("center");
  TOrder cheese = lineOf(QStringLiteral("7002"), QStringLiteral("700"), QStringLiteral("2903"), 3);
  // The parent id makes the cheese a modifier of the pizza, so the two rows given to the page
  // become one line of the order.
  cheese.parentid = pizza.id;
  // One cheese for each pizza: the stored quantity 3 is already the total for three pizzas.
  cheese.unit_quantity = 1;
  OrderRouteArgs args;
  args.navigateTo = NavigateTo::orderList;
  args.numberOfGuests = 1;
  args.createNewQuickOrder = true;
  args.localTOrders = Json::array({pizza.toJsonWithID(), cheese.toJsonWithID()});
  open(args);
  spinUntil([&] { return loadedState() && loadedState()->tOrders.size() == 1; });
  ASSERT_TRUE(loadedState());
  ASSERT_EQ(loadedState()->tOrders.size(), 1u);
  const TOrder& added = loadedState()->tOrders.front();
  EXPECT_EQ(added.itemid, "2009");
  EXPECT_EQ(added.quantity, 3);
  // The line is a new one and must not keep the id it had in the closed order.
  EXPECT_NE(added.id, "7001");
  ASSERT_EQ(added.modifiers.size(), 1u);
  // Stays at 3. Multiplying the stored total by the three pizzas once more would give 9.
  EXPECT_EQ(added.modifiers.front().quantity, 3);
  // Later loads of the same page add nothing again.
  engine->add(OrderEventReloaded{true});
  // Lets the reload finish before counting; the local lines must have been used up by the first
  // load, or the order would now hold two.
  settle();
  EXPECT_EQ(loadedState()->tOrders.size(), 1u);
}
