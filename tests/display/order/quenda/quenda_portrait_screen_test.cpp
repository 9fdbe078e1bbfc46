/*
 * Drives the portrait order page through its real window, controller and engine, while dialogs,
 * exits, rights and page pushes are recorded by doubles. A test opens the shift if it needs an
 * order, then calls openPortrait(), which builds the parts, the controller and the window and
 * starts the controller. From there it taps items by name or calls portrait(), and reads the
 * outcome from the window, the engine's state or the recorded lists. The engine and the menu side
 * answer later, so a step that depends on them waits with spinUntil before it is checked.
 */
#include "display/order/quenda/quenda_album_fixture.h"

#include <QtQuick/QQuickItem>

#include "display/order/quenda/quenda_album_parts_impl.h"
#include "display/order/quenda/quenda_closed_order.h"
#include "display/order/quenda/quenda_portrait_order.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "ui_kit/dialogs/kit_action_sheet_dialog.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"
#include "ui_kit/dialogs/quenda_amount_dialog.h"

namespace {

// The album's parts with the real line list and menu grid; the custom dish
// forms are recorded.
class QuendaPortraitTestParts : public QuendaAlbumBuiltParts {
 public:
  using QuendaAlbumBuiltParts::QuendaAlbumBuiltParts;
  // Counts the request and drops both arguments, so no form opens and the callback is never
  // called.
  void openCustomDish(std::optional<SItem>, std::function<void()>) override { ++customDishes; }
  int customDishes = 0;
};

using Panel = QuendaPortraitOrderController::Panel;

// The order route's page in portrait (1080 by 1920) over the real engine,
// the menu side, the line list and the menu grid.
class QuendaPortraitScreenTest : public QuendaAlbumScreenTest {
 protected:
  // With waitForOrder off it returns right after the start, for tests that expect a page other
  // than the order, such as a closed shift. Waiting for an order there would fail the assert at
  // the end. An assert that fails in here ends this method only, not the test that called it.
  void openPortrait(OrderRouteArgs args = tableOrder(), bool waitForOrder = true) {
    QuendaAlbumServices s = services();
    QuendaAlbumBuiltParts::Services built;
    built.order = engine;
    built.lineList = [] {
      QuendaLineListServices list;
      list.formatPrice = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 2); };
      return list;
    };
    built.grid.order = engine;
    built.grid.items = items;
    // The host is read when a dialog is asked for and not captured now, because it is created
    // further down, after the window.
    built.grid.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    built.grid.accessPin = accessPin;
    // No item has modifiers in these tests, and a request to open their page only leaves the
    // item's id behind and finishes at once.
    built.grid.modifiersOf = [](SItem) -> QCoro::Task<std::vector<SModifier>> { co_return {}; };
    built.grid.openModifiers = [this](QuendaModifiersRequest request) -> QCoro::Task<> {
      modifierPages << request.item.id;
      co_return;
    };
    // The closed order's own view, so the dialog shows what the terminal shows.
    built.forms.closedOrder = [this](const OrderStateCannotUpdate& state,
                                     NavigateTo navigateTo) -> std::unique_ptr<QObject> {
      QuendaClosedOrderServices closed;
      closed.navigator = &navigator;
      closed.accessPin = accessPin;
      closed.formatPrice = [](double amount) { return QString::number(amount, 'f', 2); };
      return std::make_unique<QuendaClosedOrderController>(std::move(closed), state.aOrder, navigateTo);
    };
    // The fixture keeps its own share of the parts, since the services that hold the other one are
    // moved into the controller and the counter must stay readable.
    testParts = std::make_shared<QuendaPortraitTestParts>(std::move(built));
    s.parts = testParts;
    controller = std::make_unique<QuendaAlbumOrderController>(std::move(s), args);
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/OrderScreen.qml",
                                            controller.get(), QSize(1080, 1920));
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    // Started last, so that the window and the dialog host already exist when the first state
    // arrives.
    controller->start();
    if (!waitForOrder) return;
    // The order and the menu come from two sides and may arrive in either order. Tests tap into
    // both, so the wait ends only when the order is loaded and the categories have rows.
    spinUntil([&] {
      return controller->status() == QuendaAlbumOrderController::Status::Order &&
             !portrait().categoryRows().empty();
    });
    ASSERT_EQ(controller->status(), QuendaAlbumOrderController::Status::Order);
  }

  QuendaPortraitOrderController& portrait() { return controller->portraitPage(); }

  // Adds the item straight through the engine, past the menu tiles and their checks. The count is
  // taken before the event, and the wait ends when it has grown by exactly one; loadedState() is
  // tested for null each time because there may be no loaded order for a moment.
  void addLine(const QString& itemId) {
    const std::optional<SItem> item = run(sl<SItemOperations>()->getItemById(itemId));
    ASSERT_TRUE(item);
    const std::size_t before = loadedState()->tOrders.size();
    engine->add(EventTOrderAdded{*item, {}, std::nullopt});
    spinUntil([&] { return loadedState() && loadedState()->tOrders.size() == before + 1; });
    ASSERT_EQ(loadedState()->tOrders.size(), before + 1);
  }

  // Searches `text` and waits for the menu side's answer.
  void searchFor(const QString& text) {
    // The text is compared as well as the results, so the answer to an earlier search is not taken
    // for this one. As it waits for results, it suits only texts that find something.
    portrait().search(text);
    spinUntil([&] { return items->state().searchText == text && !items->state().items.empty(); });
  }

  // Gives the item's own opacity, which a faded parent does not change. In these tests 0.5 stands
  // for an inactive button and 1 for an active one.
  double opacityOf(const char* name) const { return window->item(QLatin1String(name))->opacity(); }

  std::shared_ptr<QuendaPortraitTestParts> testParts;
  QStringList modifierPages;
};

