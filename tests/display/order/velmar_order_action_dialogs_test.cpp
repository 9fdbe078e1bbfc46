/*
 * Drives the order page's action dialogs the way a waiter does: open the actions menu, tap an
 * entry, answer the dialog, then check what reached the order engine. The fixture replaces the
 * outer edges of the flows (table picking, moves, split page, messages, logs) with recorders, so a
 * test reads those lists, or calls the stored receiver, to play the other side. Work in the engine
 * and the flows finishes later than the tap that starts it, so waits stand between an action and
 * its checks. The rights a test needs are switched on in shared global objects and put back
 * afterwards.
 */
#include "display/edition_fixture.h"
#include "display/order/velmar_order_screen_fixture.h"

#include "core/async/guarded.h"

#include "display/order/order_actions_dialogs.h"
#include "display/order/order_actions_flows.h"
#include "display/order/order_line_dialogs.h"
#include "display/order/order_split_state.h"
#include "domain/order_list/order_list_reasons.h"
#include "display/recording_access_pin.h"
#include "display/tax_exempt_flow.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/staff/staff.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

// The order page at T1 with the actions' dialogs over the real engine on the
// simulated back office; audit rows, table picks and moves are recorded.
class VelmarOrderActionDialogsTest : public VelmarOrderScreenTest {
 protected:
  void SetUp() override {
    VelmarOrderScreenTest::SetUp();
    // The rights are global objects, so each one is copied before its flags change. kept[i] holds
    // the earlier state of *granted[i], and TearDown relies on that pairing.
    for (ApplicationRightModel* right : granted) {
      kept.push_back(*right);
      right->view = right->edit = true;
    }
  }
  void TearDown() override {
    // Restores by index over granted, so kept must be at least as long. A test that adds a right
    // must push to both lists, and must copy the right before raising its flags, or the raised
    // flags would be restored and leak into later tests.
    for (size_t i = 0; i < granted.size(); ++i) *granted[i] = kept[i];
    VelmarOrderScreenTest::TearDown();
  }

  // Builds the flows' outside world from this fixture. The lambdas capture the fixture and read
  // its fields when called, so a later change of shownEdition still takes effect.
  OrderActionsFlows::Ports ports() {
    OrderActionsFlows::Ports p;
    p.order = engine;
    p.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    p.reasons = reasons;
    p.accessPin = pin;
    p.reasonNotes = [] { return std::vector<SNote>{}; };
    p.currencySymbol = [] { return QStringLiteral("$"); };
    // Stands in for the table screen: it notes whether the pick is for a move and keeps the
    // callback. Nothing is picked until the test calls receiver with a table, which lets it check
    // the state between the two steps.
    p.pickTable = [this](bool moving, std::function<void(const SObjectWithOrderId&)> picked) {
      picks << moving;
      receiver = std::move(picked);
    };
    p.move = [this](MoveOrderEvent event) { moves.push_back(std::move(event)); };
    p.snack = [this](const QString& text, int) { snacks << text; };
    p.logOperations = [this](const QString& orderId) { logs << orderId; };
    p.openSplit = [this](OrderSplitRouteArgs args) { splits.push_back(std::move(args)); };
    // Decided once, when ports() runs: a picker assigned afterwards is not offered to the flows
    // already built. A test that reaches the waiter change through the menu must therefore set
    // picker before openWith.
    if (picker) p.employeePicker = [this] { return picker; };
    p.reloadTables = [this] { ++tableReloads; };
    p.edition = [this]() -> const Edition& { return editionFor(shownEdition); };
    return p;
  }

