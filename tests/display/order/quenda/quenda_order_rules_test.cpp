/*
 * Runs the QuendaOrderRules functions as plain calls, with no engine or window taking part, and
 * compares what they return with expected values. Several tests walk a table of cases, each begun
 * from fresh values. Modes go in and come back as values, so a run of button taps is a chain of
 * calls, each fed with the result of the one before. Orders come from two small helpers whose
 * defaults give a sent, unchanged table order, which a case then alters in one or two places. The
 * tests that compare words load English first.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/edition_fixture.h"
#include "display/order/quenda/quenda_order_rules.h"

using namespace QuendaOrderRules;

namespace {

// With the defaults the button rules take the line as already sent, because printed is 1, and as
// having no course, because the course is "0". A case that needs an unsent line or a course sets
// just that field.
TOrder quendaRuleLine(const char* id, const char* item, double quantity = 1, qint64 printed = 1,
                      const char* course = "0") {
  TOrder line;
  line.id = QLatin1String(id);
  line.itemid = QLatin1String(item);
  line.quantity = quantity;
  line.printed = printed;
  line.cooking_priority = QLatin1String(course);
  return line;
}

// One shared seat holds one sent line, and the total is 10 because a total of 0 would switch
// re-order off. isChanged keeps its default, so neither Save nor Send is enabled until a case
// changes something.
OrderLoaded quendaRuleOrder(DOrderType kind = DOrderType::tableService) {
  OrderLoaded state;
  state.dOrder.order_type = kind;
  state.dOrder.totalsum = 10;
  state.seatLabels = {QStringLiteral("center")};
  state.tabOrders[0] = {quendaRuleLine("a", "2013")};
  return state;
}

}  // namespace

// The modes follow their buttons whatever the engine does; a case is a run
// of taps from all modes off.
TEST(QuendaOrderModes, ButtonsSwitchTheModesAsTheyShould) {
  const TOrder line = quendaRuleLine("a", "2013");
  struct Case {
    const char* name;
    std::vector<std::function<Modes(Modes)>> taps;
    bool info, movePlates, reorder;
    std::size_t selected;
  };
  // The lambdas give the rule functions one common signature, so that a case can list them as
  // steps in the order of the taps.
  const auto info = [](Modes m) { return toggledInfo(m); };
  const auto plates = [](Modes m) { return toggledMovePlates(m); };
  const auto reorder = [](Modes m) { return startedReorder(m); };
  const auto cancel = [](Modes m) { return endedReorder(m); };
  // The line is captured once, so every use of this step taps the same id. That is what makes the
  // second tap in a run drop the selection instead of adding to it.
  const auto tap = [line](Modes m) { return tappedLine(m, line); };
  // The order of the steps matters. Info, plates, plates goes from info alone to info with move
  // plates, and the last tap then ends both, while info, plates stops at the state where both are
  // on.
  const std::vector<Case> cases = {
      {"info ends re-order and drops its selection", {reorder, tap, info}, true, false, false, 0},
      {"info ends move plates", {plates, info}, true, false, false, 0},
      {"move plates on keeps info", {info, plates}, true, true, false, 0},
      {"move plates off ends info and re-order", {info, plates, plates}, false, false, false, 0},
      {"re-order ends info and move plates", {info, plates, reorder}, false, false, true, 0},
      {"a tap outside re-order selects nothing", {tap}, false, false, false, 0},
      {"a tap selects, a second tap on the same line drops it", {reorder, tap, tap}, false, false, true, 0},
      {"cancel ends re-order and drops the selection", {reorder, tap, cancel}, false, false, false, 0},
      {"a selection survives move plates turning on", {reorder, tap, plates}, false, true, true, 1},
  };
  for (const Case& c : cases) {
    // Each case starts with a new Modes, and the loop feeds every step the result of the step
    // before, so nothing carries over between cases.
    Modes modes;
    for (const auto& step : c.taps) modes = step(modes);
    EXPECT_EQ(modes.info, c.info) << c.name;
    EXPECT_EQ(modes.movePlates, c.movePlates) << c.name;
    EXPECT_EQ(modes.reorder, c.reorder) << c.name;
    EXPECT_EQ(modes.selected.size(), c.selected) << c.name;
  }
}

// One button serves three steps, picked from the mode and the selection: start while re-order is
// off, cancel while it is on with nothing selected, and confirm once a line is selected. The
// caption has to change together with the step, so both are checked after every change.
TEST(QuendaOrderModes, TheReorderButtonStartsCancelsAndConfirms) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  Modes modes;
  EXPECT_EQ(reorderStep(modes), ReorderStep::start);
  EXPECT_EQ(AppLocalizations::instance().text(reorderCaptionKey(modes)), QStringLiteral("Re-order"));
  modes = startedReorder(modes);
  EXPECT_EQ(reorderStep(modes), ReorderStep::cancel);
  EXPECT_EQ(AppLocalizations::instance().text(reorderCaptionKey(modes)), QStringLiteral("Cancel"));
  // Line b is tapped before a so that the order of the taps differs from the order of the ids; a
  // selection sorted by id would fail the checks below.
  modes = tappedLine(modes, quendaRuleLine("b", "2013"));
  modes = tappedLine(modes, quendaRuleLine("a", "2013"));
  EXPECT_EQ(reorderStep(modes), ReorderStep::confirm);
  EXPECT_EQ(AppLocalizations::instance().text(reorderCaptionKey(modes)), QStringLiteral("Confirm"));
  // The selection keeps the order of the taps.
  ASSERT_EQ(modes.selected.size(), 2u);
  EXPECT_EQ(modes.selected[0].id, QStringLiteral("b"));
  EXPECT_EQ(modes.selected[1].id, QStringLiteral("a"));
}

// Each re-ordered line adds one unit of its item to what the order holds on
// every seat; a line of an uncounted item passes.
TEST(QuendaOrderReorderStock, RefusesTheFirstLineThatWouldGoOverItsStock) {
  struct Case {
    const char* name;
    std::optional<double> stock;
    std::vector<double> held;  // the order's lines of the item, one per seat
    int selectedLines;         // of that item
    bool refused;
  };
  // Held and selected units are added up and may reach the stock but not pass it. With a stock of
  // 3, seats holding 2 and 1 leave no room, since one more makes 4; holding 1 and selecting two
  // lines gives exactly 3 and passes. A stock of 0 refuses the first unit, while a negative stock
  // sets no limit, so 9 held units pass at -1.
  const std::vector<Case> cases = {
      {"not counted", std::nullopt, {9}, 1, false},
      {"stock 0", 0, {}, 1, true},
      {"negative stock", -1, {9}, 1, false},
      {"room for one more", 3, {2}, 1, false},
      {"two seats together hold the whole stock", 3, {2, 1}, 1, true},
      {"two lines of one item fill the stock", 3, {1}, 2, false},
      {"two lines of one item go over the stock", 3, {2}, 2, true},
  };
  for (const Case& c : cases) {
    std::map<int, std::vector<TOrder>> seats;
    // Each held quantity goes to a seat of its own, numbered from 1, so a check that looked at one
    // seat alone would miss the case where two seats use up the stock together.
    for (std::size_t seat = 0; seat < c.held.size(); ++seat) {
      seats[static_cast<int>(seat) + 1] = {quendaRuleLine("held", "2013", c.held[seat])};
    }
    // A line of an item without a stock count comes first. It must be passed over, which puts the
    // first line that can be refused at index 1 instead of 0.
    std::vector<TOrder> selected{quendaRuleLine("other", "2008")};
    for (int i = 0; i < c.selectedLines; ++i) selected.push_back(quendaRuleLine("s", "2013"));
    // No value means that the item is not counted. Only item 2013 gets the stock of the case, so
    // the leading line of item 2008 can never be the refused one.
    const auto stock = [&c](const QString& item) -> std::optional<double> {
      return item == QLatin1String("2013") ? c.stock : std::nullopt;
    };
    const std::optional<std::size_t> refused = reorderRefusal(selected, seats, stock);
    EXPECT_EQ(refused.has_value(), c.refused) << c.name;
    // With two selected lines, a stock of 3 and 2 held, the refusal still names index 1, the first
    // of the two, although that line alone would only reach 3. The units of both lines are
    // therefore counted before the first one is judged.
    if (refused) EXPECT_EQ(*refused, 1u) << c.name;
  }
}

TEST(QuendaOrderButtons, FollowTheOrderAndTheModes) {
  struct Case {
    const char* name;
    std::function<void(OrderLoaded&, Modes&)> change;
    std::function<bool(const Buttons&)> holds;
  };
  // Every change is applied to the same starting order, so a case that changes nothing checks the
  // defaults themselves. A course that cannot be read as a number, such as "x", has to count like
  // "0" and must not bring up move plates.
  const std::vector<Case> cases = {
      {"a table order without changes cannot be saved", [](OrderLoaded&, Modes&) {},
       [](const Buttons& b) { return b.saveShown && !b.saveEnabled && !b.saveIsCreateNew; }},
      {"changes make it savable and sendable", [](OrderLoaded& s, Modes&) { s.isChanged = true; },
       [](const Buttons& b) { return b.saveEnabled && b.sendEnabled; }},
      {"everything sent and unchanged: nothing to send", [](OrderLoaded&, Modes&) {},
       [](const Buttons& b) { return !b.sendEnabled; }},
      {"an unsent line can be sent", [](OrderLoaded& s, Modes&) { s.tabOrders[0][0].printed = 0; },
       [](const Buttons& b) { return b.sendEnabled; }},
      {"a to-go order has no save button and sits at the end",
       [](OrderLoaded& s, Modes&) { s.dOrder.order_type = DOrderType::togo; },
       [](const Buttons& b) { return !b.saveShown && b.atEnd; }},
      {"a quick order always offers a new one with its open ones",
       [](OrderLoaded& s, Modes&) {
         // An unchanged quick order still has an enabled save button because the button then
         // creates a new order. The two added orders are blank, as only their number is read here.
         s.dOrder.order_type = DOrderType::quickOrder;
         s.quickOrders.resize(2);
       },
       [](const Buttons& b) { return b.saveEnabled && b.saveIsCreateNew && b.quickOrderCount == 2; }},
      {"a total of 0 disables re-order", [](OrderLoaded& s, Modes&) { s.dOrder.totalsum = 0; },
       [](const Buttons& b) { return !b.reorderEnabled; }},
      {"one seat without courses has no move plates", [](OrderLoaded&, Modes&) {},
       [](const Buttons& b) { return !b.movePlatesShown; }},
      {"several seats show move plates", [](OrderLoaded& s, Modes&) { s.seatLabels << QStringLiteral("1"); },
       [](const Buttons& b) { return b.movePlatesShown; }},
      {"a course on the current seat shows move plates",
       [](OrderLoaded& s, Modes&) { s.tabOrders[0][0].cooking_priority = QStringLiteral("2"); },
       [](const Buttons& b) { return b.movePlatesShown; }},
      {"an unreadable course is no course",
       [](OrderLoaded& s, Modes&) { s.tabOrders[0][0].cooking_priority = QStringLiteral("x"); },
       [](const Buttons& b) { return !b.movePlatesShown; }},
      {"move plates stays while its mode is on", [](OrderLoaded&, Modes& m) { m.movePlates = true; },
       [](const Buttons& b) { return b.movePlatesShown; }},
  };
  for (const Case& c : cases) {
    OrderLoaded state = quendaRuleOrder();
    Modes modes;
    // The change has to come before buttons() is called, since the buttons are worked out from the
    // state and the modes as they stand at that moment.
    c.change(state, modes);
    EXPECT_TRUE(c.holds(buttons(state, modes))) << c.name;
  }
}

// Outside a register edition a send leads back to the tables, except for
// delivery and pick-up orders, which go back to the delivery board.
TEST(QuendaOrderSend, LeadsWhereTheOrderKindBelongs) {
  struct Case {
    DOrderType kind;
    AppInterface edition;
    NavigateTo target;
  };
  const std::vector<Case> cases = {
      {DOrderType::tableService, AppInterface::quenda, NavigateTo::tables},
      {DOrderType::togo, AppInterface::quenda, NavigateTo::tables},
      {DOrderType::delivery, AppInterface::quenda, NavigateTo::delivery},
      {DOrderType::pickUp, AppInterface::quenda, NavigateTo::delivery},
      {DOrderType::tableService, AppInterface::yorv, NavigateTo::checkout},
  };
  for (const Case& c : cases) {
    OrderLoaded state = quendaRuleOrder(c.kind);
    state.dOrder.objectid = QStringLiteral("");
    // The table and the note are passed in beside the state and must arrive unchanged in the
    // event. The edition decides the target as well: the same table order leads to the tables in
    // one edition and to the checkout in the other.
    const OrderEventSubmitted event =
        sendEvent(state, QStringLiteral("101"), QStringLiteral("by the window"), editionFor(c.edition));
    EXPECT_EQ(event.navigateTo, c.target) << static_cast<int>(c.kind);
    EXPECT_TRUE(event.close);
    EXPECT_FALSE(event.savingOrderWithoutSending);
    EXPECT_EQ(event.tableId, QStringLiteral("101"));
    EXPECT_EQ(event.note, QStringLiteral("by the window"));
  }
}

TEST(QuendaOrderPayment, SubmitsTowardsTheCheckoutOnlyWithLines) {
  OrderLoaded state = quendaRuleOrder();
  state.dOrder.note = QStringLiteral("header note");
  // No note is passed, so the event falls back to the note of the order's header.
  const std::optional<OrderEventSubmitted> pay = paymentEvent(state, QStringLiteral("101"), std::nullopt);
  ASSERT_TRUE(pay);
  EXPECT_EQ(pay->navigateTo, NavigateTo::checkout);
  EXPECT_EQ(pay->note, QStringLiteral("header note"));
  EXPECT_FALSE(pay->close || pay->savingOrderWithoutSending || pay->createNewQuickOrder);
  // Two seats without lines count as an order without lines, so there is no event at all; the mere
  // presence of seats is not enough.
  state.tabOrders = {{0, {}}, {1, {}}};
  EXPECT_FALSE(paymentEvent(state, QStringLiteral("101"), std::nullopt));
}

TEST(QuendaOrderTotals, GrandTotalIsTheTotalLessTheFee) {
  DOrder header;
  header.totalsum = 25;
  EXPECT_DOUBLE_EQ(grandTotal(header), 25);
  // Before this line the fee is untouched and the grand total equals the total. With a fee of 2.5
  // it becomes 25 - 2.5 = 22.5.
  header.feeSum = 2.5;
  EXPECT_DOUBLE_EQ(grandTotal(header), 22.5);
}

TEST(QuendaOrderCategories, MarksAndEventsOfTheRows) {
  OrderItemsState state;
  const SItem drinks = SItem::empty(QStringLiteral("Drinks"), QStringLiteral("7"), QStringLiteral(""));
  const SItem menuEntry = SItem::empty(QStringLiteral("Lunch"), QStringLiteral("0"), QStringLiteral("menu"));
  // Nothing chosen: nothing selected.
  EXPECT_FALSE(topSelected(drinks, state));
  EXPECT_FALSE(topSelected(menuEntry, state));
  state.selectedMenu = drinks;
  EXPECT_TRUE(topSelected(drinks, state));
  // Without menus to offer a menu entry is an ordinary entry.
  EXPECT_FALSE(topHasDropDown(menuEntry, state));
  EXPECT_FALSE(topSelected(menuEntry, state));
  // Once there is a menu to offer, the menu entry stands for the whole list. It counts as selected
  // when the chosen menu is the one from the list, although its own id "0" differs from "m2";
  // while drinks are chosen it stays unselected.
  state.menuItemsList = {
      SItem::empty(QStringLiteral("Dinner"), QStringLiteral("m2"), QStringLiteral("menu"))};
  EXPECT_TRUE(topHasDropDown(menuEntry, state));
  EXPECT_FALSE(topSelected(menuEntry, state));
  state.selectedMenu = state.menuItemsList.front();
  EXPECT_TRUE(topSelected(menuEntry, state));
  EXPECT_FALSE(bottomSelected(drinks, state));
  // The bottom row goes by selectedCategory, whereas the top row goes by selectedMenu, so each row
  // needs its own field set.
  state.selectedCategory = drinks;
  EXPECT_TRUE(bottomSelected(drinks, state));

  // Both rows send the same kind of event for the same item, and only the two flags tell the
  // receiver which row was tapped. Exactly one of them is set.
  const OrderItemsMenuTapped top = topTapped(drinks);
  EXPECT_TRUE(top.isMenu);
  EXPECT_FALSE(top.isCategory);
  const OrderItemsMenuTapped bottom = bottomTapped(drinks);
  EXPECT_FALSE(bottom.isMenu);
  EXPECT_TRUE(bottom.isCategory);
  EXPECT_EQ(bottom.item.id, QStringLiteral("7"));
}

TEST(QuendaOrderQuickOrders, NewestFirstEachWithItsNumberAndTime) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const QDateTime now =
      QDateTime::fromString(QStringLiteral("2024-05-01 15:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  DOrder older;
  older.idout = QStringLiteral("11");
  older.creationdt = QStringLiteral("2024-05-01 13:00:00");
  DOrder newer = older;
  newer.idout = QStringLiteral("12");
  newer.creationdt = QStringLiteral("2024-05-01 14:05:00");
  DOrder unreadable = older;
  unreadable.idout = QStringLiteral("13");
  unreadable.creationdt = QStringLiteral("now()");
  // The moment is fixed and passed in, because an order whose creation time cannot be read takes
  // it as its own time. Order 13 thus counts as made at 15:00, sorts before 14:05 and 13:00, and
  // shows 03:00 PM in its row.
  const std::vector<DOrder> sorted = quickOrdersNewestFirst({older, newer, unreadable}, now);
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].idout, QStringLiteral("13"));
  EXPECT_EQ(sorted[1].idout, QStringLiteral("12"));
  EXPECT_EQ(sorted[2].idout, QStringLiteral("11"));
  const auto format = [](const QDateTime& time) {
    return time.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
  };
  EXPECT_EQ(quickOrderRow(newer, now, format), QStringLiteral("Order 12, 05/01/2024 02:05 PM"));
  EXPECT_EQ(quickOrderRow(unreadable, now, format), QStringLiteral("Order 13, 05/01/2024 03:00 PM"));

  newer.id = QStringLiteral("q12");
  newer.guestcount = 3;
  newer.objectid = QStringLiteral("101");
  const OrderEventLoaded load = quickOrderLoad(newer, NavigateTo::order);
  EXPECT_EQ(load.orderId, QStringLiteral("q12"));
  EXPECT_EQ(load.dOrderType, DOrderType::quickOrder);
  EXPECT_EQ(load.numberOfGuests, 3);
  EXPECT_EQ(load.objectId, QStringLiteral("101"));
  EXPECT_EQ(load.navigateTo, NavigateTo::order);
  // createNewQuickOrder is optional, so a missing value is read as false and fails the check like
  // an explicit false would.
  EXPECT_TRUE(load.firstLoad && load.createNewQuickOrder.value_or(false));
}

TEST(QuendaOrderCounter, ShowsLimitsOnlyWhenBothAreReal) {
  struct Case {
    std::optional<double> minimum, maximum;
    const char* shown;
  };
  // Limits show with one decimal, so 1.5 and 2 give "(1.5/2.0)". A missing, zero or negative
  // minimum or a negative maximum hides the whole text, not just its own half.
  const std::vector<Case> cases = {
      {1, 3, "(1.0/3.0)"}, {1.5, 2, "(1.5/2.0)"}, {0, 3, ""}, {1, -1, ""}, {-1, 3, ""}, {std::nullopt, 3, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(counterLimits(c.minimum, c.maximum), QLatin1String(c.shown));
  }
}
