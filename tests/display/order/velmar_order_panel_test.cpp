/*
 * Checks the order page's quick-order sheet, seat tabs, save and send keys and line panel, along
 * with two parts that need no page: the quick-order list helpers and the chips of a line. A page
 * test opens the shift, then the page, and acts by taps on the window or by calls to the
 * controller. What an action leads to arrives later, so a test spins until the engine's state or
 * the controller's rows show it, and only then compares. The tests on one page build on their own
 * earlier steps, such as which seat holds the cheeseburger, so their order matters.
 */
#include <QQuickItem>

#include "display/order/order_panel_actions.h"
#include "display/order/velmar_order_screen_fixture.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

// Emits the long press of the tap handler on `item`, as a held finger would.
bool orderPanelLongPress(QQuickItem* item) {
  // A row that is not there gives false, so the caller's ASSERT_TRUE fails instead of the test
  // crashing.
  if (!item) return false;
  // Input handlers are not visual items: they are found among the QObject children, not in
  // childItems().
  for (QObject* child : item->children()) {
    // Matched by a part of the name, since a type extended in QML can carry a suffix on its class
    // name.
    if (QByteArray(child->metaObject()->className()).contains("TapHandler")) {
      // Invoking a signal by name emits it, so no hold time has to pass. The result is false when
      // the handler has no such signal.
      return QMetaObject::invokeMethod(child, "longPressed");
    }
  }
  return false;
}

// The creation time stays raw text, so a case can pass one that is no date, such as "now()".
DOrder orderPanelQuickOrder(const char* idout, const char* created, const char* note = "") {
  DOrder order;
  order.idout = QString::fromLatin1(idout);
  order.creationdt = QString::fromLatin1(created);
  order.note = QString::fromUtf8(note);
  return order;
}

}  // namespace

TEST(OrderQuickOrdersTest, TheSheetListsNewestFirstAndANoteTakesASecondLine) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const QDateTime now(QDate(2026, 1, 16), QTime(12, 0));
  // With now fixed at noon of the following day, order 2 ranks after 10:30 and 09:00 of the day
  // before, which gives 2, 3, 1 from newest to oldest.
  const std::vector<DOrder> sorted = OrderQuickOrders::newestFirst(
      {orderPanelQuickOrder("1", "2026-01-15 09:00:00"), orderPanelQuickOrder("2", "now()"),
       orderPanelQuickOrder("3", "2026-01-15 10:30:00")},
      now);
  QStringList order;
  for (const DOrder& quick : sorted) order << quick.idout.value_or(QString());
  EXPECT_EQ(order, (QStringList{"2", "3", "1"}));  // a time that does not read counts as now

  const auto format = [](const QDateTime& time) { return time.toString(QStringLiteral("dd.MM.yyyy HH:mm")); };
  // The blank after the time belongs to the row even without a note; with one, the line break
  // follows that blank.
  EXPECT_EQ(OrderQuickOrders::rowText(orderPanelQuickOrder("12", "2026-01-15 09:00:00"), format),
            "Order 12, 15.01.2026 09:00 ");
  EXPECT_EQ(OrderQuickOrders::rowText(orderPanelQuickOrder("12", "2026-01-15 09:00:00", "By the window"), format),
            "Order 12, 15.01.2026 09:00 \nBy the window");
}