  // The waiter picker over the local staff: Anna clocked in, Tomas on a
  // break, Mei clocked out; everyone holds the working rights.
  std::shared_ptr<EmployeePickerBloc> makePicker() {
    // The employees are synced first because the picker below reads them from the local table.
    run(sl<SyncTable>()->handle(QStringLiteral("s_employee")));
    EmployeePickerBloc::Services s;
    s.employees = sl<GetLocalEmployees>();
    // The ids asked for are ignored and the reply is fixed, so the rows belong to the employees by
    // position: query0 to Anna, query1 to Tomas, query2 to Mei. A change in the order or number of
    // the local employees would give the clock states to the wrong people.
    s.lastClockRows = [](std::vector<QString>) -> QCoro::Task<Json> {
      co_return Json::parse(
          R"({"query0": [{"state": "1", "event": "0"}], "query1": [{"state": "0", "event": "1"}],
                                "query2": [{"state": "0", "event": "0"}]})");
    };
    // Answers with a fresh model for each right asked, matched by name and with edit on, so that
    // rights never drop anyone from the list and only the clock state decides who shows.
    s.employeeRights = [](QString, RightRefs asked) -> QCoro::Task<std::vector<ApplicationRightModel>> {
      std::vector<ApplicationRightModel> models;
      for (const ApplicationRightModel* right : asked) {
        ApplicationRightModel model;
        model.rightname = right->rightname;
        model.edit = true;
        models.push_back(model);
      }
      co_return models;
    };
    s.updateOrder = sl<UpdateRemoteOrder>();
    s.reasons = reasons;
    s.edition = []() -> const Edition& { return editionFor(AppInterface::velmarpos); };
    return std::make_shared<EmployeePickerBloc>(std::move(s));
  }

  // The page with `items` of the mains ordered; with `stored` instead the
  // stored order 900 at T1 with a burger (2008) and a curry (2013).
  void openWith(const QStringList& items, bool stored) {
    // The actions are wired before the page opens. mayView answers yes for every right, so the
    // menu entries do not depend on view rights here; the flows still ask through the access pin,
    // which records each request.
    actions.accessPin = pin;
    actions.context = [] {
      OrderActionsRules::MenuContext context;
      context.mayView = [](const ApplicationRightModel&) { return true; };
      return context;
    };
    actions.snack = [this](const QString& text, int) { snacks << text; };
    actions.actions = OrderActionsFlows::actions(ports());
    openShift();
    if (stored) {
      // The second line is the curry, so index 1 in the dialogs stands for item 2013 in the tests
      // that use the stored order.
      storeOrder(QStringLiteral("900"), DOrderType::tableService, QStringLiteral("1"),
                 {lineOf(QStringLiteral("9001"), QStringLiteral("900"), QStringLiteral("2008"), 1),
                  lineOf(QStringLiteral("9002"), QStringLiteral("900"), QStringLiteral("2013"), 1)});
    }
    open();
    if (stored) {
      // Loading runs through the engine's events, so the wait is for the state to carry id 900;
      // before that it may be null or still belong to the order open() started with. The ASSERTs
      // here leave only this function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
      engine->add(loadOf(QStringLiteral("900")));
      spinUntil([&] { return loadedState() && loadedState()->dOrder.id == QStringLiteral("900"); });
      ASSERT_NE(loadedState(), nullptr);
      ASSERT_EQ(loadedState()->orderType, OrderType::remote);
      ASSERT_FALSE(loadedState()->isChanged);
      ASSERT_EQ(loadedState()->tOrders.size(), 2u);
      return;
    }
    openCategory(QStringLiteral("Mains"));
    for (const QString& item : items) {
      // Each tap must add its line before the next count is taken. With two items the count goes 0
      // to 1, then 1 to 2; without the wait the second count could still read 0 and its wait would
      // end on the first item's line.
      const size_t before = loadedState()->tOrders.size();
      tapTile(item);
      spinUntil([&] { return loadedState() && loadedState()->tOrders.size() == before + 1; });
    }
    ASSERT_EQ(loadedState()->tOrders.size(), static_cast<size_t>(items.size()));
  }

  // A tap on a shown item of the dialogs, once those that closed are gone.
  bool tapShown(const QString& name) {
    // Objects released with deleteLater stay in the tree until their DeferredDelete event is
    // handled. Sending those events now keeps the lookup by name from finding a button of a closed
    // dialog when a second one of the same kind is open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return tapOverlay(name);
  }

  // Opens the actions menu and taps the entry with the given key; false means that the menu key
  // could not be tapped or the entry was not raised.
  bool tapEntry(const QString& key) {
    if (!window->tap(QStringLiteral("orderActionsKey"))) return false;
    QQuickItem* entry = window->raisedItem(key);
    if (!entry) return false;
    // An entry sits at y 0 until the menu has laid out its column, and a tap sent before that
    // would land in the wrong place.
    spinUntil([&] { return entry->y() > 0; });
    window->tap(entry);
    return true;
  }

  // Searches from the newest raised dialog back and skips closed ones, so a reopened dialog wins
  // over its predecessor. The cast also accepts derived types, so asking for a base class can
  // return a special edition's dialog. The result is a plain pointer that the caller does not own,
  // or null.
  template <typename Dialog>
  Dialog* shown() const {
    for (auto it = host->raised.rbegin(); it != host->raised.rend(); ++it)
      if (auto* found = qobject_cast<Dialog*>(it->get()); found && found->isOpen()) return found;
    return nullptr;
  }

  // Waits for a dialog of the type to be raised and open.
  template <typename Dialog>
  Dialog* waitFor() {
    // The open dialog is looked up again after the wait, so the result is null if none appeared;
    // callers check it before use.
    spinUntil([&] { return shown<Dialog>() != nullptr; });
    return shown<Dialog>();
  }

  // A missing item and a hidden one both give an empty string, so a wait for non-empty text also
  // waits for the item to show.
  QString shownText(const QString& name) {
    QQuickItem* item = overlayChild(window->view().contentItem(), name);
    return item && item->isVisible() ? item->property("text").toString() : QString();
  }

  // Pointers to the shared rights, not copies: switching one on here changes what the whole
  // application code sees during the test.
  std::vector<ApplicationRightModel*> granted{
      &ApplicationRights::posOrderAllowChangeDiscount, &ApplicationRights::posOrderChangeItemsSeats,
      &ApplicationRights::posOrderMoveItems, &ApplicationRights::posOrderAllowChangePriceItem,
      &ApplicationRights::posOrderTaxExempt};
  std::vector<ApplicationRightModel> kept;
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<OrderListReasons> reasons = std::make_shared<OrderListReasons>();
  QList<bool> picks;
  // The callback of the latest table pick; a new pick replaces it.
  std::function<void(const SObjectWithOrderId&)> receiver;
  std::vector<MoveOrderEvent> moves;
  QStringList snacks;
  QStringList logs;
  std::vector<OrderSplitRouteArgs> splits;
  std::shared_ptr<EmployeePickerBloc> picker;
  AppInterface shownEdition = AppInterface::velmarpos;
  int tableReloads = 0;
};

