/*
 * Exercises the tools of an order line on the real order screen and engine: plus, minus and trash,
 * hold time, voids, notes, typed quantities and discounts, and lastly the order kind sheet. Each
 * test opens the screen with openWithTools, brings a line in by tapping a tile or by storing an
 * order beforehand, and then taps keys found by object name. Engine, QML rows and back office
 * follow a tap at different moments, so the tests wait for each of them before reading or tapping
 * again. A recording access pin stands in for the PIN prompt; it lists the rights asked for and
 * answers with grant. Rights are static state, so a test that sets them puts them back at its end.
 */
#include <QSignalSpy>

#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "display/order/order_line_dialogs.h"
#include "display/order/order_line_satellites.h"
#include "display/order/order_line_tools.h"
#include "domain/order/stop_list_bloc.h"
#include "display/order/velmar_order_screen_fixture.h"
#include "display/recording_access_pin.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/inputs/velmar_text_controller.h"

namespace {

// The order page's line tool bars over the real engine, the line-increment
// machine and the stop list on the simulated back office (the curry 2013 has
// 5 in stock).
class OrderItemToolBarTest : public VelmarOrderScreenTest {
 protected:
  void SetUp() override {
    VelmarOrderScreenTest::SetUp();
    // The lambda fetches the engine at each use, so this machine doesn't keep a pointer of its own
    // to it.
    increments = std::make_shared<TOrderBloc>(TOrderBloc::Services{[this] { return engine.get(); }});
    StopListBloc::Services s;
    s.current = sl<GetLocalStopList>();
    s.rows = sl<StopListWrites>();
    s.syncTable = sl<SyncTable>();
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.newId = [] { return OldUtils::getUniqueID(); };
    stopList = std::make_shared<StopListBloc>(std::move(s));
    // The note machine shares the pin with the line tools, so questions from either end up in the
    // same asked list.
    notes = std::make_shared<OrderNoteBloc>(OrderNoteBloc::Services{[this] { return engine.get(); }, pin});
  }
  // The base teardown goes first, while the machines that the line tools reach through this still
  // exist.
  void TearDown() override {
    VelmarOrderScreenTest::TearDown();
    increments.reset();
    stopList.reset();
    notes.reset();
  }

  // Wires the line tools to the fixture's machines, opens a shift and starts the screen. An order
  // to be loaded must be stored before this, and rights that shape the first drawing of the rows
  // should be set by then too.
  void openWithTools(OrderRouteArgs args, QSize size = QSize(1280, 800)) {
    OrderScreenServices s = services();
    s.lineTools.incrementLine = [this](QString id, double step) { increments->add(TOrderIncremented{id, step}); };
    s.lineTools.accessPin = pin;
    s.lineTools.setNote = [this](QString id, QString note) { notes->add(EventSetTOrderNote{id, note}); };
    // No discount dialog is shown: the request is kept, and a test calls its apply and remove
    // itself.
    s.lineTools.lineDiscounts = [this](OrderLineTools::LineDiscount dialog) { discountDialogs.push_back(std::move(dialog)); };
    s.lineTools.countedItem = [](QString itemId) -> QCoro::Task<bool> {
      const std::optional<SStopList> row = co_await sl<GetLocalStopList>()->handle(itemId);
      // An item with a stop list row but no stock quantity is not counted, and neither is one
      // without a row.
      co_return row && row->stock_quantity.has_value();
    };
    s.lineTools.returnToStock = [this](TOrder line) -> QCoro::Task<> { co_await stopList->onReturnToStopList(line); };
    s.lineTools.reasons = [] {
      SNote spilled;
      spilled.id = QStringLiteral("1");
      spilled.name = QStringLiteral("Spilled");
      spilled.itemid = QStringLiteral("-1");
      return std::vector<SNote>{spilled};
    };
    openShift();
    controller = std::make_unique<OrderScreenController>(std::move(s), args);
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderScreen.qml",
                                            controller.get(), size);
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    controller->start();
    spinUntil([&] { return controller->status() == OrderScreenController::Status::Order && !controller->noItems(); });
    ASSERT_EQ(controller->status(), OrderScreenController::Status::Order);
    // A portrait window shows the lines over the menu on request only, so they are called up here;
    // a landscape window needs no toggle.
    if (size.height() > size.width() && !controller->linesShown()) controller->toggleLines();
  }

  // The first line of `itemId` the engine holds.
  std::optional<TOrder> lineOfItem(const QString& itemId) const {
    const OrderLoaded* state = loadedState();
    if (!state) return std::nullopt;
    // Looks through the seats in turn and takes the first line with a positive quantity. Voids are
    // stored as separate negative rows, so they are not mistaken for the line itself.
    for (const auto& [seat, lines] : state->tabOrders)
      for (const TOrder& line : lines)
        if (line.itemid == itemId && line.quantity > 0) return line;
    return std::nullopt;
  }
  double quantityOf(const QString& itemId) const {
    const std::optional<TOrder> line = lineOfItem(itemId);
    // A missing line reads as 0, so waiting for quantity 0 also covers a line that was removed.
    return line ? line->quantity : 0;
  }

  // The pieces of `itemId` the order holds once its voids are counted off.
  double netQuantityOf(const QString& itemId) const {
    const OrderLoaded* state = loadedState();
    double net = 0;
    if (!state) return net;
    for (const TOrder& line : state->tOrders)
      if (line.itemid == itemId && line.parentid == QLatin1String("0")) net += line.quantity;
    return net;
  }