TEST_F(VelmarOrderScreenTest, APickedQuickOrderOpensUnlessTheCurrentOneChangedThenOnlyThatOneIsSaved) {
  openShift();
  // Stored before the page opens, so that the page finds one quick order to count. 7001 is its id;
  // the sheet lists it by another number, 123.
  storeOrder(QStringLiteral("7001"), DOrderType::quickOrder);
  OrderRouteArgs quick;
  quick.navigateTo = NavigateTo::order;
  quick.dOrderType = DOrderType::quickOrder;
  open(quick);
  spinUntil([&] { return controller->quickOrderCount() == 1; });
  ASSERT_EQ(controller->quickOrderCount(), 1);
  const QString current = loadedState()->dOrder.id;
  // The checks below tell the two orders apart by id alone, so they must differ from the start.
  ASSERT_NE(current, "7001");

  // Changed: the pick saves the current order and leaves it open.
  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Cheeseburger"));
  spinUntil([&] { return linesOf(QStringLiteral("2008")) == 1; });
  ASSERT_TRUE(window->tap(QStringLiteral("orderQuickOrderCount")));
  auto* sheet = lastDialog<OrderQuickOrdersDialog>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->title(), "Quick Orders");
  ASSERT_EQ(sheet->rows().size(), 1);
  EXPECT_TRUE(sheet->rows()[0].startsWith("Order 123, ")) << sheet->rows()[0].toStdString();
  QQuickItem* rows = overlayChild(window->view().contentItem(), QStringLiteral("orderQuickOrdersRows"));
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->property("count").toInt(), 1);
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderQuickOrderRow0")));
  EXPECT_FALSE(sheet->isOpen());
  // The save ends with the saved order loaded again.
  spinUntil([&] { return loadedState() && !loadedState()->isChanged && loadedState()->savingOrderWithoutSending; });
  ASSERT_NE(loadedState(), nullptr);
  EXPECT_FALSE(loadedState()->isChanged);
  EXPECT_NE(loadedState()->dOrder.id, "7001");
  EXPECT_EQ(linesOf(QStringLiteral("2008")), 1);

  // Unchanged: the pick opens the chosen order.
  spinUntil([&] { return controller->quickOrderCount() >= 1; });
  ASSERT_TRUE(window->tap(QStringLiteral("orderQuickOrderCount")));
  sheet = lastDialog<OrderQuickOrdersDialog>();
  ASSERT_NE(sheet, nullptr);
  // One list: iterators of two copies of the rows never meet.
  const QStringList listed = sheet->rows();
  // The order just saved may be listed by now too, so the row is searched for by its number and
  // not taken to be the first.
  const auto chosen =
      std::find_if(listed.cbegin(), listed.cend(), [](const QString& r) { return r.startsWith("Order 123, "); });
  ASSERT_NE(chosen, listed.cend()) << listed.join('|').toStdString();
  // The distance from the start is the row's index, so a match in the second row picks 1. The
  // assertion above keeps the end iterator from becoming an index.
  sheet->pick(static_cast<int>(chosen - listed.cbegin()));
  spinUntil([&] { return loadedState() && loadedState()->dOrder.id == "7001"; });
  ASSERT_NE(loadedState(), nullptr);
  EXPECT_EQ(loadedState()->dOrder.id, "7001");
}

TEST_F(VelmarOrderScreenTest, ALongPressOnASeatTabRemovesOnlyAnEmptySeatOnceAsked) {
  openShift();
  open();
  ASSERT_EQ(controller->seatTabRows().size(), 3u);  // all seats, 1 and 2
  openCategory(QStringLiteral("Mains"));
  // The cheeseburger has to land on seat 1: that leaves seat 2 empty for the removal below and
  // gives seat 1 the unsaved line that refuses it.
  window->tap(window->row(QStringLiteral("orderSeatTabs"), 1));
  spinUntil([&] { return loadedState()->currentTab == 1; });
  tapTile(QStringLiteral("Cheeseburger"));
  spinUntil([&] { return linesOf(QStringLiteral("2008")) == 1; });

  struct Refusal {
    int tab;
    const char* alert;
  } refusals[] = {
      {0, "You can't remove 'ALL SEATS'"},
      {1, "Order contain changed items. You should Save or Send order, after that you may remove seat"},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(orderPanelLongPress(window->row(QStringLiteral("orderSeatTabs"), c.tab)));
    spinUntil([&] { return alerts().contains(QString::fromUtf8(c.alert)); });
    EXPECT_TRUE(alerts().contains(QString::fromUtf8(c.alert))) << alerts().join('|').toStdString();
    // Closes the refusal raised last, so that none lies over the page when the question is
    // answered by a tap.
    host->raised.back()->dismiss();
  }
  EXPECT_EQ(controller->seatTabRows().size(), 3u);

  // The empty seat goes once the question is answered yes; no keeps it.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    ASSERT_TRUE(orderPanelLongPress(window->row(QStringLiteral("orderSeatTabs"), 2)));
    auto* question = lastDialog<KitConfirmDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title(), "Do you want to remove the seat?");
    ASSERT_TRUE(tapOverlay(yes ? QStringLiteral("kitConfirmAccept") : QStringLiteral("kitConfirmCancel")));
    // With one seat left the all-seats tab goes as well.
    spinUntil([&] { return controller->seatTabRows().size() == (yes ? 1u : 3u); });
    EXPECT_EQ(controller->seatTabRows().size(), yes ? 1u : 3u);
  }
  // The line sat on seat 1, so removing seat 2 must not touch it.
  EXPECT_EQ(linesOf(QStringLiteral("2008")), 1);
}