// Follows the dialog from a refused zero, through a preset, to the audit row. The preset supplies
// the reason by its name, so no reason dialog is answered here, unlike with a custom discount.
TEST_F(VelmarOrderActionDialogsTest, TheDiscountsDialogRefusesZeroAndAPresetAppliesWithItsNameOnceTheOrderTookIt) {
  openWith({QStringLiteral("Cheeseburger")}, false);
  ASSERT_TRUE(tapEntry(QStringLiteral("options_discount")));
  OrderDiscountsDialog* dialog = waitFor<OrderDiscountsDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(pin->asked, QStringList{ApplicationRights::posOrderAllowChangeDiscount.rightname});
  EXPECT_EQ(dialog->title(), QStringLiteral("Apply discount for all items"));
  ASSERT_TRUE(dialog->listShown());
  EXPECT_TRUE(dialog->customMode());
  EXPECT_FALSE(dialog->removeShown());

  // Apply at once: nothing typed is zero, and the dialog stays.
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderDiscountsApply")));
  spinUntil([&] { return !shownText(QStringLiteral("orderDiscountsError")).isEmpty(); });
  EXPECT_EQ(shownText(QStringLiteral("orderDiscountsError")), QStringLiteral("Discount can not be zero"));
  EXPECT_TRUE(dialog->isOpen());
  // A typed percent stops at 100.
  EXPECT_EQ(dialog->formatTyped(QStringLiteral("10"), 2, 2, QStringLiteral("101")), QStringLiteral("10"));

  // The "Staff meal" preset, 50 %: applied at once, its name on the audit row.
  int preset = -1;
  // The preset's button carries its index in its object name, so the index is looked up by the
  // preset's name rather than fixed; -1 remains if there is no such preset.
  for (size_t i = 0; i < dialog->presetRows().size(); ++i)
    if (dialog->presetRows()[i].name == QStringLiteral("Staff meal")) preset = static_cast<int>(i);
  ASSERT_GE(preset, 0);
  EXPECT_EQ(dialog->presetRows()[static_cast<size_t>(preset)].caption, QStringLiteral("50%"));
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderDiscountsPreset") + QString::number(preset)));
  EXPECT_FALSE(dialog->customMode());
  EXPECT_TRUE(dialog->presetRows()[static_cast<size_t>(preset)].selected);
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderDiscountsApply")));
  // The dialog closes once the order has taken the discount, so the 50 % can be read straight
  // after this wait. The audit row is written separately and gets a wait of its own.
  spinUntil([&] { return !dialog->isOpen(); });
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_DOUBLE_EQ(loadedState()->dOrder.discountpercent, 50);
  spinUntil([&] { return !reasons->requests.empty(); });
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests[0].reason, QStringLiteral("Staff meal"));
  EXPECT_EQ(reasons->requests[0].type, RTableDetailType::discountOrder);
  EXPECT_EQ(reasons->requests[0].rowId, loadedState()->dOrder.id);
}

// Two rounds over one order: the first sets an amount of 2.50 with a typed reason, the second
// opens the dialog on that discount and declines its removal.
TEST_F(VelmarOrderActionDialogsTest, ACustomDiscountNeedsAReasonAndRemovingClosesTheDialogWhateverTheAnswer) {
  openWith({QStringLiteral("Cheeseburger")}, false);
  ASSERT_TRUE(tapEntry(QStringLiteral("options_discount")));
  OrderDiscountsDialog* dialog = waitFor<OrderDiscountsDialog>();
  ASSERT_NE(dialog, nullptr);
  // An amount is held to what is left to pay (12.50).
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderDiscountsAmount")));
  EXPECT_FALSE(dialog->percent());
  // A refused entry gives back the old text, here empty: 13 is above 12.50. The next call passes
  // 2.5, which fits, and that accepted text is what Apply later sends as the amount.
  EXPECT_EQ(dialog->formatTyped(QString(), 0, 0, QStringLiteral("13")), QString());
  EXPECT_EQ(dialog->formatTyped(QString(), 0, 0, QStringLiteral("2.5")), QStringLiteral("2.5"));
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderDiscountsApply")));
  // The reason is asked first; nothing reaches the order before it.
  OrderLineNoteDialog* reason = waitFor<OrderLineNoteDialog>();
  ASSERT_NE(reason, nullptr);
  EXPECT_DOUBLE_EQ(loadedState()->dOrder.discountamount, 0);
  reason->save(QStringLiteral("Regular guest"));
  spinUntil([&] { return !dialog->isOpen(); });
  EXPECT_DOUBLE_EQ(loadedState()->dOrder.discountamount, 2.5);
  spinUntil([&] { return !reasons->requests.empty(); });
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests[0].reason, QStringLiteral("Regular guest"));

  // The discount now shows in the entry; Remove asks, and a No still closes.
  ASSERT_TRUE(tapEntry(QStringLiteral("options_discount")));
  OrderDiscountsDialog* again = waitFor<OrderDiscountsDialog>();
  ASSERT_NE(again, nullptr);
  // The second entry tap must raise a new dialog; finding the first one again would make the
  // checks below meaningless.
  ASSERT_NE(again, dialog);
  EXPECT_TRUE(again->removeShown());
  // The closed first dialog has items of the same names, so this tap goes through tapShown, which
  // clears the closed ones away first.
  ASSERT_TRUE(tapShown(QStringLiteral("orderDiscountsRemove")));
  KitConfirmDialog* question = waitFor<KitConfirmDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->title(), QStringLiteral("Do you want to remove all discount from this order?"));
  question->cancel();
  EXPECT_FALSE(again->isOpen());
  EXPECT_DOUBLE_EQ(loadedState()->dOrder.discountamount, 2.5);
}