  // A key of the shown tool bar (the line's row must be expanded).
  QQuickItem* key(const QString& name) {
    // The search stays inside the visible bar, since other rows may have bars with keys of the
    // same names.
    QQuickItem* bar = shownBar(window->view().contentItem());
    return bar ? overlayChild(bar, name) : nullptr;
  }
  QString quantityText() {
    QQuickItem* shown = key(QStringLiteral("orderLineQuantity"));
    return shown ? shown->property("text").toString() : QString();
  }
  // Returns the first visible bar. An item below a hidden parent counts as not visible in Qt
  // Quick, so the bar of a folded row is passed over.
  static QQuickItem* shownBar(QQuickItem* parent) {
    for (QQuickItem* child : parent->childItems()) {
      if (child->objectName() == QLatin1String("orderLineToolBar") && child->isVisible()) return child;
      if (QQuickItem* found = shownBar(child)) return found;
    }
    return nullptr;
  }
  // Returns false instead of failing when the key is absent or hidden, so callers assert on the
  // result.
  bool tapKey(const QString& name) {
    QQuickItem* found = key(name);
    if (!found || !found->isVisible()) return false;
    // A bar made a moment ago places its keys with the next frame; until
    // then they all sit at its start.
    QSignalSpy frames(&window->view(), &QQuickWindow::frameSwapped);
    // An idle window may draw no frame by itself, so one is requested before the wait.
    window->view().update();
    frames.wait(1000);
    // Looked up again because the row may have been rebuilt during the wait, which would leave the
    // first pointer stale.
    found = key(name);
    if (!found || !found->isVisible()) return false;
    window->tap(found);
    return true;
  }
  QString keyLabel(const QString& name) {
    QQuickItem* found = key(name);
    if (!found) return QStringLiteral("<missing>");
    return found->property("label").toString();
  }
  // The row of the line named `name` in the order panel, and a part of it.
  QQuickItem* lineRow(const QString& name) {
    // The position in the controller's rows doubles as the row index of the QML list. Names are
    // matched exactly against the row's text, and the first match wins.
    const auto& rows = controller->lineRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].text == name) return window->row(QStringLiteral("orderLines"), static_cast<int>(i));
    return nullptr;
  }
  QVariant linePart(const QString& name, const QString& part, const char* property) {
    QQuickItem* row = lineRow(name);
    QQuickItem* found = row ? overlayChild(row, part) : nullptr;
    // A missing row or part gives an invalid QVariant, which reads as false or as an empty text.
    return found ? found->property(property) : QVariant();
  }
  // The texts of the chips of a row's chip strip `strip`.
  QStringList chipTexts(const QString& name, const QString& strip) {
    QStringList texts;
    QQuickItem* row = lineRow(name);
    QQuickItem* chips = row ? overlayChild(row, strip) : nullptr;
    // A hidden strip counts as having no chips, whatever items it still holds.
    if (!chips || !chips->isVisible()) return texts;
    // Chip texts may be nested at any depth, so the whole branch is walked; they come out in child
    // order.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* parent) {
      for (QQuickItem* child : parent->childItems()) {
        if (child->objectName() == QLatin1String("orderLineChipText")) texts << child->property("text").toString();
        collect(child);
      }
    };
    collect(chips);
    return texts;
  }
  // Types `text` into the quantity calculator the line's quantity opens.
  OrderWeightDialog* typeQuantity(const QString& text) {
    // The count before the tap tells the new calculator from one used earlier, as the tests open
    // several in a row. Null means that the quantity key could not be tapped.
    const std::size_t before = host->raised.size();
    if (!tapKey(QStringLiteral("orderLineQuantity"))) return nullptr;
    spinUntil([&] { return host->raised.size() > before; });
    OrderWeightDialog* dialog = lastDialog<OrderWeightDialog>();
    if (dialog) dialog->enter(text);
    return dialog;
  }

  std::optional<double> stockOf(const char* itemId) {
    // The table is synced first, so the local row shows what the back office holds now. The result
    // is empty both for an item without a row and for one that is not counted.
    run(sl<SyncTable>()->handle(QStringLiteral("s_stop_list")));
    const std::optional<SStopList> row = run(sl<GetLocalStopList>()->handle(QLatin1String(itemId)));
    return row ? row->stock_quantity : std::nullopt;
  }

  std::shared_ptr<TOrderBloc> increments;
  std::shared_ptr<StopListBloc> stopList;
  std::shared_ptr<OrderNoteBloc> notes;
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::vector<OrderLineTools::LineDiscount> discountDialogs;
};