TEST_F(QuendaPortraitScreenTest, ShowsTheAppBarTheActionRowAndTheMenuPanelAndTurnsWithNothingLost) {
  // Without an open shift the controller would stop at the shift page and never reach the order.
  openShift();
  openPortrait();
  EXPECT_TRUE(window->shows(QStringLiteral("quendaPortraitOrderPage")));
  EXPECT_EQ(window->text(QStringLiteral("quendaPortraitTitle")), "Table " + loadedState()->tableName);
  EXPECT_EQ(window->text(QStringLiteral("quendaPortraitTotal")), "Total: $0.00");
  // A new order without lines: Save and Send are inactive, Re-order is not.
  EXPECT_DOUBLE_EQ(opacityOf("quendaPortraitSave"), 0.5);
  EXPECT_DOUBLE_EQ(opacityOf("quendaPortraitSend"), 0.5);
  EXPECT_DOUBLE_EQ(opacityOf("quendaPortraitReorder"), 1);
  EXPECT_FALSE(window->shows(QStringLiteral("quendaPortraitQuickOrders")));
  addLine(QStringLiteral("2013"));
  // The added line is unsent and also changes the order, so it wakes Save and Send together.
  EXPECT_TRUE(portrait().saveActive());
  EXPECT_TRUE(portrait().sendActive());
  EXPECT_DOUBLE_EQ(opacityOf("quendaPortraitSend"), 1);

  // Re-order is there even before the order has a total; it starts the mode.
  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitReorder")));
  EXPECT_TRUE(controller->reorderMode());
  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitInfo")));
  EXPECT_TRUE(controller->infoMode());
  EXPECT_FALSE(controller->reorderMode());

  // Turned to landscape and back: the same page, its modes and its search.
  portrait().search(QStringLiteral("cu"));
  // Swapping width and height is all it takes to turn the page; the controller is not rebuilt. The
  // landscape page has a search field of its own, so finding "cu" there shows that the text is
  // kept outside the fields.
  window->view().resize(1920, 1080);
  spinUntil([&] { return window->shows(QStringLiteral("quendaOrderPage")); });
  EXPECT_TRUE(window->shows(QStringLiteral("quendaOrderPage")));
  EXPECT_TRUE(controller->infoMode());
  EXPECT_EQ(window->item(QStringLiteral("quendaSearch"))->property("text").toString(), "cu");
  window->view().resize(1080, 1920);
  spinUntil([&] { return window->shows(QStringLiteral("quendaPortraitOrderPage")); });
  EXPECT_TRUE(window->shows(QStringLiteral("quendaPortraitOrderPage")));
  EXPECT_EQ(window->item(QStringLiteral("quendaPortraitSearch"))->property("text").toString(), "cu");
  // The order still holds the one line added before the turns, so switching pages neither reloaded
  // nor repeated it.
  EXPECT_EQ(loadedState()->tOrders.size(), 1u);
  EXPECT_TRUE(window->loaded());
}