// The main edition's exemption over the order page: the ID card number on
// the calculator (a blank one sends nothing), or, for an order with one,
// close, edit (the calculator again) and remove.
TEST_F(VelmarOrderActionDialogsTest, TheTaxExemptSheetAsksTheIdOrOffersEditAndRemoveAndABlankIdSendsNothing) {
  openWith({}, false);
  QStringList sent;
  // Raises a new sheet on each call, with handlers that note the verb and the id, so one list
  // shows both which handler ran and in what order. It gives null if the host did not take the
  // sheet.
  auto sheet = [&](bool exists) {
    TaxExemptFlow flow;
    flow.apply = [&](QString reason) { sent << QStringLiteral("apply ") + reason; };
    flow.edit = [&](QString reason) { sent << QStringLiteral("edit ") + reason; };
    flow.remove = [&] { sent << QStringLiteral("remove"); };
    std::shared_ptr<TaxExemptSheet> made = taxExemptSheet(std::move(flow), exists);
    return host->raise(made) ? made : nullptr;
  };

  auto fresh = sheet(false);
  ASSERT_TRUE(fresh);
  QQuickItem* calculator = overlayChild(window->view().contentItem(), QStringLiteral("taxExemptCalculator"));
  ASSERT_NE(calculator, nullptr);
  EXPECT_TRUE(calculator->isVisible());
  EXPECT_FALSE(overlayChild(window->view().contentItem(), QStringLiteral("taxExemptName"))->isVisible());
  // Two spaces count as blank: the sheet closes but calls no handler. The later comparison of the
  // whole list proves it, as it holds just the second sheet's "apply EX-7", with the spaces around
  // the id trimmed.
  fresh->accept(QString(), QStringLiteral("  "));
  EXPECT_FALSE(fresh->isOpen());
  auto second = sheet(false);
  ASSERT_TRUE(second);
  second->accept(QString(), QStringLiteral(" EX-7 "));
  EXPECT_EQ(sent, QStringList{QStringLiteral("apply EX-7")});

  // Emptied so that the final comparison covers only the sheets for an order that already has an
  // exemption.
  sent.clear();
  auto exists = sheet(true);
  ASSERT_TRUE(exists);
  ASSERT_TRUE(tapShown(QStringLiteral("taxExemptClose")));
  EXPECT_FALSE(exists->isOpen());
  auto edited = sheet(true);
  ASSERT_TRUE(edited);
  ASSERT_TRUE(tapShown(QStringLiteral("taxExemptEdit")));
  EXPECT_TRUE(edited->isOpen());
  // Edit keeps the same sheet open and swaps the question for the calculator. A blank id from
  // there closes the sheet without sending anything, and in particular does not count as a
  // removal.
  EXPECT_FALSE(edited->question());
  edited->accept(QString(), QString());
  EXPECT_FALSE(edited->isOpen());
  EXPECT_TRUE(sent.isEmpty());
  auto edit = sheet(true);
  ASSERT_TRUE(edit);
  edit->edit();
  // The same accept call now ends in edit rather than apply, because the sheet was made for an
  // existing exemption.
  edit->accept(QString(), QStringLiteral("EX-8"));
  auto removed = sheet(true);
  ASSERT_TRUE(removed);
  ASSERT_TRUE(tapShown(QStringLiteral("taxExemptRemove")));
  EXPECT_EQ(sent, (QStringList{QStringLiteral("edit EX-8"), QStringLiteral("remove")}));
}