TEST_F(VelmarOrderScreenTest, InPortraitSaveAndSendSitBesideTheTabsAndSaveStoresTheOrder) {
  openShift();
  open(tableOrder(), true, QSize(800, 1280));
  EXPECT_FALSE(window->shows(QStringLiteral("orderSave")));
  EXPECT_TRUE(window->shows(QStringLiteral("orderPortraitSave")));
  EXPECT_TRUE(window->shows(QStringLiteral("orderPortraitSend")));
  EXPECT_FALSE(controller->saveEnabled());
  controller->tapTile(tileIndex(QStringLiteral("Main menu")));
  spinUntil([&] { return controller->pathTitle() == QStringLiteral("Main menu"); });
  controller->tapTile(tileIndex(QStringLiteral("Mains")));
  // tileIndex gives -1 until the category's tiles have loaded, and that must not reach tapTile.
  spinUntil([&] { return tileIndex(QStringLiteral("Cheeseburger")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Cheeseburger")));
  spinUntil([&] { return controller->saveEnabled(); });
  ASSERT_TRUE(controller->saveEnabled());
  // The badge over the switch counts the selected seat's lines while the
  // goods show, and goes while the lines show.
  spinUntil([&] { return window->shows(QStringLiteral("orderBadge")); });
  EXPECT_EQ(window->text(QStringLiteral("orderBadgeText")), "1");
  const int seat = loadedState()->currentTab;
  // Moves to the other seat, from 1 to 2 or else to 1. It has no lines, so the badge goes although
  // the order still holds one.
  controller->tapTab(seat == 1 ? 2 : 1);
  spinUntil([&] { return loadedState()->currentTab != seat; });
  spinUntil([&] { return !window->shows(QStringLiteral("orderBadge")); });
  EXPECT_FALSE(window->shows(QStringLiteral("orderBadge")));
  controller->tapTab(seat);
  spinUntil([&] { return window->shows(QStringLiteral("orderBadge")); });
  controller->toggleLines();
  EXPECT_FALSE(window->shows(QStringLiteral("orderBadge")));
  controller->toggleLines();

  // The save of a table order closes the page towards the tables.
  ASSERT_TRUE(window->tap(QStringLiteral("orderPortraitSave")));
  spinUntil([&] { return exits.contains(QStringLiteral("popToTables")); });
  // Comparing the whole list also proves that no other exit was taken and that this one ran once.
  EXPECT_EQ(exits, QStringList{"popToTables"});
}

// The add-seat key leads the strip in landscape; in portrait it follows the
// tabs, before Save and Send, and still adds a seat.
TEST_F(VelmarOrderScreenTest, TheAddSeatKeyLeadsTheTabsInLandscapeAndFollowsThemInPortrait) {
  openShift();
  for (const bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    // The page is taken down from the outside in, as in TearDown: the host refers to the window
    // and the window to the controller. open() replaces the controller first, which would leave
    // the old window pointing at a deleted one.
    host.reset();
    window.reset();
    controller.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open(tableOrder(), true, portrait ? QSize(800, 1280) : QSize(1280, 800));
    QQuickItem* add = window->item(QStringLiteral("orderAddSeat"));
    QQuickItem* tabs = window->item(QStringLiteral("orderSeatTabs"));
    ASSERT_NE(add, nullptr);
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(add->isVisible());
    // Scene coordinates, because the items may have different parents and their own x values could
    // not be compared.
    const qreal addLeft = add->mapToScene(QPointF(0, 0)).x();
    const qreal addRight = add->mapToScene(QPointF(add->width(), 0)).x();
    const qreal tabsLeft = tabs->mapToScene(QPointF(0, 0)).x();
    const qreal tabsRight = tabs->mapToScene(QPointF(tabs->width(), 0)).x();
    // A strip without width could pass the position checks while showing no tabs.
    EXPECT_GT(tabs->width(), 0);
    if (portrait) {
      EXPECT_LE(tabsRight, addLeft);
      QQuickItem* save = window->item(QStringLiteral("orderPortraitSave"));
      ASSERT_NE(save, nullptr);
      EXPECT_LE(addRight, save->mapToScene(QPointF(0, 0)).x());
    } else {
      EXPECT_LE(addRight, tabsLeft);
    }
    // Both passes share one engine, so the count is compared with the one found here, not with a
    // fixed number.
    const std::size_t before = controller->seatTabRows().size();
    ASSERT_TRUE(window->tap(QStringLiteral("orderAddSeat")));
    spinUntil([&] { return controller->seatTabRows().size() == before + 1; });
    EXPECT_EQ(controller->seatTabRows().size(), before + 1);
  }
}

// A text that watches the viewport makes every move of the panel walk and
// redraw the rows down to it: no short text of a row, its chips or its tool
// bar keeps the watch.
TEST_F(VelmarOrderScreenTest, ThePanelsRowsHoldNoTextThatWatchesTheViewport) {
  openShift();
  open();
  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Cheeseburger"));
  tapTile(QStringLiteral("Cheeseburger"));
  // linesOf counts lines, not quantities, so two taps are held to at least one line.
  spinUntil([&] { return linesOf(QStringLiteral("2008")) >= 1; });
  QQuickItem* panel = window->item(QStringLiteral("orderLines"));
  ASSERT_NE(panel, nullptr);
  // Renders a frame, so that the rows are laid out before their flags are read.
  window->view().grabWindow();
  QStringList watching;
  int texts = 0;
  const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
    if (item->inherits("QQuickText")) {
      ++texts;
      // A text without an object name adds an empty entry, which still makes the list non-empty
      // and fails the test.
      if (item->flags().testFlag(QQuickItem::ItemObservesViewport)) watching << item->objectName();
    }
    for (QQuickItem* child : item->childItems()) look(child);
  };
  look(panel);
  // Without this, a panel that shows no text at all would pass.
  EXPECT_GT(texts, 0);
  EXPECT_TRUE(watching.isEmpty()) << watching.join(QLatin1Char(',')).toStdString();
}

// A line's chips shrink when a Send rewrites them: the chips past the new
// length read nothing before the row drops them, and no binding fails.
TEST(OrderLineChipsTest, ChipsThatShrinkOrGrowShowTheirListsWithoutAWarning) {
  QQmlEngine engine;
  addModuleImportPath(engine);
  QStringList warnings;
  // Connected before the component is created, so that warnings from its first bindings count too.
  QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& list) {
    for (const QQmlError& warning : list) warnings << warning.toString();
  });
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Velmar.Display.Order\n"
                    "OrderLineChips { width: 400; texts: [\"Cheese\", \"Bacon\", \"No onion\"]; "
                    "prices: [\"$1.00\", \"$2.00\"] }",
                    QUrl());
  // Declared after the engine and the component, so it is destroyed before them.
  std::unique_ptr<QObject> chips(component.create());
  ASSERT_TRUE(chips) << component.errorString().toStdString();
  // Repeater delegates are children of the row in the visual tree only.
  const auto shown = [&] {
    QStringList texts;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == QLatin1String("orderLineChipText")) texts << child->property("text").toString();
        walk(child);
      }
    };
    walk(qobject_cast<QQuickItem*>(chips.get()));
    return texts;
  };
  struct Step {
    QStringList texts;
    QStringList prices;
  };
  // The chips go from three to one, none, two and one; the last step also has more prices than
  // texts.
  const Step steps[] = {
      {{"Cheese"}, {}},
      {{}, {}},
      {{"Cheese", "Bacon"}, {"$1.00", "$2.00"}},
      {{"Tax"}, {"$2.00", "$3.00"}},
  };
  for (const Step& step : steps) {
    // Prices go first, so for a moment the two lists disagree: in the first step three chips are
    // still there when the prices are already empty.
    chips->setProperty("prices", step.prices);
    chips->setProperty("texts", step.texts);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown().size() == step.texts.size(); }, 2000));
    // Sorted on both sides, so the order in which the walk meets the chips does not matter.
    QStringList sorted = shown();
    sorted.sort();
    QStringList expected = step.texts;
    expected.sort();
    EXPECT_EQ(sorted, expected);
  }
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}