TEST_F(QuendaPortraitScreenTest, ThePanelFollowsItsHandleAndMovePlatesClosesIt) {
  openShift();
  openPortrait();
  EXPECT_EQ(portrait().panel(), Panel::Mid);
  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitHandle")));
  EXPECT_EQ(portrait().panel(), Panel::Open);
  // A release without speed leaves the panel open. The fling of 900 that follows moves it one step
  // down, to the middle, and not straight to closed.
  portrait().flingHandle(0);
  EXPECT_EQ(portrait().panel(), Panel::Open);
  portrait().flingHandle(900);
  EXPECT_EQ(portrait().panel(), Panel::Mid);
  // The search is shown first, because hiding it could not be seen otherwise. The fling from the
  // middle must then both close the panel and hide the search.
  items->add(OrderItemsSearchShowed{true});
  spinUntil([&] { return items->state().showSearch; });
  portrait().flingHandle(900);
  EXPECT_EQ(portrait().panel(), Panel::Close);
  spinUntil([&] { return !items->state().showSearch; });
  EXPECT_FALSE(items->state().showSearch) << "a fling down from the middle hides the search";
  portrait().flingHandle(900);
  EXPECT_EQ(portrait().panel(), Panel::Mid);

  // Opens the panel fully, so that move plates has to take it the whole way from open to closed.
  portrait().tapHandle();
  ASSERT_EQ(portrait().panel(), Panel::Open);
  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitMovePlates")));
  EXPECT_TRUE(controller->movePlatesMode());
  EXPECT_EQ(portrait().panel(), Panel::Close);
  QQuickItem* panel = window->item(QStringLiteral("quendaPortraitPanel"));
  // The panel's state changes at once, but the height of its item is waited for. The goal is 0.2
  // of the width, 216, with a tolerance of one pixel.
  spinUntil([&] { return qAbs(panel->height() - 0.2 * 1080) < 1; });
  EXPECT_NEAR(panel->height(), 0.2 * 1080, 1);
}

// Every change searches; a submit with one result adds it as its tile
// would: an out-of-stock item is refused, an open-price one asks its price.
TEST_F(QuendaPortraitScreenTest, TheSearchSubmitsASingleResultThroughTheTilesChecks) {
  openShift();
  openPortrait();
  searchFor(QStringLiteral("Margherita"));
  // A submit acts only on a single result, so the test first makes sure that this search found
  // exactly one.
  ASSERT_EQ(items->state().items.size(), 1u);
  portrait().submitSearch();
  spinUntil([&] { return lastDialog<KitAlertDialog>() != nullptr; });
  ASSERT_NE(lastDialog<KitAlertDialog>(), nullptr);
  EXPECT_EQ(lastDialog<KitAlertDialog>()->message(), "You can't add this item\nOut of stock!");
  // The refusal has to come before the modifiers page is asked for, so nothing may be recorded
  // there.
  EXPECT_TRUE(modifierPages.isEmpty());
  lastDialog<KitAlertDialog>()->close();

  searchFor(QStringLiteral("Catch of the day"));
  portrait().submitSearch();
  spinUntil([&] { return lastDialog<QuendaAmountDialog>() != nullptr; });
  EXPECT_NE(lastDialog<QuendaAmountDialog>(), nullptr) << "the open price is asked first";
  lastDialog<QuendaAmountDialog>()->close();

  // Several results: a submit does nothing.
  const std::size_t raised = host->raised.size();
  // This search must find several items; with a single one the submit would rightly act and the
  // test would prove nothing.
  searchFor(QStringLiteral("a"));
  ASSERT_GT(items->state().items.size(), 1u);
  portrait().submitSearch();
  // Lets pending events run, so that a dialog raised by mistake would be there before the number
  // of dialogs is compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(host->raised.size(), raised);
  portrait().clearSearch();
  spinUntil([&] { return items->state().searchText.isEmpty(); });
  EXPECT_TRUE(items->state().searchText.isEmpty());
}

TEST_F(QuendaPortraitScreenTest, CustomDishAsksItsRightAndBackAsksBeforeDroppingChanges) {
  openShift();
  openPortrait();
  // The right is refused first. The tap must ask for exactly the custom item right and open no
  // form; once it is granted, the same tap opens one form.
  accessPin->grant = false;
  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitCustomDish")));
  spinUntil([&] { return !accessPin->asked.isEmpty(); });
  EXPECT_EQ(accessPin->asked, QStringList{ApplicationRights::posOrderCustomItem.rightname});
  EXPECT_EQ(testParts->customDishes, 0);
  accessPin->grant = true;
  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitCustomDish")));
  spinUntil([&] { return testParts->customDishes == 1; });
  EXPECT_EQ(testParts->customDishes, 1);

  // Payment without lines does nothing.
  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitPayment")));
  // This has to happen while the order has no lines. The events are run before the check, so that
  // a navigation started by mistake would show up in the state.
  QCoreApplication::processEvents();
  EXPECT_FALSE(loadedState()->navigateTo.has_value());

  // The new line makes the order a changed one, which is why the back key asks first and no exit
  // is recorded until the question is answered.
  addLine(QStringLiteral("2013"));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitBack")));
  auto* ask = lastDialog<NewQuendaDialog>();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->property("title").toString(), "Do you want to leave this screen?");
  EXPECT_TRUE(exits.isEmpty());
}