// The split entry opens the split page with the order's lines; the page's
// back leaves the order as it was, Confirm moves the burger to seat 2, and
// the order page made again afterwards keeps the unsaved lines it had.
TEST_F(VelmarOrderActionDialogsTest, TheSplitPageChangesSeatsOnlyOnConfirmAndTheOrderPageResumesItsOrder) {
  openWith({QStringLiteral("Cheeseburger"), QStringLiteral("Chicken curry")}, false);
  ASSERT_TRUE(tapEntry(QStringLiteral("options_split")));
  spinUntil([&] { return !splits.empty(); });
  ASSERT_EQ(splits.size(), 1u);
  // A copy taken once: both split pages below start from the same lines and seats, which holds
  // because leaving the first page with Back changes nothing.
  const OrderSplitRouteArgs args = splits.front();
  EXPECT_EQ(args.tabTexts, loadedState()->seatLabels);
  EXPECT_EQ(args.dOrder.id, loadedState()->dOrder.id);
  int left = 0;
  // Builds a split page whose Confirm goes to the real engine and whose leaving is only counted.
  // The counter runs on across pages: Back makes it 1, Confirm on the second page makes it 2.
  const auto page = [&] {
    OrderSplitScreenController::Services services;
    services.confirmed = [this](OrderEventSplitted event) { engine->add(std::move(event)); };
    services.leave = [&left] { ++left; };
    return std::make_unique<OrderSplitScreenController>(std::move(services), args);
  };
  const char* screen = "qrc:/qt/qml/Velmar/Display/Order/velmar/OrderSplitScreen.qml";

  auto split = page();
  {
    // The window holds a plain pointer to the controller, so the block ends the window before
    // split is assigned again and the old controller destroyed. Inside the block the name shown
    // means this window and hides the fixture's dialog lookup.
    ScreenWindow shown(screen, split.get());
    ASSERT_TRUE(shown.loaded());
    ASSERT_EQ(split->lineRows().size(), 2u);
    ASSERT_GE(split->seats().size(), 2);
    EXPECT_EQ(split->lineRows()[0].caption, QStringLiteral("1.0 *  Cheeseburger"));
    EXPECT_EQ(split->lineRows()[0].seat, 0);
    EXPECT_EQ(shown.text(QStringLiteral("orderSplitTotal")),
              QStringLiteral("Total: ") + QString::number(loadedState()->dOrder.totalsum, 'f', 2));
    // Seat 2 for the burger, then back: the order keeps its seats.
    QQuickItem* seats = shown.item(QStringLiteral("orderSplitSeats0"));
    ASSERT_NE(seats, nullptr);
    QQuickItem* second = nullptr;
    // The seat buttons are named by seat index only, so the search stays among the children of the
    // first line's row. Indexes start at 0: orderSplitSeat1 is seat 2.
    for (QQuickItem* child : seats->childItems())
      if (child->objectName() == QStringLiteral("orderSplitSeat1")) second = child;
    ASSERT_NE(second, nullptr);
    shown.tapItem(second);
    EXPECT_EQ(split->lineRows()[0].seat, 1);
    ASSERT_TRUE(shown.tap(QStringLiteral("orderSplitBack")));
    EXPECT_EQ(left, 1);
  }
  // Lets anything the page may have posted reach the engine first; otherwise the check for
  // unchanged seats could pass merely by being too early.
  QCoreApplication::processEvents();
  for (const TOrder& line : loadedState()->tOrders) EXPECT_EQ(line.label, loadedState()->seatLabels[0]);

  // Again and Confirm: the burger sits at seat 2, the order is changed.
  split = page();
  // The burger is followed by its id, so the checks after Confirm do not depend on the order of
  // the lines in the engine's state.
  const QString burger = split->lineRows()[0].id;
  {
    ScreenWindow shown(screen, split.get());
    ASSERT_TRUE(shown.loaded());
    split->choose(0, 1);
    ASSERT_TRUE(shown.tap(QStringLiteral("orderSplitConfirm")));
    EXPECT_EQ(left, 2);
  }
  // Confirm only adds an event to the engine, so the new seat label is waited for. The loop after
  // it also checks that the curry stayed at the first seat.
  spinUntil([&] {
    for (const TOrder& line : loadedState()->tOrders)
      if (line.id == burger) return line.label == loadedState()->seatLabels[1];
    return false;
  });
  for (const TOrder& line : loadedState()->tOrders)
    EXPECT_EQ(line.label, loadedState()->seatLabels[line.id == burger ? 1 : 0]) << line.name.toStdString();
  EXPECT_TRUE(loadedState()->isChanged);

  // The order page comes back over the same unsaved order.
  window.reset();
  // The old window is gone before its controller is replaced, as it points at it. The engine is
  // kept, and so are the unsaved lines that the new controller shows.
  controller = std::make_unique<OrderScreenController>(services(), tableOrder());
  window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderScreen.qml",
                                          controller.get(), windowSize);
  ASSERT_TRUE(window->loaded());
  // resume() takes up the engine's current order; the two lines and the changed mark checked below
  // would be lost if a new order were started here.
  controller->resume();
  spinUntil([&] { return !controller->tileRows().empty(); });
  EXPECT_FALSE(controller->tileRows().empty());
  ASSERT_EQ(loadedState()->tOrders.size(), 2u);
  EXPECT_TRUE(loadedState()->isChanged);
  EXPECT_EQ(controller->status(), OrderScreenController::Status::Order);
}

