/*
 * Checks the menu's decision functions, which take items, order lines and settings and return a
 * value naming the next step, so no widget is needed. Two helpers build entries and lines with
 * harmless defaults, and a test then changes just the field that should tip the decision. Larger
 * rules run through tables whose rows differ in one or two inputs, with a trace naming the row
 * that failed. The tile test also depends on the application's localization, which it loads itself
 * before comparing texts.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/order/dravon/menu/dravon_menu_rules.h"

namespace {

using namespace DravonMenuRules;
using Mode = ModificationProduct;

// Builds a menu entry that sells at a fixed price unless a test changes it. An empty name falls
// back to the id, and isgroup is a string flag, where "1" makes the entry a category. The price of
// 5 is what the tile test later expects as "$5.00".
SItem menuItem(const QString& id, const QString& name = {}, QString isgroup = QStringLiteral("0")) {
  SItem item;
  item.id = id;
  item.name = name.isEmpty() ? id : name;
  item.isgroup = std::move(isgroup);
  item.price = 5;
  return item;
}

// Builds an order line that counts as new by default. A nonzero printed marks it as sent and saved
// sets isDisabled, the two states that block merging and undo in the tests below. The id names the
// line, while itemId ties it to a menu entry, so two lines can share an item.
TOrder orderLine(const QString& id, const QString& itemId, double quantity, qint64 printed = 0,
                 bool saved = false) {
  TOrder line;
  line.id = id;
  line.itemid = itemId;
  line.quantity = quantity;
  line.printed = printed;
  line.isDisabled = saved;
  return line;
}

// Covers the choice between opening a category and refusing the tap, and which category the split
// view opens by itself. A tap is refused for one combination only: landscape, quick options on,
// and no order type chosen. Changing any one of the three lets it through.
TEST(DravonMenuRules, CategoryGridRefusesOnlyALandscapeTapWithoutOrderType) {
  struct Case {
    bool portrait, quickOptions, typeChosen, refused;
  };
  const Case cases[] = {
      {false, true, false, true}, {false, true, true, false},  {false, false, false, false},
      {true, true, false, false}, {true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.portrait << c.quickOptions << c.typeChosen);
    EXPECT_EQ(fullGridTapRefused(c.portrait, c.quickOptions, c.typeChosen), c.refused);
  }
  EXPECT_EQ(gridColumns(true), 2);
  EXPECT_EQ(gridColumns(false), 3);

  // Both entries are categories, so the first one can be opened without a tap.
  const std::vector<SItem> top{menuItem(QStringLiteral("drinks"), {}, QStringLiteral("1")),
                               menuItem(QStringLiteral("food"), {}, QStringLiteral("1"))};
  // This must be an ASSERT, because the next line dereferences the optional and an empty one would
  // be undefined behaviour.
  ASSERT_TRUE(splitViewOpens(top, std::nullopt));
  EXPECT_EQ(splitViewOpens(top, std::nullopt)->id, QStringLiteral("drinks"));
  // With a category already selected nothing opens by itself, so the user's choice of the second
  // one is not replaced by the first. An empty menu likewise gives no category.
  EXPECT_FALSE(splitViewOpens(top, top[1]));
  EXPECT_FALSE(splitViewOpens({}, std::nullopt));
}

// Search rows are the menu's matches without categories, followed by the custom items whose name
// contains the text. They appear only while the menu itself is showing, and in portrait only while
// the search is open.
TEST(DravonMenuRules, SearchRowsListMatchesThenMatchingCustomItemsOnlyOnTheMenu) {
  // The category is among the matches on purpose: "Cold drinks" contains "col", yet no expected
  // list has it, which shows that searchRows drops groups.
  const std::vector<SItem> matches{
      menuItem(QStringLiteral("cola"), QStringLiteral("Cola")),
      menuItem(QStringLiteral("drinks"), QStringLiteral("Cold drinks"), QStringLiteral("1"))};
  // Only "Cold brew" contains "col", so "Birthday cake" shows that custom items are filtered by
  // name. The "COL" row needs that filter to ignore case.
  const std::vector<SItem> custom{menuItem(QStringLiteral("c1"), QStringLiteral("Cold brew")),
                                  menuItem(QStringLiteral("c2"), QStringLiteral("Birthday cake"))};
  struct Case {
    const char* name;
    QString text;
    bool portrait, open;
    Mode mode;
    QStringList ids;
  };
  const Case cases[] = {
      {"landscape menu",
       QStringLiteral("col"),
       false,
       false,
       Mode::off,
       {QStringLiteral("cola"), QStringLiteral("c1")}},
      {"no text", QString(), false, false, Mode::off, {}},
      {"a category open", QStringLiteral("col"), false, false, Mode::homeGroup, {}},
      {"the selector open", QStringLiteral("col"), false, false, Mode::detailGroupProduct, {}},
      {"portrait search closed", QStringLiteral("col"), true, false, Mode::off, {}},
      {"portrait search open",
       QStringLiteral("COL"),
       true,
       true,
       Mode::off,
       {QStringLiteral("cola"), QStringLiteral("c1")}},
      {"custom items without the text", QStringLiteral("zzz"), false, false, Mode::off, {}},
      {"a quote in the text", QStringLiteral("o'"), false, false, Mode::off, {QStringLiteral("cola")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The menu's own search answers for the text: nothing matches "zzz";
    // a quote is a plain character to the custom items' filter.
    const std::vector<SItem> menu = c.text == QStringLiteral("zzz") ? std::vector<SItem>{} : matches;
    QStringList ids;
    // The matches are handed over even for rows that expect nothing, such as the empty text or an
    // open category, so the empty result has to come from searchRows and not from empty input.
    for (const SearchRow& row : searchRows(c.text, c.portrait, c.open, c.mode, menu, custom))
      ids << row.item.id;
    EXPECT_EQ(ids, c.ids);
  }
}

// Walks decideAdd through its outcomes: open a group, refuse for stock, ask for a price, weight or
// modifiers, or add. The order view matters for two of these, the stock already used and the line
// that could grow instead of a new one being added.
TEST(DravonMenuRules, AddingAnEntryTakesItsStep) {
  SItem plain = menuItem(QStringLiteral("burger"));
  SItem group = menuItem(QStringLiteral("mains"), {}, QStringLiteral("1"));
  SItem soldOut = plain;
  // Each stock-limited item in these tests sets this mark to "0" together with stock_quantity. The
  // plain item sets neither and is added freely.
  soldOut.s_stop_list_mark_deleted = QStringLiteral("0");
  soldOut.stock_quantity = 0;
  SItem stocked = plain;
  stocked.s_stop_list_mark_deleted = QStringLiteral("0");
  stocked.stock_quantity = 3;
  SItem open = plain;
  // A price of -1 stands for an open price that must be asked for before the item can be added.
  open.price = -1;
  SItem weighed = plain;
  weighed.weight = true;

  OrderView empty;
  OrderView twoSeats;
  // The seats hold 2 and 1 burgers, which together use up the stock of 3, so one more is refused.
  // Counting only the current seat would give 2 + 1 = 3 and wrongly let it in.
  twoSeats.seats = {{0, {orderLine(QStringLiteral("l1"), QStringLiteral("burger"), 2)}},
                    {1, {orderLine(QStringLiteral("l2"), QStringLiteral("burger"), 1)}}};
  OrderView oneLeft;
  oneLeft.seats = {{0, {orderLine(QStringLiteral("l1"), QStringLiteral("burger"), 2)}}};
  OrderView asking;
  asking.askQuantity = true;
  asking.seats = {{0, {orderLine(QStringLiteral("l1"), QStringLiteral("burger"), 1)}}};
  // The three variants are copies of the asking view with one field changed each, so a different
  // result can only come from that field: printed, isDisabled or currentSeat.
  OrderView askingSent = asking;
  askingSent.seats[0][0].printed = 1;
  OrderView askingSaved = asking;
  askingSaved.seats[0][0].isDisabled = true;
  OrderView askingOtherSeat = asking;
  askingOtherSeat.currentSeat = 1;

  struct Case {
    const char* name;
    // Filled by position: the item, whether modifiers must be chosen, the quantity, whether the
    // price is given, and whether the weight is given. A row that leaves out the tail relies on
    // the defaults of AddInput.
    AddInput input;
    // A reference, so the views declared above must outlive the table.
    const OrderView& order;
    AddDecision expected;
  };
  // Stock is compared with the ordered amount plus the added one: with 2 of 3 ordered, adding 1
  // fits and adding 2 makes 4 and is refused. An increment carries the id of the line to grow. A
  // weighed item with its weight given merges into l1 even though that view does not turn
  // askQuantity on, while a plain item there is added directly.
  const Case cases[] = {
      {"a group opens", {group}, empty, {AddStep::openGroup, {}}},
      {"out of stock", {soldOut}, empty, {AddStep::outOfStock, {}}},
      {"stock used up over two seats", {stocked}, twoSeats, {AddStep::outOfStock, {}}},
      {"stock with room for one", {stocked}, oneLeft, {AddStep::addDirect, {}}},
      {"stock counts what is added", {stocked, false, 2}, oneLeft, {AddStep::outOfStock, {}}},
      {"open price asks", {open}, empty, {AddStep::askPrice, {}}},
      {"open price given", {open, false, 1, true}, empty, {AddStep::addDirect, {}}},
      {"plain item", {plain}, empty, {AddStep::addDirect, {}}},
      {"modifiers", {plain, true}, empty, {AddStep::chooseModifiers, {}}},
      {"modifiers with askQuantity", {plain, true}, asking, {AddStep::chooseModifiers, {}}},
      {"askQuantity grows the unsent line", {plain}, asking, {AddStep::increment, QStringLiteral("l1")}},
      {"a sent line gets a twin", {plain}, askingSent, {AddStep::add, {}}},
      {"a saved line gets a twin", {plain}, askingSaved, {AddStep::add, {}}},
      {"another seat adds", {plain}, askingOtherSeat, {AddStep::add, {}}},
      {"weighed asks its weight", {weighed}, oneLeft, {AddStep::askWeight, {}}},
      {"weighed, weight given, merges",
       {weighed, false, 0.4, false, true},
       oneLeft,
       {AddStep::increment, QStringLiteral("l1")}},
      {"weighed, weight given, adds", {weighed, false, 0.4, false, true}, empty, {AddStep::add, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decideAdd(c.input, c.order), c.expected);
  }
}

// A goods tile's note under its name and what a long press on it asks.
TEST(DravonMenuRules, GoodsTileNoteAndLongPressQuestion) {
  // The expected notes "out of stock" and "open price" are English texts, so the language has to
  // be loaded before tileNote is called.
  AppLocalizations::instance().load(QStringLiteral("en"));
  SItem out = menuItem(QStringLiteral("soup"));
  out.s_stop_list_mark_deleted = QStringLiteral("0");
  out.stock_quantity = 0;
  SItem four = menuItem(QStringLiteral("cake"));
  four.s_stop_list_mark_deleted = QStringLiteral("0");
  four.stock_quantity = 4;
  SItem open = menuItem(QStringLiteral("market fish"));
  open.price = -1;
  // Copied from the item with a stock of 4, so it keeps the stock mark. A count below zero must
  // read as sold out and allow 0, not a negative amount.
  SItem negative = four;
  negative.stock_quantity = -2;
  struct Case {
    const char* name;
    SItem item;
    const char* note;
    bool holds;
    // The largest amount the question allows. No value means no limit, which differs from 0.0,
    // where the question still appears but nothing can be added.
    std::optional<double> most;
  };
  const Case cases[] = {
      {"group", menuItem(QStringLiteral("mains"), {}, QStringLiteral("1")), "", false, std::nullopt},
      {"out of stock", out, "out of stock", true, 0.0},
      {"stock of 4", four, "$5.00", true, 4.0},
      {"stock below 0 allows nothing", negative, "out of stock", true, 0.0},
      {"open price", open, "open price", true, std::nullopt},
      {"plain", menuItem(QStringLiteral("cola")), "$5.00", true, std::nullopt},
  };
  // tileNote gets its money format from the caller, so the test supplies a fixed one and does not
  // depend on currency settings. The price of 5 becomes "$5.00".
  const auto price = [](double v) { return QStringLiteral("$%1").arg(v, 0, 'f', 2); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tileNote(c.item, price), QLatin1String(c.note));
    const std::optional<HoldQuestion> question = holdQuestion(c.item);
    // A category asks nothing on a long press, so its question is empty and the limit is compared
    // only when there is one.
    ASSERT_EQ(question.has_value(), c.holds);
    if (question) EXPECT_EQ(question->most, c.most);
  }
}

// A line can be undone only if it is found in the given seat and is neither sent nor saved. Each
// refused line in seat 0 breaks one of these conditions.
TEST(DravonMenuRules, UndoTakesBackOnlyAnUnsentLineOfItsSeat) {
  const std::map<int, std::vector<TOrder>> seats{
      {0,
       {orderLine(QStringLiteral("new"), QStringLiteral("a"), 1),
        orderLine(QStringLiteral("sent"), QStringLiteral("a"), 1, 1),
        orderLine(QStringLiteral("saved"), QStringLiteral("a"), 1, 0, true)}},
      {1, {orderLine(QStringLiteral("other"), QStringLiteral("a"), 1)}}};
  EXPECT_TRUE(undoable(seats, QStringLiteral("new"), 0));
  EXPECT_FALSE(undoable(seats, QStringLiteral("sent"), 0));
  EXPECT_FALSE(undoable(seats, QStringLiteral("saved"), 0));
  // The line exists, but in seat 1, so the lookup must not search the other seats. The next check
  // finds it with the right seat.
  EXPECT_FALSE(undoable(seats, QStringLiteral("other"), 0));
  EXPECT_TRUE(undoable(seats, QStringLiteral("other"), 1));
  // Seat 2 is not in the map at all; the answer must be a plain no.
  EXPECT_FALSE(undoable(seats, QStringLiteral("gone"), 2));
}

TEST(DravonMenuRules, PanelFollowsTheModeAndDisplayType) {
  struct Case {
    // Kept as an int so that the table can pass 7, which leads to the empty panel. For the mode
    // off, the display type decides between the split view and the full grid.
    int mode;
    RegisterDisplayType type;
    Panel panel;
  };
  const Case cases[] = {
      {static_cast<int>(Mode::off), RegisterDisplayType::categoryAndItem, Panel::splitView},
      {static_cast<int>(Mode::off), RegisterDisplayType::category, Panel::fullGrid},
      {static_cast<int>(Mode::homeGroup), RegisterDisplayType::category, Panel::quantityStrip},
      {static_cast<int>(Mode::detailGroupProduct), RegisterDisplayType::category, Panel::modifierSelector},
      {static_cast<int>(Mode::detailProduct), RegisterDisplayType::categoryAndItem, Panel::lineDetail},
      {7, RegisterDisplayType::category, Panel::empty},
  };
  for (const Case& c : cases) EXPECT_EQ(panelFor(c.mode, c.type), c.panel) << c.mode;
}

TEST(DravonMenuRules, QuantityStripHighlightsItsEntry) {
  // Collects every selected entry, not just the first, so two highlighted entries would fail the
  // comparison. Entries without a label are reported by their number.
  const auto selectedOf = [](int quantity) {
    QStringList marked;
    for (const StripEntry& e : stripEntries(quantity)) {
      if (e.selected) marked << (e.label.isEmpty() ? QString::number(e.value) : e.label);
    }
    return marked;
  };
  // The twelve entries are the QTY heading, which cannot be tapped, ten in between, and CUSTOM at
  // the end.
  EXPECT_EQ(stripEntries(1).size(), 12u);
  EXPECT_EQ(stripEntries(1).front().label, QStringLiteral("QTY"));
  EXPECT_FALSE(stripEntries(1).front().tappable);
  EXPECT_EQ(selectedOf(5), QStringList{QStringLiteral("5")});
  EXPECT_EQ(selectedOf(10), QStringList{QStringLiteral("10")});
  EXPECT_EQ(selectedOf(15), QStringList{QStringLiteral("CUSTOM")});
  // The last entry carries the quantity only when no numbered entry fits: 15 is kept there, while
  // 3 has its own entry and leaves 0.
  EXPECT_EQ(stripEntries(15).back().value, 15);
  EXPECT_EQ(stripEntries(3).back().value, 0);

  struct Entry {
    QString text;
    std::optional<int> value;
  };
  // A typed quantity is accepted from 1 to 99. The fraction is cut off, not rounded, so "7.9"
  // gives 7; zero, 100, an empty text and letters give no value.
  const Entry entries[] = {{QStringLiteral("12"), 12},  {QStringLiteral("99"), 99},
                           {QStringLiteral("100"), {}}, {QStringLiteral("7.9"), 7},
                           {QStringLiteral("0"), {}},   {QStringLiteral(""), {}},
                           {QStringLiteral("abc"), {}}};
  for (const Entry& e : entries) EXPECT_EQ(customQuantity(e.text), e.value) << e.text.toStdString();

  // The items-quantity setting: only a missing row or "0" puts the strip back to 1.
  const std::pair<std::optional<QString>, bool> keeps[] = {{std::nullopt, false},
                                                           {QStringLiteral("0"), false},
                                                           {QStringLiteral("1"), true},
                                                           {QStringLiteral("2"), true}};
  // "2" is kept as well, so the rule cannot be a test for "1".
  for (const auto& [setting, kept] : keeps)
    EXPECT_EQ(keepsItemsQuantity(setting), kept) << setting.value_or(QStringLiteral("absent")).toStdString();
}

// Follows one order line through lineView as its quantity, priority and discounts change. The line
// is edited in place, so later blocks build on the values set earlier.
TEST(DravonMenuRules, LineRowsShowQuantityModifiersNoteDiscountsAndFire) {
  TOrder line = orderLine(QStringLiteral("l1"), QStringLiteral("burger"), 2.5);
  line.price = 10;
  line.note = QStringLiteral("no onions");
  TOrder cheese = orderLine(QStringLiteral("m1"), QStringLiteral("cheese"), 1);
  cheese.name = QStringLiteral("Cheese");
  cheese.price = 2;
  // Three units of cheese become three separate rows. Each shows the modifier's price times the
  // line's quantity, 2 x 2.5 = 5.0. The sauce with half a unit gets no row, which leaves 3 in
  // total.
  cheese.unit_quantity = 3;
  TOrder half = orderLine(QStringLiteral("m2"), QStringLiteral("sauce"), 1);
  half.name = QStringLiteral("Sauce");
  half.unit_quantity = 0.5;
  line.modifiers = {cheese, half};

  LineView plain = lineView(line);
  EXPECT_EQ(plain.quantityText, QStringLiteral("x2.5"));
  ASSERT_EQ(plain.modifiers.size(), 3u);
  for (const ModifierRow& row : plain.modifiers) EXPECT_EQ(row, (ModifierRow{QStringLiteral("Cheese"), 5.0}));
  EXPECT_EQ(plain.note, QStringLiteral("no onions"));
  EXPECT_FALSE(plain.fire);
  EXPECT_FALSE(plain.discountPercent);
  EXPECT_FALSE(plain.discountAmountRow);

  // A whole quantity is shown without decimals, "x2", where 2.5 kept its fraction. The priority of
  // -1 is what switches the fire mark on.
  line.quantity = 2;
  line.print_priority = -1;
  line.discountpercent = 10;
  LineView percent = lineView(line);
  EXPECT_EQ(percent.quantityText, QStringLiteral("x2"));
  EXPECT_TRUE(percent.fire);
  ASSERT_TRUE(percent.discountPercent);
  EXPECT_EQ(percentText(*percent.discountPercent), QStringLiteral("10.0"));
  EXPECT_FALSE(percent.discountAmountRow);
  EXPECT_GT(percent.discountTotal, 0);

  line.discountamount = 1;
  LineView both = lineView(line);
  EXPECT_TRUE(both.discountPercent);
  EXPECT_TRUE(both.discountAmountRow);
  // The fixed discount is added once on top of the percentage: with a quantity of 2 the total
  // still grows by 1, not by 2.
  EXPECT_DOUBLE_EQ(both.discountTotal, percent.discountTotal + 1);
  EXPECT_EQ(percentText(12.5), QStringLiteral("12.5"));
}

// Raising a quantity is allowed for all three lines. Lowering depends on the line: a new one just
// changes, a discounted one is refused, and a saved one needs a void. An equal or negative entry
// changes nothing.
TEST(DravonMenuRules, QuantityDialogLowersOnlyWhatItMay) {
  TOrder line = orderLine(QStringLiteral("l1"), QStringLiteral("burger"), 3);
  TOrder discounted = line;
  // A nonzero discountsum is enough to make the line count as discounted.
  discounted.discountsum = 1;
  TOrder saved = line;
  saved.isDisabled = true;
  struct Case {
    const char* name;
    const TOrder& line;
    double entered;
    QuantityChange change;
  };
  const Case cases[] = {
      {"raise", line, 5, QuantityChange::change},
      {"lower unsaved", line, 1, QuantityChange::change},
      {"same", line, 3, QuantityChange::unchanged},
      {"lower discounted", discounted, 2, QuantityChange::refusedDiscounted},
      {"raise discounted", discounted, 4, QuantityChange::change},
      {"lower saved", saved, 2, QuantityChange::voidSaved},
      {"raise saved", saved, 4, QuantityChange::change},
      {"negative", line, -1, QuantityChange::unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(quantityChange(c.line, c.entered), c.change);
  }
}

}  // namespace