TEST_F(QuendaPortraitScreenTest, AQuickOrderOpenedTowardsTheOrderGoesBackToTheTablesAndListsItsQuickOrders) {
  openShift();
  OrderRouteArgs args;
  args.dOrderType = DOrderType::quickOrder;
  args.navigateTo = NavigateTo::order;
  openPortrait(args);
  EXPECT_EQ(window->text(QStringLiteral("quendaPortraitTitle")), "QuickOrder");
  EXPECT_TRUE(window->shows(QStringLiteral("quendaPortraitQuickOrders")));
  // The number of quick orders depends on what the server holds, so the expected text is worked
  // out from the loaded state: the count, or "+" when there are none.
  EXPECT_EQ(portrait().quickOrdersText(), loadedState()->quickOrders.empty()
                                              ? QStringLiteral("+")
                                              : QString::number(loadedState()->quickOrders.size()));
  // The button sits on Save, which must not take the tap too.
  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitQuickOrders")));
  // Runs events for up to 20 rounds of at most 20 ms each, about 0.4 seconds in all. A save
  // started by the button beneath would need that time to show; a single pass could miss it.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(exits.isEmpty()) << "the quick orders' button saved the order";
  EXPECT_TRUE(loadedState() && !loadedState()->navigateTo);
  auto* sheet = lastDialog<KitActionSheetDialog>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_FALSE(sheet->labels().isEmpty());
  EXPECT_EQ(sheet->labels().front(), "Create new +");
  // Closed so that the back key below is reached by the tap. The order is unchanged, so that key
  // leaves at once without a question.
  sheet->close();

  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitBack")));
  EXPECT_EQ(exits, QStringList{"tables"});
}

// The upright shift page has the same back key and drawer key.
TEST_F(QuendaPortraitScreenTest, TheShiftClosedPageHasItsBackKeyAndTheDrawer) {
  // The shift is left closed on purpose, so the page must not wait for an order that will not
  // come.
  openPortrait(tableOrder(), false);
  spinUntil([&] { return controller->status() == QuendaAlbumOrderController::Status::ShiftClosed; });
  ASSERT_TRUE(window->shows(QStringLiteral("quendaShiftClosedPage")));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaShiftClosedDrawer")));
  EXPECT_EQ(drawer.opens, 1);
  ASSERT_TRUE(window->tap(QStringLiteral("quendaShiftClosedBack")));
  EXPECT_EQ(exits, QStringList{"tables"});
}

// The upright page waiting for a server that does not answer is no trap either.
TEST_F(QuendaPortraitScreenTest, APageWaitingForTheServerHasItsBackKeyAndTheDrawer) {
  openShift();
  // The server is stopped after the shift is open but before the page starts, so what the page
  // waits for is the server and not the shift.
  server.kill();
  openPortrait(tableOrder(), false);
  spinUntil([&] { return controller->waitingForServer(); });
  ASSERT_TRUE(controller->waitingForServer());
  ASSERT_TRUE(window->shows(QStringLiteral("quendaStatusPage")));
  // The waiting page offers the same two keys, under the same names, as the shift page.
  ASSERT_TRUE(window->tap(QStringLiteral("quendaShiftClosedDrawer")));
  EXPECT_EQ(drawer.opens, 1);
  ASSERT_TRUE(window->tap(QStringLiteral("quendaShiftClosedBack")));
  EXPECT_EQ(exits, QStringList{"tables"});
}