// Covers both outcomes of the sheet: some lines picked gives a move of lines, all lines picked
// gives a move of the whole order. Either way the move is sent only after the table is known.
TEST_F(VelmarOrderActionDialogsTest, TheMoveSheetHandsThePickedLinesToTheMoveOnceATableWasPicked) {
  ASSERT_NO_FATAL_FAILURE(openWith({}, true));
  ASSERT_TRUE(tapEntry(QStringLiteral("options_move")));
  OrderMoveSheet* sheet = waitFor<OrderMoveSheet>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->lineRows().size(), 2u);
  EXPECT_FALSE(sheet->anyPicked());
  // One line of two: the lines move once the tables gave the destination.
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderMoveLine1")));
  EXPECT_TRUE(sheet->lineRows()[1].picked);
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderMoveApply")));
  EXPECT_FALSE(sheet->isOpen());
  spinUntil([&] { return !picks.isEmpty(); });
  ASSERT_EQ(picks, QList<bool>{true});
  EXPECT_TRUE(moves.empty());
  SObjectWithOrderId table;
  table.id = QStringLiteral("102");
  table.name = QStringLiteral("T2");
  receiver(table);
  ASSERT_EQ(moves.size(), 1u);
  // The event is a variant, so its alternative shows which kind of move was chosen: one line of
  // two gives MoveTOrderEvent, here with the curry, item 2013.
  const auto* lines = std::get_if<MoveTOrderEvent>(&moves[0]);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->table.id, QStringLiteral("102"));
  ASSERT_EQ(lines->tOrders.size(), 1u);
  EXPECT_EQ(lines->tOrders[0].itemid, QStringLiteral("2013"));

  // Every line: the whole order goes to the table.
  picks.clear();
  ASSERT_TRUE(tapEntry(QStringLiteral("options_move")));
  OrderMoveSheet* whole = waitFor<OrderMoveSheet>();
  ASSERT_NE(whole, nullptr);
  whole->toggle(0);
  whole->toggle(1);
  whole->apply();
  // This wait needs the list cleared above: with the first pick still in it, it would end at once
  // and receiver could still be the first move's callback.
  spinUntil([&] { return !picks.isEmpty(); });
  receiver(table);
  // moves is not cleared between the rounds, so the whole order's move is the second element.
  ASSERT_EQ(moves.size(), 2u);
  const auto* order = std::get_if<MoveDOrderEvent>(&moves[1]);
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->dOrder.id, loadedState()->dOrder.id);
  EXPECT_TRUE(snacks.isEmpty());

  // The stored order's operations log is asked for by its id.
  ASSERT_TRUE(tapEntry(QStringLiteral("options_log_operations")));
  spinUntil([&] { return !logs.isEmpty(); });
  EXPECT_EQ(logs, QStringList{loadedState()->dOrder.id});
}

TEST_F(VelmarOrderActionDialogsTest, APriceChangeStartsFromThePlainPriceAndWritesThePreviousPriceOnceTaken) {
  openWith({QStringLiteral("Cheeseburger")}, false);
  const TOrder line = loadedState()->tOrders[0];
  OrderActionsFlows::Ports p = ports();
  bool done = false;
  // Started without waiting for its end, because it stays suspended on the dialogs that the test
  // answers further down. The ports and the line are captured by value; done is a reference and
  // tells whether the flow ran to its end.
  spawnGuarded([p, line, &done]() -> QCoro::Task<> {
    co_await OrderActionsFlows::changePrice(p, line);
    done = true;
  }, QStringLiteral("test"), QStringLiteral("changePrice"));
  OrderCalculatorDialog* calculator = waitFor<OrderCalculatorDialog>();
  ASSERT_NE(calculator, nullptr);
  EXPECT_EQ(pin->asked, QStringList{ApplicationRights::posOrderAllowChangePriceItem.rightname});
  EXPECT_EQ(calculator->title(), QStringLiteral("Price for an item"));
  EXPECT_EQ(calculator->startText(), QStringLiteral("12.50"));
  ASSERT_NE(overlayChild(window->view().contentItem(), QStringLiteral("orderCalculator")), nullptr);
  // The flag says whether the value is a percent; here 10 is a plain price.
  calculator->enter(QStringLiteral("10"), false);
  // Without reasons of the kind the picker takes an own reason.
  OrderReasonDialog* reason = waitFor<OrderReasonDialog>();
  ASSERT_NE(reason, nullptr);
  EXPECT_TRUE(reason->ownReason());
  // Adding an empty own reason is refused and the dialog stays open. The following formatTyped
  // call plays the typing, after which the same add() goes through.
  reason->add();
  EXPECT_TRUE(reason->isOpen());
  reason->formatTyped(QString(), 0, 0, QStringLiteral("Regular guest"));
  reason->add();
  spinUntil([&] { return !reasons->requests.empty(); });
  EXPECT_FALSE(calculator->isOpen());
  EXPECT_DOUBLE_EQ(loadedState()->tOrders[0].price, 10);
  ASSERT_EQ(reasons->requests.size(), 1u);
  // The old price is appended to the typed reason without trailing zeros, 12.5, although the
  // calculator showed the same price as 12.50.
  EXPECT_EQ(reasons->requests[0].reason, QStringLiteral("Regular guest (previous price: 12.5)"));
  EXPECT_EQ(reasons->requests[0].type, RTableDetailType::customPrice);
  EXPECT_TRUE(done);
}