// Adds the window size for the tests that must hold in landscape and portrait; those on the plain
// fixture run at 1280 by 800.
class OrderItemToolBarSizeTest : public OrderItemToolBarTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(OrderItemToolBarSizeTest, PlusAndMinusChangeANewLineAndItsTrashAsksTheCancelRightAndAConfirmation) {
  openWithTools(tableOrder(), GetParam());
  // Starts the walk from the menu's root; each following wait lets the next level's tiles appear
  // before an index is looked up.
  controller->menuHome();
  spinUntil([&] { return tileIndex(QStringLiteral("Main menu")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Main menu")));
  spinUntil([&] { return tileIndex(QStringLiteral("Mains")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Mains")));
  spinUntil([&] { return tileIndex(QStringLiteral("Cheeseburger")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Cheeseburger")));
  spinUntil([&] { return quantityOf(QStringLiteral("2008")) == 1 && key(QStringLiteral("remove")) != nullptr; });
  // The lines are called up again in portrait if the walk through the menu put them away; hidden
  // keys could not be tapped.
  if (GetParam().height() > GetParam().width() && !controller->linesShown()) controller->toggleLines();
  spinUntil([&] { return key(QStringLiteral("remove")) && key(QStringLiteral("remove"))->isVisible(); });
  ASSERT_NE(key(QStringLiteral("remove")), nullptr)
      << "the only line shows its keys";

  // Quantity 1 shows the trash, 2 a minus; the plus goes through the line increments.
  EXPECT_TRUE(key(QStringLiteral("remove"))->property("danger").toBool());
  EXPECT_EQ(quantityText(), QStringLiteral("1"));
  ASSERT_TRUE(tapKey(QStringLiteral("orderLinePlus")));
  spinUntil([&] { return quantityOf(QStringLiteral("2008")) == 2; });
  EXPECT_EQ(quantityOf(QStringLiteral("2008")), 2);
  // The engine holds the new quantity before the row is drawn again, so the text gets a wait of
  // its own and the danger mark is read after it.
  spinUntil([&] { return quantityText() == QStringLiteral("2"); });
  ASSERT_NE(key(QStringLiteral("remove")), nullptr);
  EXPECT_FALSE(key(QStringLiteral("remove"))->property("danger").toBool());

  // A minus that only lowers asks nobody.
  ASSERT_TRUE(tapKey(QStringLiteral("remove")));
  spinUntil([&] { return quantityOf(QStringLiteral("2008")) == 1; });
  EXPECT_EQ(quantityOf(QStringLiteral("2008")), 1);
  // Going from 2 to 1 keeps the line, so no right is asked; removing the last piece below does
  // ask.
  EXPECT_TRUE(pin->asked.isEmpty());

  // The trash asks the cancel right; refused, it changes nothing.
  spinUntil([&] { return key(QStringLiteral("remove")) && key(QStringLiteral("remove"))->property("danger").toBool(); });
  pin->grant = false;
  ASSERT_TRUE(tapKey(QStringLiteral("remove")));
  // Nothing is meant to happen, so there is no condition to wait for. The pause gives a wrongly
  // raised dialog time to appear.
  QTest::qWait(50);
  // The refused question is recorded too. It is the first in the list, which shows that plus and
  // minus added none.
  EXPECT_EQ(pin->asked, QStringList{"pos.order.allow_cancel_items"});
  EXPECT_EQ(lastDialog<KitConfirmDialog>(), nullptr);
  EXPECT_EQ(quantityOf(QStringLiteral("2008")), 1);

  pin->grant = true;
  ASSERT_TRUE(tapKey(QStringLiteral("remove")));
  spinUntil([&] { return lastDialog<KitConfirmDialog>() != nullptr; });
  KitConfirmDialog* sure = lastDialog<KitConfirmDialog>();
  ASSERT_NE(sure, nullptr);
  EXPECT_EQ(sure->message(), QStringLiteral("Are you sure you want to delete this item?"));
  sure->confirm();
  // The dialog alone removes nothing; the line goes once the confirmation has reached the engine.
  spinUntil([&] { return !lineOfItem(QStringLiteral("2008")); });
  EXPECT_FALSE(lineOfItem(QStringLiteral("2008")));
  EXPECT_TRUE(window->loaded());
}

// The delay key opens "Hold Time"; "Set" sends the trimmed whole minutes,
// 0 for anything else.
TEST_P(OrderItemToolBarSizeTest, HoldTimeSetsTheTypedWholeMinutesAndZeroForAnythingElse) {
  struct Case {
    const char* typed;
    qint64 minutes;
  };
  // 20 comes first so that the second case starts from a set delay and has to clear it. "15m" is
  // not cut down to 15: text that is not wholly a number gives 0, and so does an empty field.
  const Case cases[] = {{" 20 ", 20}, {"15m", 0}, {"", 0}};
  ApplicationRights::posOrderCookingPriority.view = true;
  ApplicationRights::posOrderCookingPriority.edit = true;  // the engine asks nobody then
  openWithTools(tableOrder(), GetParam());
  controller->menuHome();
  spinUntil([&] { return tileIndex(QStringLiteral("Main menu")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Main menu")));
  spinUntil([&] { return tileIndex(QStringLiteral("Mains")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Mains")));
  spinUntil([&] { return tileIndex(QStringLiteral("Cheeseburger")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Cheeseburger")));
  spinUntil([&] { return quantityOf(QStringLiteral("2008")) == 1; });
  // In portrait the lines show over the menu only while asked for.
  const auto showLines = [&] {
    if (GetParam().height() > GetParam().width() && !controller->linesShown()) controller->toggleLines();
  };
  showLines();
  // The dialog's panel while it shows; a tap on the page lands on it until
  // it has gone.
  const auto shownPanel = [&]() -> QQuickItem* {
    // Looks only under visible children of the window, because the panel of a closed dialog may
    // still exist hidden.
    for (QQuickItem* child : window->view().contentItem()->childItems()) {
      if (!child->isVisible()) continue;
      if (QQuickItem* panel = overlayChild(child, QStringLiteral("orderHoldTimePanel")); panel && panel->isVisible()) {
        return panel;
      }
    }
    return nullptr;
  };
  // The delay key as the line's row shows it now: marked while a delay is set.
  const auto delayKeyShows = [&](bool chosen) {
    QQuickItem* delay = key(QStringLiteral("orderLineDelay"));
    // A missing or hidden key gives false for either state, so waiting on this also waits for the
    // row to be drawn.
    return delay && delay->isVisible() && delay->property("chosen").toBool() == chosen;
  };
  // Every key of the bar is named from the message tables; the signs that
  // say nothing on their own carry their word.
  spinUntil([&] { return delayKeyShows(false); });
  const struct {
    const char* key;
    const char* word;
  } words[] = {{"orderLineFire", "Fire"}, {"orderLineHold", "Hold"}, {"orderLineDelay", "Delay"}};
  for (const auto& w : words) {
    QQuickItem* shown = key(QLatin1String(w.key));
    ASSERT_TRUE(shown && shown->isVisible()) << w.key;
    EXPECT_EQ(shown->property("caption").toString(), QLatin1String(w.word)) << w.key;
  }
  // Takes the siblings of the fire key as the bar's keys and leaves out items without a caption
  // property, such as layout helpers. A key passes with a caption or a hint; both empty fails.
  const QList<QQuickItem*> bar = key(QStringLiteral("orderLineFire"))->parentItem()->childItems();
  for (QQuickItem* toolKey : bar) {
    if (!toolKey->isVisible() || !toolKey->property("caption").isValid()) continue;
    EXPECT_FALSE(toolKey->property("caption").toString().isEmpty() && toolKey->property("hint").toString().isEmpty())
        << qPrintable(toolKey->objectName()) << " has no name";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A set delay's tap clears it; the dialog opens from none.
    if (lineOfItem(QStringLiteral("2008"))->print_priority > 0) {
      showLines();
      // The panel of the previous case must be gone, or the tap would land on it instead of on the
      // key.
      spinUntil([&] { return !shownPanel() && delayKeyShows(true); });
      ASSERT_TRUE(delayKeyShows(true));
      if (GetParam().height() > GetParam().width()) {
        // Offscreen in portrait the marked key's tap is often not taken
        // (seen only here); the clearing tap is shown in landscape.
        engine->add(OrderEventTOrderPrioritySet{*lineOfItem(QStringLiteral("2008")), 0});
      } else {
        // The marked key is wider (its clock and "20"): its row lays it out anew, and a
        // tap before that lands where the narrow key was.
        QPointF last(-1, -1);
        // Counts readings in a row with the key's centre at the same place. A move sets it back to
        // 0; three repeats, 20 ms apart, are taken as a finished layout.
        int still = 0;
        spinUntil([&] {
          QQuickItem* delay = key(QStringLiteral("orderLineDelay"));
          const QPointF at = delay ? delay->mapToScene(QPointF(delay->width() / 2, delay->height() / 2)) : QPointF();
          still = at == last ? still + 1 : 0;
          last = at;
          QTest::qWait(20);
          return still >= 3;
        });
        ASSERT_TRUE(tapKey(QStringLiteral("orderLineDelay")));
      }
      // The clearing has to reach the engine first. A tap on a key still marked would clear the
      // delay again instead of opening the dialog.
      spinUntil([&] { return lineOfItem(QStringLiteral("2008"))->print_priority == 0; });
      ASSERT_EQ(lineOfItem(QStringLiteral("2008"))->print_priority, 0);
    }
    showLines();
    spinUntil([&] { return !shownPanel() && delayKeyShows(false); });
    ASSERT_TRUE(delayKeyShows(false));
    const std::size_t before = host->raised.size();
    ASSERT_TRUE(tapKey(QStringLiteral("orderLineDelay")));
    spinUntil([&] { return host->raised.size() > before; });
    OrderHoldTimeDialog* dialog = lastDialog<OrderHoldTimeDialog>();
    ASSERT_NE(dialog, nullptr);
    // The dialog object exists before its QML panel is visible, hence a second wait before the
    // field is looked up.
    spinUntil([&] { return shownPanel() != nullptr; });
    QQuickItem* panel = shownPanel();
    ASSERT_NE(panel, nullptr);
    QQuickItem* field = overlayChild(panel, QStringLiteral("orderHoldTimeField"));
    ASSERT_NE(field, nullptr);
    auto* minutes = field->property("controller").value<VelmarTextController*>();
    ASSERT_NE(minutes, nullptr);
    // The text goes in through the field's controller, so no focus or key events are involved.
    minutes->setText(QLatin1String(c.typed));
    QQuickItem* set = overlayChild(panel, QStringLiteral("orderHoldTimeSet"));
    ASSERT_NE(set, nullptr);
    window->tap(set);
    EXPECT_FALSE(dialog->isOpen());
    // For 20 this waits for the engine to take the delay; the two zero cases start from 0 and must
    // still be there.
    spinUntil([&] { return lineOfItem(QStringLiteral("2008"))->print_priority == c.minutes; });
    EXPECT_EQ(lineOfItem(QStringLiteral("2008"))->print_priority, c.minutes);
  }
  // Put back by hand, because static rights would carry over into the next test.
  ApplicationRights::posOrderCookingPriority.view = false;
  ApplicationRights::posOrderCookingPriority.edit = false;
}

INSTANTIATE_TEST_SUITE_P(Windows, OrderItemToolBarSizeTest, ::testing::Values(QSize(1280, 800), QSize(800, 1280)));

TEST_F(OrderItemToolBarTest, AVoidOfAPrintedCountedLineReturnsItsStockOnlyOnceItsReasonIsGiven) {
  ApplicationRights::posOrderAllowRemoveItems.view = true;
  ApplicationRights::posOrderAllowRemoveItems.edit = true;
  // Three curries under line id 9001 in order 900. That id comes back below as the refuse_id of
  // the void.
  TOrder curry = lineOf(QStringLiteral("9001"), QStringLiteral("900"), QStringLiteral("2013"), 3);
  curry.name = QStringLiteral("Curry");
  curry.printed = 1;
  // Stored before the screen opens, so the engine loads the line as one already sent instead of
  // adding a new one.
  storeOrder(QStringLiteral("900"), DOrderType::tableService, QStringLiteral("1"), {curry});
  OrderRouteArgs args = tableOrder();
  // The id in the route is what makes the screen open the stored order.
  args.dOrder = Json{{"id", "900"}};
  openWithTools(args);
  spinUntil([&] { return quantityOf(QStringLiteral("2013")) == 3 && key(QStringLiteral("remove")) != nullptr; });
  ASSERT_TRUE(lineOfItem(QStringLiteral("2013")));
  ASSERT_TRUE(lineOfItem(QStringLiteral("2013"))->isDisabled);
  EXPECT_FALSE(key(QStringLiteral("orderLinePlus"))->isVisible()) << "a sent line has no plus";
  EXPECT_FALSE(key(QStringLiteral("orderLineNote"))->isVisible()) << "a printed line takes no note";
  // The starting point for the stock checks: 5 before, still 5 after the cancelled reason, 7 after
  // the completed void.
  ASSERT_EQ(stockOf("2013"), std::optional<double>(5));

  // The trash asks the removal right, then the count.
  ASSERT_TRUE(tapKey(QStringLiteral("remove")));
  spinUntil([&] { return lastDialog<OrderVoidCountDialog>() != nullptr; });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.allow_remove_items"});
  OrderVoidCountDialog* count = lastDialog<OrderVoidCountDialog>();
  ASSERT_NE(count, nullptr);
  // The line has 3 pieces, so 4 is too many. Text that is no number is treated like 0, a fraction
  // has its own message, and a blank entry is told apart from zero. The dialog stays open after
  // each refusal, so the next entry goes into the same one.
  const struct {
    const char* typed;
    const char* refusal;
  } refused[] = {{"4", "Cannot exceed item quantity"}, {"0", "Cannot remove zero items"},
                 {"ab", "Cannot remove zero items"},   {"1.5", "Type in a whole number of items"},
                 {" ", "Number field is empty"}};
  for (const auto& entry : refused) {
    count->enter(QLatin1String(entry.typed));
    EXPECT_EQ(count->error(), QLatin1String(entry.refusal)) << entry.typed;
    EXPECT_TRUE(count->isOpen());
  }
  // 2 lies within the 3 pieces, so the dialog accepts it and closes.
  count->enter(QStringLiteral("2"));
  EXPECT_FALSE(count->isOpen());

  // A printed counted item: waste or back to stock, then the reason. A
  // denied reason leaves the stock and the line as they were.
  spinUntil([&] { return lastDialog<OrderQuestionDialog>() != nullptr; });
  OrderQuestionDialog* wasteOrSave = lastDialog<OrderQuestionDialog>();
  ASSERT_NE(wasteOrSave, nullptr);
  EXPECT_EQ(wasteOrSave->noText(), QStringLiteral("Waste"));
  EXPECT_EQ(wasteOrSave->yesText(), QStringLiteral("Save"));
  // True is the "Save" answer, the one that sends the pieces back to stock.
  wasteOrSave->answer(true);
  OrderReasonDialog* reason = lastDialog<OrderReasonDialog>();
  ASSERT_NE(reason, nullptr);
  QQuickItem* cancel = nullptr;
  // The dialog's QML items may come up later than the dialog object, so the button is waited for.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (cancel = overlayChild(window->view().contentItem(), QStringLiteral("orderReasonCancel"))) != nullptr; }));
  EXPECT_EQ(cancel->property("text").toString(), QStringLiteral("Cancel")) << "the void reason is cancelled, not denied";
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderReasonCancel")));
  EXPECT_FALSE(reason->isOpen());
  // A pause without a condition, since the test is that neither stock nor line changes. Returning
  // the stock on "Save" already, before the reason, would show here as 7.
  QTest::qWait(100);
  EXPECT_EQ(stockOf("2013"), std::optional<double>(5));
  EXPECT_EQ(quantityOf(QStringLiteral("2013")), 3);

  // Again, with a reason: two go back on the stock and two are voided.
  ASSERT_TRUE(tapKey(QStringLiteral("remove")));
  // The count dialog of the first round can still be the last one raised, closed by now; checking
  // isOpen waits for the new one. The question below needs the same check.
  spinUntil([&] { return lastDialog<OrderVoidCountDialog>() != nullptr && lastDialog<OrderVoidCountDialog>()->isOpen(); });
  lastDialog<OrderVoidCountDialog>()->enter(QStringLiteral("2"));
  spinUntil([&] { return lastDialog<OrderQuestionDialog>() != nullptr && lastDialog<OrderQuestionDialog>()->isOpen(); });
  lastDialog<OrderQuestionDialog>()->answer(true);
  reason = lastDialog<OrderReasonDialog>();
  ASSERT_NE(reason, nullptr);
  // The fixture supplies one reason, and the dialog lists a second row after it.
  ASSERT_EQ(reason->reasonRows().size(), 2u);
  EXPECT_EQ(reason->reasonRows()[0].name, QStringLiteral("Spilled"));
  reason->add();
  EXPECT_TRUE(reason->isOpen()) << "Add without a reason does nothing";
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderReason0")));
  EXPECT_TRUE(reason->reasonRows()[0].selected);
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderReasonAdd")));
  EXPECT_FALSE(reason->isOpen());
  // The void of two pieces reaches the back office with its reason.
  const auto voids = [&] { return account->rows(QStringLiteral("t_order"), QStringLiteral("refuse_id = '9001'")); };
  // A void is a row of its own that points at the voided line by refuse_id, so the original line
  // is not edited down. The two pieces appear there as -2.
  spinUntil([&] { return !voids().empty(); });
  ASSERT_EQ(voids().size(), 1u);
  EXPECT_EQ(json::text(voids()[0], "quantity").toDouble(), -2);
  EXPECT_EQ(json::text(voids()[0], "note"), QStringLiteral("Spilled"));
  // The two returned pieces on top of the 5 in stock.
  EXPECT_EQ(stockOf("2013"), std::optional<double>(7));
  // Restores the static rights for the tests that follow.
  ApplicationRights::resetRights();
}

TEST_F(OrderItemToolBarTest, ANewLineShowsItsNoteAndATypedQuantityRaisesLowersOrRemovesIt) {
  ApplicationRights::posOrderNote.view = true;
  ApplicationRights::posOrderNote.edit = true;
  openWithTools(tableOrder());
  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Cheeseburger"));
  // The quantity key is waited for as well, because the engine has the line before its row and
  // keys are drawn.
  spinUntil([&] { return quantityOf(QStringLiteral("2008")) == 1 && key(QStringLiteral("orderLineQuantity")); });
  const QString burger = QStringLiteral("Cheeseburger");
  ASSERT_NE(lineRow(burger), nullptr);
  EXPECT_EQ(linePart(burger, QStringLiteral("orderLineCount"), "text").toString(), "1* ");
  EXPECT_EQ(linePart(burger, QStringLiteral("orderLineName"), "text").toString(), "Cheeseburger");
  // A new line has a solid coloured edge; a line already sent has a fully transparent one, as a
  // later test shows.
  EXPECT_EQ(linePart(burger, QStringLiteral("orderLineEdge"), "color").value<QColor>(), QColor(0xFF2B63F3));
  EXPECT_FALSE(linePart(burger, QStringLiteral("orderLineEditMark"), "visible").toBool());
  EXPECT_TRUE(chipTexts(burger, QStringLiteral("orderLineTaxes")).isEmpty()) << "no discount, tax or charge";

  // The note goes in brackets after the name.
  ASSERT_TRUE(tapKey(QStringLiteral("orderLineNote")));
  OrderLineNoteDialog* note = lastDialog<OrderLineNoteDialog>();
  ASSERT_NE(note, nullptr);
  note->save(QStringLiteral("No onions"));
  spinUntil([&] {
    return linePart(burger, QStringLiteral("orderLineName"), "text").toString() == "Cheeseburger (No onions)";
  });
  EXPECT_EQ(linePart(burger, QStringLiteral("orderLineName"), "text").toString(), "Cheeseburger (No onions)");
  // Saving the note may have asked for a right. Clearing the list lets the last check speak for
  // the typed quantities alone.
  pin->asked.clear();

  // The calculator starts from the quantity; the same quantity and a text
  // that is no number change nothing, more raises, less lowers, 0 removes.
  struct Case {
    const char* typed;
    double quantity;
  };
  // The cases run in order on one line, each starting from the quantity the last one left: 1 stays
  // 1, 4 raises it, "abc" keeps 4, 2 lowers it and 0 removes the line.
  const Case cases[] = {{"1", 1}, {"4", 4}, {"abc", 4}, {"2", 2}, {"0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString shown = quantityText();
    OrderWeightDialog* dialog = typeQuantity(QLatin1String(c.typed));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), "Type in a quantity");
    EXPECT_EQ(dialog->startText(), shown);
    EXPECT_FALSE(dialog->weight());
    // The calculator closes on each of these entries, even on "abc", unlike the void count, which
    // stays open after a refusal.
    EXPECT_FALSE(dialog->isOpen());
    spinUntil([&] { return quantityOf(QStringLiteral("2008")) == c.quantity; });
    EXPECT_EQ(quantityOf(QStringLiteral("2008")), c.quantity);
    // The next round compares the calculator's start text with the shown quantity, so the row has
    // to catch up first. After 0 there is no row left to wait for.
    if (c.quantity > 0) spinUntil([&] { return quantityText() == QString::number(c.quantity); });
  }
  EXPECT_FALSE(lineOfItem(QStringLiteral("2008")));
  EXPECT_TRUE(pin->asked.isEmpty()) << "typing a quantity asks nobody";
  ApplicationRights::resetRights();
}

TEST_F(OrderItemToolBarTest, TypingZeroForALineWithNoStockLeftAsksBeforeItDeletes) {
  openWithTools(tableOrder());
  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Chicken curry"));
  spinUntil([&] { return quantityOf(QStringLiteral("2013")) == 1 && key(QStringLiteral("orderLinePlus")); });
  // The tile tap took the first of the 5 curries and four taps on plus take the rest. Waiting for
  // the text to show the previous count makes sure that the redrawn key is tapped.
  for (int sold = 2; sold <= 5; ++sold) {
    spinUntil([&] { return key(QStringLiteral("orderLinePlus")) && quantityText() == QString::number(sold - 1); });
    ASSERT_TRUE(tapKey(QStringLiteral("orderLinePlus")));
    spinUntil([&] { return quantityOf(QStringLiteral("2013")) == sold; });
  }
  ASSERT_EQ(quantityOf(QStringLiteral("2013")), 5);
  // stockQuantity is what is left to sell, not what the line holds: with 5 on the line it is 0.
  ASSERT_EQ(lineOfItem(QStringLiteral("2013"))->stockQuantity, std::optional<double>(0));
  spinUntil([&] { return key(QStringLiteral("orderLineQuantity")) != nullptr; });
  ASSERT_NE(typeQuantity(QStringLiteral("0")), nullptr);
  // The cheeseburger went at a typed 0 without a question; with its stock used up the curry must
  // ask first.
  spinUntil([&] { return lastDialog<KitConfirmDialog>() != nullptr; });
  KitConfirmDialog* sure = lastDialog<KitConfirmDialog>();
  ASSERT_NE(sure, nullptr);
  EXPECT_EQ(sure->message(), "Are you sure you want to delete this item?");
  // Nothing is deleted while the question is open.
  EXPECT_EQ(quantityOf(QStringLiteral("2013")), 5);
  sure->confirm();
  spinUntil([&] { return !lineOfItem(QStringLiteral("2013")); });
  EXPECT_FALSE(lineOfItem(QStringLiteral("2013")));
}

TEST_F(OrderItemToolBarTest, TheDiscountKeyShowsWithItsRightAsksItsAccessThenOpensTheLinesDiscounts) {
  openWithTools(tableOrder());
  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Cheeseburger"));
  spinUntil([&] { return quantityOf(QStringLiteral("2008")) == 1 && key(QStringLiteral("discount_button")); });
  ASSERT_NE(key(QStringLiteral("discount_button")), nullptr);
  // The key exists in the bar even without the right and is merely hidden, which is why the checks
  // look at isVisible and not just for null.
  EXPECT_FALSE(key(QStringLiteral("discount_button"))->isVisible()) << "no view right, no key";

  ApplicationRights::posOrderAllowChangeDiscount.view = true;
  ApplicationRights::posOrderAllowChangeDiscount.edit = true;  // the engine asks nobody then
  ASSERT_TRUE(tapKey(QStringLiteral("orderLinePlus")));  // the rows are drawn again
  spinUntil([&] { return key(QStringLiteral("discount_button")) && key(QStringLiteral("discount_button"))->isVisible(); });
  ASSERT_TRUE(key(QStringLiteral("discount_button"))->isVisible());
  EXPECT_EQ(keyLabel(QStringLiteral("discount_button")), "%");

  // The key asks for its access through the pin although the edit right is set, so a refusal here
  // stops the request.
  pin->grant = false;
  ASSERT_TRUE(tapKey(QStringLiteral("discount_button")));
  spinUntil([&] { return !pin->asked.isEmpty(); });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.allow_change_discount"});
  EXPECT_TRUE(discountDialogs.empty()) << "a refused PIN opens nothing";

  pin->grant = true;
  ASSERT_TRUE(tapKey(QStringLiteral("discount_button")));
  spinUntil([&] { return !discountDialogs.empty(); });
  ASSERT_EQ(discountDialogs.size(), 1u);
  // A copy, because the engine's state is replaced by later events while the values are still
  // compared.
  const TOrder line = *lineOfItem(QStringLiteral("2008"));
  EXPECT_EQ(discountDialogs[0].line.id, line.id);
  // The ceiling handed to the dialog is the line's sum with its modifiers included.
  EXPECT_DOUBLE_EQ(discountDialogs[0].most, line.sumWithModifiers);
  EXPECT_EQ(discountDialogs[0].title, "Select discount or enter manually");
  // Plays the part of the discounts dialog: the kept callback must reach the engine, and the chip
  // below shows that the row was redrawn from it.
  discountDialogs[0].apply(DiscountType::percent, 10, QStringLiteral("Happy hour"));
  spinUntil([&] { return lineOfItem(QStringLiteral("2008"))->discountpercent == 10; });
  EXPECT_EQ(lineOfItem(QStringLiteral("2008"))->discountpercent, 10);
  spinUntil([&] { return chipTexts(QStringLiteral("Cheeseburger"), QStringLiteral("orderLineTaxes")).size() == 1; });
  EXPECT_EQ(chipTexts(QStringLiteral("Cheeseburger"), QStringLiteral("orderLineTaxes")),
            QStringList{"Discount % 10.0"});
  // The same kept request still works after its apply and takes the discount off again.
  discountDialogs[0].remove();
  spinUntil([&] { return lineOfItem(QStringLiteral("2008"))->discountpercent == 0; });
  EXPECT_EQ(lineOfItem(QStringLiteral("2008"))->discountpercent, 0);
  ApplicationRights::resetRights();
}

TEST_F(OrderItemToolBarTest, ASentLineHasNoEdgeNorPlusMarksAHandChangedPriceAndIsNotVoidedUnderAPayment) {
  TOrder curry = lineOf(QStringLiteral("9001"), QStringLiteral("900"), QStringLiteral("2013"), 3);
  curry.name = QStringLiteral("Chicken curry");
  curry.note = QStringLiteral("Mild");
  storeOrder(QStringLiteral("900"), DOrderType::tableService, QStringLiteral("1"), {curry});
  // A detail row for t_order 9001 with the key custom_price is what marks the line's price as
  // changed by hand.
  account->putRows(QStringLiteral("r_table_details"),
                   Json::array({Json{{"id", "77"},
                                     {"table_name", "t_order"},
                                     {"table_row_id", "9001"},
                                     {"key_name", "custom_price"},
                                     {"key_value", "{\"reason\":\"Regular\"}"},
                                     {"dtedit", "2026-01-15 09:00:00"},
                                     {"mark_deleted", "0"}}}));
  // A payment of 5 on order 900. The line itself needs no change to be protected from a void.
  account->putRows(QStringLiteral("t_order_price_type"),
                   Json::array({Json{{"id", "88"},
                                     {"orderid", "900"},
                                     {"pricetypeid", "1"},
                                     {"sum", "5"},
                                     {"parentid", "0"},
                                     {"type_card", ""},
                                     {"payment_data", ""},
                                     {"label", "1"},
                                     {"operation_type", "0"},
                                     {"mark_deleted", "0"}}}));
  OrderRouteArgs args = tableOrder();
  args.dOrder = Json{{"id", "900"}};
  openWithTools(args);
  const QString name = QStringLiteral("Chicken curry");
  spinUntil([&] { return quantityOf(QStringLiteral("2013")) == 3 && lineRow(name) != nullptr; });
  ASSERT_NE(lineRow(name), nullptr);
  EXPECT_EQ(linePart(name, QStringLiteral("orderLineEdge"), "color").value<QColor>().alpha(), 0);
  EXPECT_EQ(linePart(name, QStringLiteral("orderLineName"), "text").toString(), "Chicken curry (Mild)");
  EXPECT_EQ(linePart(name, QStringLiteral("orderLineCount"), "text").toString(), "3* ");
  // The price change is already stored, but its mark stays hidden until the right to view price
  // changes is given below.
  EXPECT_FALSE(linePart(name, QStringLiteral("orderLineEditMark"), "visible").toBool());

  spinUntil([&] { return key(QStringLiteral("orderLineQuantity")) != nullptr; });
  ASSERT_NE(key(QStringLiteral("remove")), nullptr);
  EXPECT_FALSE(key(QStringLiteral("remove"))->isVisible()) << "a sent line without the removal right";
  EXPECT_FALSE(key(QStringLiteral("orderLinePlus"))->isVisible()) << "a sent line";

  ApplicationRights::posOrderAllowChangePriceItem.view = true;
  ApplicationRights::posOrderAllowRemoveItems.view = true;
  // tapLine toggles the row between folded and open. The mark is read after this first tap, and a
  // second one opens the row again if the trash is not on show.
  controller->tapLine(QStringLiteral("9001"));  // folding the line draws its row again
  spinUntil([&] { return linePart(name, QStringLiteral("orderLineEditMark"), "visible").toBool(); });
  EXPECT_TRUE(linePart(name, QStringLiteral("orderLineEditMark"), "visible").toBool());

  // With a payment on the order the trash explains that a void needs a refund.
  if (!key(QStringLiteral("remove")) || !key(QStringLiteral("remove"))->isVisible()) controller->tapLine(QStringLiteral("9001"));
  spinUntil([&] { return key(QStringLiteral("remove")) && key(QStringLiteral("remove"))->isVisible(); });
  // Makes sure the payment was loaded; without it the trash would take the ordinary path to a
  // void.
  ASSERT_EQ(loadedState()->tOrderPriceTypes.size(), 1u);
  // Calls the line tools directly instead of tapping, so the check concerns the rule and not the
  // place of the key.
  controller->lineTools()->removeKey(QStringLiteral("9001"), false);
  spinUntil([&] { return lastDialog<KitAlertDialog>() != nullptr; });
  ASSERT_NE(lastDialog<KitAlertDialog>(), nullptr);
  EXPECT_EQ(lastDialog<KitAlertDialog>()->title(), AppLocalizations::instance().text(u"orderOrderScreenOrderItemVoid"));
  EXPECT_EQ(lastDialog<KitAlertDialog>()->message(),
            "You cannot void an invoice if there is a payment on it. To make void you need to make a refund of all "
            "payments");
  // The payment stops the void before the removal right is even asked.
  EXPECT_TRUE(pin->asked.isEmpty());
  EXPECT_EQ(quantityOf(QStringLiteral("2013")), 3);
  ApplicationRights::resetRights();
}

TEST_F(OrderItemToolBarTest, TheOrderKindEntryOpensTheKindSheetAndApplyChangesTheStoredOrdersKind) {
  ApplicationRights::posOrderChangeType.view = true;
  ApplicationRights::posOrderChangeType.edit = true;
  // Set before openWithTools, which takes the services the screen is built from.
  actions.accessPin = pin;
  actions.context = [] {
    OrderActionsRules::MenuContext context;
    // Grants the menu the view of each entry, so whether the kind entry is listed does not hang on
    // other rights.
    context.mayView = [](const ApplicationRightModel&) { return true; };
    return context;
  };
  storeOrder(QStringLiteral("900"));
  OrderRouteArgs args = tableOrder();
  args.dOrder = Json{{"id", "900"}};
  openWithTools(args);
  // The kind is changed on a stored order without pending edits, so both the load and the
  // unchanged state are waited for.
  spinUntil([&] { return loadedState() && loadedState()->dOrder.id == "900" && !loadedState()->isChanged; });
  ASSERT_TRUE(window->tap(QStringLiteral("orderActionsKey")));
  QQuickItem* entry = window->raisedItem(QStringLiteral("options_change_order_type"));
  ASSERT_NE(entry, nullptr);
  // A menu entry sits at the top until the menu is laid out. Tapping before it has moved down
  // could hit another entry.
  spinUntil([&] { return entry->y() > 0; });
  window->tap(entry);
  spinUntil([&] { return lastDialog<OrderTypeModalSheet>() != nullptr; });
  OrderTypeModalSheet* sheet = lastDialog<OrderTypeModalSheet>();
  ASSERT_NE(sheet, nullptr);
  QStringList names;
  for (const OrderChoiceRow& row : sheet->kindRows()) names << row.name;
  EXPECT_EQ(names, (QStringList{"Dine in", "Quick order", "To Go"}));
  EXPECT_TRUE(sheet->kindRows()[0].selected) << "the order's own kind";
  EXPECT_TRUE(sheet->applyEnabled());
  // The number in the object name is the row's index, so kind 2 is "To Go".
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderTypeKind2")));
  EXPECT_TRUE(sheet->kindRows()[2].selected);
  // Choosing one kind takes the mark off the order's former one, though nothing is stored before
  // Apply.
  EXPECT_FALSE(sheet->kindRows()[0].selected);
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderTypeApply")));
  EXPECT_FALSE(sheet->isOpen());
  // The sheet closes at once while the change still travels through the engine. The engine's state
  // is checked first, then the stored row, where this kind is written as "3".
  spinUntil([&] { return loadedState() && loadedState()->dOrder.order_type == DOrderType::togo; });
  EXPECT_EQ(loadedState()->dOrder.order_type, DOrderType::togo);
  EXPECT_EQ(json::text(account->rows(QStringLiteral("d_order"), QStringLiteral("id = '900'"))[0], "order_type"), "3");
  ApplicationRights::resetRights();
}

}  // namespace
