/*
 * Checks the portrait page's rules and the step that turns a dropped plate into an engine event,
 * again by plain calls on orders built by hand. portraitRuleOrder fills two views of the same
 * lines: tabOrders, seat by seat as shown, and tOrders, the single list the engine keeps. For move
 * plates, rows() first lays the order out as list rows, and drop() then needs the same order and
 * rows to turn two row numbers into seats and positions. The fixture loads English before each
 * test because titles and captions are compared as words.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/order/quenda/quenda_move_plates.h"
#include "display/order/quenda/quenda_portrait_rules.h"

using namespace QuendaPortraitRules;

namespace {

// The label is that of the seat the line sits at, so it has to match the seat under which the line
// is put into an order.
TOrder portraitRuleLine(const char* id, const char* label, const char* course = "0", double quantity = 1,
                        qint64 printed = 1) {
  TOrder line;
  line.id = QLatin1String(id);
  line.itemid = QStringLiteral("2013");
  line.label = QLatin1String(label);
  line.cooking_priority = QLatin1String(course);
  line.quantity = quantity;
  line.printed = printed;
  return line;
}

// An order whose seats hold `seats` (label first), shown in that order and
// kept by the engine in that order too unless `engine` says otherwise.
OrderLoaded portraitRuleOrder(std::vector<std::pair<QString, std::vector<TOrder>>> seats, int currentTab = 0,
                              std::optional<std::vector<TOrder>> engine = std::nullopt) {
  OrderLoaded state;
  state.currentTab = currentTab;
  // A seat's place in the argument becomes its tab number. With "center", "1" and "2" the shared
  // seat is tab 0, and here tab and label happen to agree for the other two.
  for (std::size_t i = 0; i < seats.size(); ++i) {
    state.seatLabels << seats[i].first;
    state.tabOrders[static_cast<int>(i)] = seats[i].second;
    if (!engine) state.tOrders.insert(state.tOrders.end(), seats[i].second.begin(), seats[i].second.end());
  }
  // The given list replaces the one gathered from the seats, which lets a test hold the same lines
  // in one order on screen and in another in the engine.
  if (engine) state.tOrders = *engine;
  return state;
}

class QuendaPortraitRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

const char* portraitPanelName(Panel panel) {
  switch (panel) {
    case Panel::open:
      return "open";
    case Panel::mid:
      return "mid";
    case Panel::close:
      return "close";
  }
  // Reached only by a value outside the three listed ones; it keeps every path of the function
  // returning a string.
  return "?";
}

}  // namespace

// Every position of the menu panel against every gesture of its handle.
TEST_F(QuendaPortraitRulesTest, ThePanelMovesByPositionAndGesture) {
  // A negative fling goes up and a positive one down, while a speed of 0 leaves the panel where it
  // is. Two cases are easy to get wrong: a closed panel goes to the middle even on a fling down,
  // and the search is hidden only on the way from the middle to closed.
  struct Case {
    Panel from;
    std::optional<double> fling;  // none: a tap
    Panel to;
    bool hidesSearch;
  } cases[] = {
      {Panel::mid, std::nullopt, Panel::open, false},
      {Panel::open, std::nullopt, Panel::mid, false},
      {Panel::close, std::nullopt, Panel::mid, false},
      {Panel::close, -800, Panel::mid, false},
      {Panel::mid, -800, Panel::open, false},
      {Panel::open, -800, Panel::open, false},
      {Panel::mid, 800, Panel::close, true},
      {Panel::open, 800, Panel::mid, false},
      {Panel::close, 800, Panel::mid, false},
      {Panel::open, 0, Panel::open, false},
      {Panel::mid, 0, Panel::mid, false},
      {Panel::close, 0, Panel::close, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(portraitPanelName(c.from)) +
                 (c.fling ? " fling " + std::to_string(*c.fling) : " tap"));
    // A tap goes through a function that returns just the panel, so there is no search flag to
    // compare and the rest of the loop is for flings.
    if (!c.fling) {
      EXPECT_EQ(afterHandleTap(c.from), c.to);
      continue;
    }
    const PanelMove move = afterHandleFling(c.from, *c.fling);
    EXPECT_EQ(move.panel, c.to);
    EXPECT_EQ(move.hideSearch, c.hidesSearch);
  }
  // 1000 high with a 300 high keyboard on a 1080 wide screen.
  EXPECT_DOUBLE_EQ(panelHeight(Panel::open, 1000, 300, 1080), 900);
  // The middle height is 600 without a keyboard, and a 300 high keyboard lifts it to 900. The
  // closed height comes from the width instead: 0.2 * 1080 = 216, and the keyboard adds nothing to
  // it.
  EXPECT_DOUBLE_EQ(panelHeight(Panel::mid, 1000, 300, 1080), 900);
  EXPECT_DOUBLE_EQ(panelHeight(Panel::mid, 1000, 0, 1080), 600);
  EXPECT_DOUBLE_EQ(panelHeight(Panel::close, 1000, 300, 1080), 216);
}

// Runs of taps on the three mode buttons from all modes off.
TEST_F(QuendaPortraitRulesTest, TheLineModesExcludeEachOther) {
  using QuendaOrderRules::Modes;
  const TOrder line = portraitRuleLine("a", "1");
  // Info and move plates use the portrait versions of the toggles, while starting re-order and
  // tapping a line are shared with QuendaOrderRules. The difference shows when move plates is
  // turned on: the shared toggle keeps info and the selection, the portrait one ends both info and
  // re-order.
  const auto info = [](Modes m) { return QuendaPortraitRules::toggledInfo(m); };
  const auto plates = [](Modes m) { return QuendaPortraitRules::toggledMovePlates(m); };
  const auto reorder = [](Modes m) { return QuendaOrderRules::startedReorder(m); };
  const auto tap = [line](Modes m) { return QuendaOrderRules::tappedLine(m, line); };
  struct Case {
    const char* name;
    std::vector<std::function<Modes(Modes)>> taps;
    bool info, movePlates, reorder;
  } cases[] = {
      {"move plates ends info", {info, plates}, false, true, false},
      {"move plates ends re-order and its selection", {reorder, tap, plates}, false, true, false},
      {"info ends move plates", {plates, info}, true, false, false},
      {"re-order ends move plates", {plates, reorder}, false, false, true},
      {"move plates off leaves everything off", {plates, plates}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Modes modes;
    for (const auto& step : c.taps) modes = step(modes);
    EXPECT_EQ(modes.info, c.info);
    EXPECT_EQ(modes.movePlates, c.movePlates);
    EXPECT_EQ(modes.reorder, c.reorder);
    // Leaving re-order must also empty the selection, otherwise old lines would still be selected
    // when the mode is started again.
    if (!c.reorder) EXPECT_TRUE(modes.selected.empty());
  }
}

TEST_F(QuendaPortraitRulesTest, TheActionRowFollowsTheOrder) {
  struct Case {
    const char* name;
    DOrderType kind;
    bool changed;
    qint64 printed;
    int quickOrders;
    bool save, send, quickButton;
    const char* quickText;
  } cases[] = {
      {"a sent table order without changes", DOrderType::tableService, false, 1, 0, false, false, false, "+"},
      {"a changed table order", DOrderType::tableService, true, 1, 0, true, true, false, "+"},
      {"a line not sent", DOrderType::tableService, false, 0, 0, false, true, false, "+"},
      {"a quick order with none open", DOrderType::quickOrder, false, 1, 0, true, false, true, "+"},
      {"a quick order with three open", DOrderType::quickOrder, false, 1, 3, true, false, true, "3"},
  };
  // Send needs a change or a line whose printed is 0, whereas Save needs a change or a quick
  // order. That is why an unsent line alone enables Send but not Save. The quick orders button
  // shows their number, and "+" when there are none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderLoaded state = portraitRuleOrder({{"center", {portraitRuleLine("a", "center", "0", 1, c.printed)}}});
    state.dOrder.order_type = c.kind;
    state.isChanged = c.changed;
    state.quickOrders.resize(static_cast<std::size_t>(c.quickOrders));
    const ActionRow row = actionRow(state, c.kind);
    EXPECT_EQ(row.saveActive, c.save);
    EXPECT_EQ(row.sendActive, c.send);
    EXPECT_EQ(row.quickOrders, c.quickButton);
    EXPECT_EQ(row.quickOrdersText, QLatin1String(c.quickText));
  }
}

TEST_F(QuendaPortraitRulesTest, TheQuickOrdersSheetListsTheLastFirstAndCreateNewSavesOrStartsOrWaits) {
  OrderLoaded state = portraitRuleOrder({{"1", {}}});
  DOrder first, second;
  first.idout = QStringLiteral("11");
  first.creationdt = QStringLiteral("2024-05-01 09:05:00");
  second.idout = QStringLiteral("12");
  second.creationdt = QStringLiteral("2024-05-01 14:05:00");
  state.quickOrders = {first, second};
  const std::vector<DOrder> sheet = quickOrdersLastFirst(state);
  ASSERT_EQ(sheet.size(), 2u);
  // Both creation times can be read, so the captions do not depend on the current moment and the
  // real clock can be used without making the test vary.
  const QDateTime now = QDateTime::currentDateTime();
  EXPECT_EQ(quickOrderCaption(sheet[0], now), "Order 12, 02:05 PM");
  EXPECT_EQ(quickOrderCaption(sheet[1], now), "Order 11, 09:05 AM");

  struct Case {
    const char* name;
    bool changed;
    bool firstSeatHasLine;
    CreateNew step;
  } cases[] = {
      {"a changed order is only saved", true, true, CreateNew::save},
      {"an unchanged order with lines starts a new one", false, true, CreateNew::newOrder},
      {"an unchanged empty order stays", false, false, CreateNew::nothing},
  };
  // A change wins over the lines: the changed order is saved and no new one is started in the same
  // step. Only an unchanged order with lines leads to a new one, and an unchanged empty order is
  // left as it is.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both arms spell out the vector type, because a bare braced list cannot stand as an operand
    // of the conditional operator.
    OrderLoaded order =
        portraitRuleOrder({{"1", c.firstSeatHasLine ? std::vector<TOrder>{portraitRuleLine("a", "1")}
                                                    : std::vector<TOrder>{}}});
    order.isChanged = c.changed;
    EXPECT_EQ(createNew(order), c.step);
  }
}

TEST_F(QuendaPortraitRulesTest, TheAppBarNamesTheTableOrTheOrderTypeAndLeavesWhereItShould) {
  struct Case {
    QString table;
    DOrderType kind;
    const char* title;
  } cases[] = {
      {"T1", DOrderType::tableService, "Table T1"},
      {"", DOrderType::quickOrder, "QuickOrder"},
      {"", DOrderType::togo, "Togo"},
      {"", DOrderType::pickUp, "PickUp"},
      {"", DOrderType::delivery, "Delivery"},
  };
  for (const Case& c : cases) {
    OrderLoaded state = portraitRuleOrder({{"1", {}}});
    state.tableName = c.table;
    state.dOrder.order_type = c.kind;
    EXPECT_EQ(title(state), QLatin1String(c.title));
  }
  // A quick order opened towards the order page itself is sent to the tables instead. Any other
  // combination tried here keeps the target it was opened with.
  EXPECT_EQ(backTarget(DOrderType::quickOrder, NavigateTo::order), NavigateTo::tables);
  EXPECT_EQ(backTarget(DOrderType::quickOrder, NavigateTo::orderList), NavigateTo::orderList);
  EXPECT_EQ(backTarget(DOrderType::tableService, NavigateTo::order), NavigateTo::order);
}

// The list's rows: every section has its header, an empty seat its
// placeholder, a section ends with its drop zone; a line of quantity 0
// cannot be picked up.
TEST_F(QuendaPortraitRulesTest, TheMovePlatesListShowsEverySectionAndPicksUpOnlyLivePlates) {
  const OrderLoaded single = portraitRuleOrder({{"center", {portraitRuleLine("a", "center")}}});
  std::vector<QuendaPlateRow> rows =
      QuendaMovePlates::rows(single, true, {}, QDateTime::currentDateTime(), {});
  // The three rows are the header, the line and the drop zone. The assert guards the indexing
  // below, which would read past the end of a shorter list.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].kind, QuendaPlateKind::Header);
  EXPECT_EQ(rows[0].sectionTitle, "Center");

  const OrderLoaded order = portraitRuleOrder(
      {{"center", {}}, {"1", {portraitRuleLine("a", "1"), portraitRuleLine("z", "1", "0", 0)}}, {"2", {}}});
  rows = QuendaMovePlates::rows(order, true, {}, QDateTime::currentDateTime(), {});
  QStringList shape;
  // Each row is reduced to one word, so the whole layout can be compared at once and a failure
  // prints the full list. A line that cannot be picked up gets a suffix, which checks draggable
  // along with the order of the rows.
  for (const QuendaPlateRow& row : rows) {
    shape << (row.kind == QuendaPlateKind::Header        ? row.sectionTitle
              : row.kind == QuendaPlateKind::Line        ? row.lineId + (row.draggable ? "" : "(held fast)")
              : row.kind == QuendaPlateKind::Placeholder ? QStringLiteral("empty")
                                                        : QStringLiteral("zone"));
  }
  EXPECT_EQ(shape, (QStringList{"Center", "empty", "zone", "Seat # 1", "a", "z(held fast)", "zone",
                                "Seat # 2", "empty", "zone"}));
  // Row 5 is line z, counted from the "Center" header at 0. The target, row 1, is the empty shared
  // seat, a place where a live plate may land, so the refusal is due to the quantity alone.
  EXPECT_FALSE(QuendaMovePlates::drop(order, rows, 5, 1)) << "a line of quantity 0 is not picked up";
  // On a seat tab only that seat is listed.
  rows = QuendaMovePlates::rows(portraitRuleOrder({{"center", {}}, {"1", {portraitRuleLine("a", "1")}}}, 1),
                                false, {}, QDateTime::currentDateTime(), {});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].sectionTitle, "Seat # 1");
}

// Where a drop lands for the engine, whose list of a seat may stand in
// another order than the list shows (by course, then time).
TEST_F(QuendaPortraitRulesTest, ADropCarriesBothEndsInTheEnginesTerms) {
  const TOrder a = portraitRuleLine("a", "1", "0");
  const TOrder b = portraitRuleLine("b", "1", "2");
  const TOrder c = portraitRuleLine("c", "1", "3");
  const TOrder m = portraitRuleLine("m", "2", "5");
  // Shown a, b, c in seat 1; kept by the engine as b, c, a.
  const OrderLoaded order =
      portraitRuleOrder({{"center", {}}, {"1", {a, b, c}}, {"2", {m}}}, 0, std::vector<TOrder>{b, c, a, m});
  const std::vector<QuendaPlateRow> rows =
      QuendaMovePlates::rows(order, true, {}, QDateTime::currentDateTime(), {});
  // Row numbers are looked up by line id because headers, placeholders and zones take up rows too:
  // line a is at row 4, not 0.
  const auto rowOf = [&](const QString& id) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].lineId == id) return static_cast<int>(i);
    return -1;
  };
  // Line m is fourth in the engine's whole list but has position 0, since positions are counted
  // within a seat.
  const int mRow = rowOf("m");
  struct Case {
    const char* name;
    int from, to;
    int sourceTab, sourcePosition, targetTab, targetPosition;
  } cases[] = {
      {"into the empty shared seat", mRow, 1, 2, 0, 0, 0},
      {"onto the seat's header: the top", mRow, rowOf("a") - 1, 2, 0, 1, 0},
      {"just below b (course 2): after b in the engine's list", mRow, rowOf("c"), 2, 0, 1, 1},
      {"just below a, the engine's last line: appended", mRow, rowOf("b"), 2, 0, 1, 3},
      {"after the last line", mRow, rowOf("c") + 1, 2, 0, 1, 3},
      {"within the seat, a below b", rowOf("a"), rowOf("c"), 1, 2, 1, 1},
  };
  // The target is the row before which the plate is put, counted with the plate still in its old
  // place. Dropping m on row 6, where c is, puts it below b; b is at 0 in the engine's b, c, a, so
  // the position is 1. Below a, at 2, it becomes 3. After the last shown line it is also 3, the
  // end of the engine's list, and not the 2 that would follow c.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<OrderEventMovePlatesQuenda> event = QuendaMovePlates::drop(order, rows, c.from, c.to);
    // Stops the test when the drop gave no event, as the lines below read through the optional.
    ASSERT_TRUE(event);
    EXPECT_EQ(event->sourceTab, c.sourceTab);
    EXPECT_EQ(event->sourcePosition, c.sourcePosition);
    EXPECT_EQ(event->targetTab, c.targetTab);
    EXPECT_EQ(event->targetPosition, c.targetPosition);
  }
  // Row 5 is directly below a at row 4, so the plate would be put back where it was and no event
  // may be sent.
  EXPECT_FALSE(QuendaMovePlates::drop(order, rows, rowOf("a"), rowOf("b"))) << "dropped where it stood";
}