TEST_F(VelmarOrderActionDialogsTest, TheWaiterPickerListsWhoIsAtWorkAndAppliesTheChoiceOnceWritten) {
  ASSERT_NO_FATAL_FAILURE(openWith({}, true));
  picker = makePicker();
  DOrder header = loadedState()->dOrder;
  // Changed on a local copy of the header, so the sheet marks Anna as the current waiter while the
  // engine's order stays as loaded.
  header.employeeid = QStringLiteral("1");
  int changed = 0;
  EmployeePickerSheet::Actions handed;
  handed.changed = [&] { ++changed; };
  auto sheet = std::make_shared<EmployeePickerSheet>(picker, header, false, handed);
  ASSERT_TRUE(host->raise(sheet));
  spinUntil([&] { return !sheet->loading(); });
  // Three employees give two rows, as Mei is clocked out. Tomas stays in the list, with the break
  // mark added to his name.
  ASSERT_EQ(sheet->employeeRows().size(), 2u);
  EXPECT_EQ(sheet->employeeRows()[0].name, QStringLiteral("Anna Berg"));
  EXPECT_TRUE(sheet->employeeRows()[0].selected);
  EXPECT_EQ(sheet->employeeRows()[1].name, QStringLiteral("Tomas Ruiz  Break In"));
  sheet->tap(1);
  spinUntil([&] { return sheet->employeeRows()[1].selected; });
  ASSERT_TRUE(tapOverlay(QStringLiteral("employeePickerApply")));
  spinUntil([&] { return changed == 1; });
  EXPECT_FALSE(sheet->isOpen());
  spinUntil([&] { return !reasons->requests.empty(); });
  ASSERT_EQ(reasons->requests.size(), 1u);
  // The audit text uses the plain names; the break mark belongs to the row's caption only.
  EXPECT_EQ(reasons->requests[0].reason, QStringLiteral("From Anna Berg to Tomas Ruiz"));
  EXPECT_EQ(reasons->requests[0].type, RTableDetailType::changeEmployee);
}

// The Yorv edition changes the waiter in the Dravon layout's transfer
// dialog: the employees at work as buttons, without the break mark, and the
// order read again however the dialog closes.
TEST_F(VelmarOrderActionDialogsTest, TheYorvEditionTransfersTheOrderInItsDialogAndReadsTheOrderAgain) {
  // The picker must be in place before openWith builds the ports.
  shownEdition = AppInterface::yorv;
  picker = makePicker();
  granted.push_back(&ApplicationRights::posOrderChangeEmployee);
  // Copied while its flags are still untouched, and pushed at the same position as in granted, so
  // that TearDown restores it.
  kept.push_back(ApplicationRights::posOrderChangeEmployee);
  ApplicationRights::posOrderChangeEmployee.view = ApplicationRights::posOrderChangeEmployee.edit = true;
  ASSERT_NO_FATAL_FAILURE(openWith({}, true));
  // Counts the order requests the server has received. Opening the page already made some, so the
  // checks compare with a count taken just before the tap.
  const auto orderReads = [&] { return server.requestsTo(QStringLiteral("/api/v1.9/getOrder")).size(); };

  ASSERT_TRUE(tapEntry(QStringLiteral("options_change_employee")));
  auto* dialog = waitFor<YorvEmployeePickerDialog>();
  ASSERT_NE(dialog, nullptr);
  // The Yorv dialog is itself an EmployeePickerSheet, so the lookup by the base type returns it; a
  // plain sheet raised after it would be found first.
  EXPECT_EQ(shown<EmployeePickerSheet>(), dialog);  // no bottom sheet besides it
  EXPECT_EQ(pin->asked, QStringList{ApplicationRights::posOrderChangeEmployee.rightname});
  spinUntil([&] { return !dialog->loading(); });
  EXPECT_EQ(shownText(QStringLiteral("yorvEmployeePickerTransfer")),
            QStringLiteral("Transfer main dining room ") + loadedState()->tableName + QStringLiteral(" to"));
  ASSERT_EQ(dialog->employeeRows().size(), 2u);
  EXPECT_EQ(dialog->employeeRows()[0].name, QStringLiteral("Anna Berg"));
  EXPECT_TRUE(dialog->employeeRows()[0].selected);
  EXPECT_EQ(dialog->employeeRows()[1].name, QStringLiteral("Tomas Ruiz"));

  // Cancel writes nothing and still reads the order again.
  const auto before = orderReads();
  ASSERT_TRUE(tapOverlay(QStringLiteral("yorvEmployeePickerCancel")));
  spinUntil([&] { return orderReads() > before; });
  EXPECT_GT(orderReads(), before);
  EXPECT_TRUE(reasons->requests.empty());
  EXPECT_EQ(tableReloads, 0);
  // Reading the order again takes the page through loading, when the state can be null and the
  // actions key hidden. Tapping the next entry before the page is back would fail.
  spinUntil([&] {
    return loadedState() && controller->status() == OrderScreenController::Status::Order &&
           window->shows(QStringLiteral("orderActionsKey"));
  });

  ASSERT_TRUE(tapEntry(QStringLiteral("options_change_employee")));
  dialog = waitFor<YorvEmployeePickerDialog>();
  ASSERT_NE(dialog, nullptr);
  // The dialog opened again and read its employees (on a loaded machine
  // the first one's rows may still be on show while it opens).
  spinUntil([&] { return dialog->isOpen() && !dialog->loading() && dialog->employeeRows().size() == 2u; });
  ASSERT_EQ(dialog->employeeRows().size(), 2u);
  ASSERT_TRUE(tapShown(QStringLiteral("yorvEmployeePickerButton1")));
  spinUntil([&] { return dialog->employeeRows()[1].selected; });
  const auto beforeApply = orderReads();
  ASSERT_TRUE(tapShown(QStringLiteral("yorvEmployeePickerApply")));
  // Closing and reading again are separate steps, so both are waited for. The table reload and the
  // audit row are expected to be done by then and are checked without another wait.
  spinUntil([&] { return !dialog->isOpen() && orderReads() > beforeApply; });
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_EQ(tableReloads, 1);
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests[0].reason, QStringLiteral("From Anna Berg to Tomas Ruiz"));
}