// The other pages by the engine's state, and the ways out of a send and a
// payment, as on the landscape page.
TEST_F(QuendaPortraitScreenTest, TheShiftTheClosedOrderAndTheWaysOutFollowTheEngine) {
  openPortrait(tableOrder(), false);
  spinUntil([&] { return controller->status() == QuendaAlbumOrderController::Status::ShiftClosed; });
  ASSERT_TRUE(window->shows(QStringLiteral("quendaShiftClosedPage")));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaOpenShift")));
  auto* question = lastDialog<KitConfirmDialog>();
  ASSERT_NE(question, nullptr);
  question->confirm();
  // The shift's answer is held back until the request has been counted, which shows that
  // confirming sends exactly one request. Only then is the answer started, and the page moves on
  // to the order without being opened again.
  spinUntil([&] { return shiftRequests == 1; });
  shiftAnswer.start(0);
  spinUntil([&] { return controller->status() == QuendaAlbumOrderController::Status::Order; });
  EXPECT_TRUE(window->shows(QStringLiteral("quendaPortraitOrderPage")));

  // Payment saves and sends towards the checkout, which gets the table's name.
  addLine(QStringLiteral("2013"));
  // The name is copied before the tap, because the payment can replace the state it is read from.
  // The check for a filled name matters too, since two empty names would compare as equal.
  const QString table = loadedState()->tableName;
  ASSERT_FALSE(table.isEmpty());
  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitPayment")));
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")); });
  ASSERT_TRUE(navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")));
  EXPECT_EQ(navigator.lastArgs<OrderCheckoutRouteArgs>().tableName, table);
}

TEST_F(QuendaPortraitScreenTest, ASentDeliveryOrderGoesToTheBoardAndAClosedOrderOpensItsDialog) {
  openShift();
  OrderRouteArgs args = tableOrder();
  args.navigateTo = NavigateTo::delivery;
  args.dOrderType = DOrderType::delivery;
  // A delivery order has no table, so the object that came with the table arguments is taken out
  // again.
  args.objectId.reset();
  args.numberOfGuests = 1;
  openPortrait(args);
  addLine(QStringLiteral("2013"));
  ASSERT_TRUE(window->tap(QStringLiteral("quendaPortraitSend")));
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"delivery"});

  storeOrder(QStringLiteral("950"), DOrderType::tableService, QStringLiteral("1"),
             {lineOf(QStringLiteral("9501"), QStringLiteral("950"), QStringLiteral("2008"), 1)},
             QStringLiteral("1"));
  // The first page is taken down before another order is opened. The window goes before the
  // controller, as it was given a plain pointer to it and must not outlive it.
  window.reset();
  host.reset();
  controller.reset();
  OrderRouteArgs closed;
  closed.navigateTo = NavigateTo::orderList;
  closed.isClosed = true;
  // Only the id is handed over, so the lines of the closed order have to come from what was stored
  // above.
  closed.dOrder = Json{{"id", "950"}};
  openPortrait(closed, false);
  spinUntil([&] { return controller->status() == QuendaAlbumOrderController::Status::Closed; });
  ASSERT_EQ(controller->status(), QuendaAlbumOrderController::Status::Closed);
  // The dialog is looked up among the raised items, since it lies over the status page, which has
  // to stay visible beneath it.
  QQuickItem* dialog = window->raisedItem(QStringLiteral("quendaPortraitClosedOrder"));
  ASSERT_NE(dialog, nullptr) << "the closed order's dialog is up";
  EXPECT_TRUE(window->shows(QStringLiteral("quendaStatusPage")));
  // It holds the closed order's own view, with its title and way back.
  spinUntil([&] { return window->raisedItem(QStringLiteral("quendaClosedOrderBack")) != nullptr; });
  EXPECT_NE(window->raisedItem(QStringLiteral("quendaClosedOrderTitle")), nullptr);
  EXPECT_NE(window->raisedItem(QStringLiteral("quendaClosedOrderBack")), nullptr);
  // A tap beside the dialog leaves it up.
  QTest::mouseClick(&window->view(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_NE(window->raisedItem(QStringLiteral("quendaPortraitClosedOrder")), nullptr);
}

// Move plates over the engine: the drop's course comes from the lines by
// its new place.
TEST_F(QuendaPortraitScreenTest, ADroppedPlateTakesTheSeatAndTheCourseOfItsPlace) {
  openShift();
  openPortrait();
  const auto addAt = [&](int seat, const char* item, const char* course) {
    // The add event names no seat, so the seat has to be made current first and the line then
    // lands there.
    engine->add(OrderEventTabUpdated{seat});
    const std::optional<SItem> found = run(sl<SItemOperations>()->getItemById(QLatin1String(item)));
    ASSERT_TRUE(found);
    OrderEventTOrdersAddedFromQuenda add;
    add.itemId = found->id;
    add.item = *found;
    add.course = QLatin1String(course);
    const std::size_t before = loadedState()->tOrders.size();
    engine->add(std::move(add));
    spinUntil([&] { return loadedState() && loadedState()->tOrders.size() == before + 1; });
    ASSERT_EQ(loadedState()->tOrders.size(), before + 1);
  };
  // The shared seat and two numbered ones are needed, because the lines go to tabs 1 and 2.
  ASSERT_GE(loadedState()->seatLabels.size(), 3);
  addAt(1, "2001", "0");
  addAt(1, "2002", "2");
  addAt(1, "2003", "3");
  addAt(2, "2013", "0");
  controller->tapSeat(0);  // all seats
  spinUntil([&] { return loadedState()->currentTab == 0; });
  portrait().toggleMovePlates();
  // lineList() gives a general object, and the cast works only because the test parts build the
  // real line list. The null check stops the test before the pointer is used.
  auto* list = qobject_cast<QuendaLineListController*>(controller->lineList());
  ASSERT_NE(list, nullptr);
  QuendaMovePlatesList* plates = list->movePlates();
  // Rows carry the line's id but not its item, so the item is matched through the engine's lines.
  // The row numbers shift with every drop, so they are looked up again each time and must not be
  // kept.
  const auto rowOf = [&](const char* item) {
    const auto& rows = plates->rowRecords();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].kind != QuendaPlateKind::Line) continue;
      for (const TOrder& line : loadedState()->tOrders)
        if (line.id == rows[i].lineId && line.itemid == QLatin1String(item)) return static_cast<int>(i);
    }
    return -1;
  };
  // Joins seat label and course into one text, so "1/2" means seat 1 and course 2, and one
  // comparison covers both effects of a drop.
  const auto courseOf = [&](const char* item) {
    for (const TOrder& line : loadedState()->tOrders)
      if (line.itemid == QLatin1String(item)) return line.label + "/" + line.cooking_priority;
    return QStringLiteral("<none>");
  };
  const auto dropAndWait = [&](int from, int to) {
    const OrderLoaded* before = loadedState();
    // The list must accept the drop first. The wait then ends when the engine gives a loaded state
    // at another address than the one before, as a drop does not change the number of lines.
    ASSERT_TRUE(plates->dropAt(from, to));
    spinUntil([&] { return loadedState() != before && loadedState() != nullptr; });
  };
  ASSERT_TRUE(window->shows(QStringLiteral("quendaMovePlates")));
  // Seat 1 shows the salad (0), the bruschetta (2) and the garlic bread (3).
  dropAndWait(rowOf("2013"), rowOf("2003"));
  // The plate was dropped on the row of 2003, which means above it and directly below 2002, whose
  // course is 2. It leaves seat 2 and takes both the seat and the course of its new place.
  EXPECT_EQ(courseOf("2013"), "1/2") << "just below a line of course 2";
  // Row 0 is the header of the shared seat and row 1 its placeholder. With no lines there to take
  // a course from, the line's course 3 falls back to 0.
  dropAndWait(rowOf("2003"), 1);
  EXPECT_EQ(courseOf("2003"), "center/0") << "into the empty shared seat";
  // At the top of seat 1: the lowest course of its lines.
  const int seat1Header = rowOf("2001") - 1;
  // Seat 1 now holds courses 0, 2 and 2. Dropping 2002 on the header puts it first, and it takes
  // the lowest of them, 0, in place of its own 2.
  dropAndWait(rowOf("2002"), seat1Header);
  EXPECT_EQ(courseOf("2002"), "1/0");
  // Into seat 2, empty again: no course.
  int seat2 = -1;
  for (std::size_t i = 0; i < plates->rowRecords().size(); ++i)
    if (plates->rowRecords()[i].sectionTitle == QLatin1String("Seat # 2")) seat2 = static_cast<int>(i);
  ASSERT_GE(seat2, 0);
  // Seat 2 became empty when 2013 left it in the first drop, so its header must be followed by a
  // placeholder, and that row is the target. The index is checked as found just above, since a
  // missing header would leave it at -1.
  ASSERT_EQ(plates->rowRecords()[static_cast<std::size_t>(seat2 + 1)].kind, QuendaPlateKind::Placeholder);
  dropAndWait(rowOf("2013"), seat2 + 1);
  // The line is back at its first seat, but the course 2 it had picked up in seat 1 is gone,
  // because an empty seat gives none.
  EXPECT_EQ(courseOf("2013"), "2/0");
  EXPECT_TRUE(window->loaded());
}

}  // namespace