// The same with the venue's 18 % auto-gratuity for table service.
class VelmarOrderAutoGratuityTest : public VelmarOrderActionDialogsTest {
 protected:
  void prepareReferenceData() override {
    // The base data is prepared first and the gratuity is added to it. The rate comes back as
    // autoGratuity on the loaded order and as the calculator's starting text, "18.0%".
    VelmarOrderActionDialogsTest::prepareReferenceData();
    putAutoGratuity("1");
  }
};

TEST_F(VelmarOrderAutoGratuityTest, TheCalculatorStartsFromTheRateAndTheReasonWritesTheChangeRow) {
  // This right is not among the fixture's granted ones, so it joins both lists before its flags
  // are raised, and before the page opens.
  granted.push_back(&ApplicationRights::posOrderAutoGratuity);
  kept.push_back(ApplicationRights::posOrderAutoGratuity);
  ApplicationRights::posOrderAutoGratuity.view = ApplicationRights::posOrderAutoGratuity.edit = true;
  ASSERT_NO_FATAL_FAILURE(openWith({}, true));
  ASSERT_NE(loadedState(), nullptr);
  ASSERT_TRUE(loadedState()->autoGratuity.has_value());
  // Kept as a copy, since the engine may replace its state while the dialogs are answered.
  const QString orderId = loadedState()->dOrder.id;
  ASSERT_TRUE(tapEntry(QStringLiteral("options_auto_gratuity")));
  OrderCalculatorDialog* calculator = waitFor<OrderCalculatorDialog>();
  ASSERT_NE(calculator, nullptr);
  EXPECT_EQ(pin->asked, QStringList{ApplicationRights::posOrderAutoGratuity.rightname});
  EXPECT_EQ(calculator->title(), QStringLiteral("Change Autogratuity"));
  EXPECT_EQ(calculator->startText(), QStringLiteral("18.0%"));
  EXPECT_TRUE(calculator->percentSwitch());
  // The flag marks 15 as a percent, and the audit row must carry it as isPercent together with the
  // text "15".
  calculator->enter(QStringLiteral("15"), true);
  OrderReasonDialog* reason = waitFor<OrderReasonDialog>();
  ASSERT_NE(reason, nullptr);
  EXPECT_EQ(reason->title(), QStringLiteral("AutoGratuity change cause"));
  reason->formatTyped(QString(), 0, 0, QStringLiteral("Large party"));
  reason->add();
  spinUntil([&] { return !reasons->requests.empty(); });
  EXPECT_FALSE(calculator->isOpen());
  ASSERT_EQ(reasons->requests.size(), 1u);
  // A reference into the recorder's list, valid here because nothing more is recorded before the
  // test ends.
  const OrderReasonCreateRTableDetail& row = reasons->requests[0];
  EXPECT_EQ(row.type, RTableDetailType::changeAutogratuity);
  EXPECT_EQ(row.rowId, orderId);
  EXPECT_EQ(row.reason, QStringLiteral("Large party"));
  EXPECT_TRUE(row.isPercent);
  EXPECT_EQ(row.autoGratuityValue, std::optional<QString>(QStringLiteral("15")));
  EXPECT_FALSE(row.rTableDetailsId.has_value());
}

}  // namespace
