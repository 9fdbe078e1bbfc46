/*
 * Drives the panel that edits an order line and compares what leaves it as text. A test opens a
 * line through the shared view state, the panel hears that and fills itself, and the taps that
 * follow end up as events in `sent`, messages in `snacks` and questions in the `asked` lists of
 * the prompts and the PIN. The order is a plain struct that the panel reads back through its
 * ports, so a test sets it up before it acts. Cases looped inside one test share the fixture and
 * its recorders, which have to be emptied between them. Rule functions and the view state are also
 * tested on their own, and the last tests tap the QML view laid over the same panel.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "display/order/vantor/lines/vantor_line_dialogs.h"
#include "display/order/vantor/lines/vantor_modify_panel.h"
#include "display/order/vantor/lines/vantor_modify_rules.h"
#include "display/recording_access_pin.h"
#include "display/screen_window.h"
#include "domain/order/order_states.h"

namespace {

// The limits are texts, as SModifier holds them. `min` and `max` bound the whole group, `mincount`
// and `maxcount` the single modifier, so ("0", "3", "0", "-1") is a group of up to three whose
// modifier has no cap of its own below that. The name repeats the id.
SModifier vmpModifier(const char* id, const char* group, const char* groupName, const char* min,
                      const char* max, const char* mincount = "0", const char* maxcount = "1") {
  SModifier m;
  m.id = QLatin1String(id);
  m.name = QLatin1String(id);
  m.groupid = QLatin1String(group);
  m.groupname = QLatin1String(groupName);
  m.groupmin = QLatin1String(min);
  m.groupmax = QLatin1String(max);
  m.mincount = QLatin1String(mincount);
  m.maxcount = QLatin1String(maxcount);
  m.price = 1;
  return m;
}

// A `printed` other than 0 makes the line one already sent to the kitchen, which is what turns a
// delete into a void. The item id is derived, so line "n" is the item "item-n" in the add events.
// `seat` lands in the label, which the details dialog also reads as the description.
TOrder vmpLine(const char* id, double quantity, qint64 printed = 0, const char* seat = "center") {
  TOrder line;
  line.id = QLatin1String(id);
  line.itemid = QStringLiteral("item-") + QLatin1String(id);
  line.name = QStringLiteral("Line ") + QLatin1String(id);
  line.quantity = quantity;
  line.printed = printed;
  line.label = QLatin1String(seat);
  return line;
}

// A modifier already chosen on an order line is itself a line, tied to its modifier by
// `modifierId`. The count is per piece of the parent: a line of 2 with one x on each piece carries
// 1 here, not 2.
TOrder vmpModifierLine(const SModifier& modifier, double perPiece) {
  TOrder line;
  line.id = QStringLiteral("ml-") + modifier.id;
  line.parentid = QStringLiteral("x");
  line.modifierId = modifier.id;
  line.unit_quantity = perPiece;
  line.quantity = perPiece;
  return line;
}

// The panel's questions, answered as the test says.
class RecordingLinePrompts : public VantorLinePrompts {
 public:
  // Records the quantity offered and answers at once. The coroutine awaits nothing, so the answer
  // is ready without an event loop and a test can check the result right after its tap.
  QCoro::Task<std::optional<double>> voidCount(double quantity) override {
    asked << QStringLiteral("count %1").arg(quantity);
    // Copies: an answer handed back is moved from.
    std::optional<double> answer = count;
    co_return answer;
  }
  // Records the message alone, so the expected lists show which question was put and not its
  // title. A reason of nullopt plays the user who cancels.
  QCoro::Task<std::optional<QString>> voidReason(QString, QString message, QString) override {
    asked << message;
    std::optional<QString> answer = reason;
    co_return answer;
  }
  QCoro::Task<std::optional<QString>> request() override {
    asked << QStringLiteral("request");
    std::optional<QString> answer = requestText;
    co_return answer;
  }
  // Title and description are joined by a bar, giving "Line a|Thin crust"; the middle text is
  // dropped.
  void details(QString title, QString, QString description) override {
    asked << title + QLatin1Char('|') + description;
  }

  // The answers a test gets if it sets none: void two pieces, because "Burnt", and request "No
  // salt". The expected texts of the tests below rest on these values.
  std::optional<double> count = 2;
  std::optional<QString> reason = QStringLiteral("Burnt");
  std::optional<QString> requestText = QStringLiteral("No salt");
  QStringList asked;
};

// Turns an event into one short text, so that a whole sequence can be compared as a list of
// strings. A kind not handled here becomes "other", which keeps an unexpected event visible in the
// list instead of losing it.
QString vmpDescribe(const OrderEvent& event) {
  if (const auto* e = std::get_if<OrderEventTOrderDecremented>(&event)) {
    // A missing count is written "-", which tells "no count given" from a count of 1. An empty
    // reason leaves the blank before it, hence expected texts such as "decrement a - ".
    return QStringLiteral("decrement %1 %2 %3")
        .arg(e->line.id, e->count ? QString::number(*e->count) : QStringLiteral("-"), e->reason);
  }
  if (const auto* e = std::get_if<OrderEventTOrdersAddedFromQuenda>(&event)) {
    // The third value is the number of entries in the choice, not of pieces: one sauce taken twice
    // still reads 1. An empty note leaves a trailing blank.
    return QStringLiteral("add %1 %2 %3 %4")
        .arg(e->itemId)
        .arg(e->quantity)
        .arg(e->selectedItemCountMap.entries().size())
        .arg(e->note);
  }
  if (const auto* e = std::get_if<OrderEventTOrderEditSeatChangeQuenda>(&event)) {
    return QStringLiteral("edit %1 %2 %3").arg(e->line.id).arg(e->selection.entries().size()).arg(e->note);
  }
  if (const auto* e = std::get_if<OrderEventMovePlatesQuenda>(&event)) {
    // Source and target are written as seat:position, both counted from 0. A move without a target
    // position reads "end", as in "move 1:1>2:end".
    return QStringLiteral("move %1:%2>%3:%4")
        .arg(e->sourceTab)
        .arg(e->sourcePosition)
        .arg(e->targetTab)
        .arg(e->targetPosition ? QString::number(*e->targetPosition) : QStringLiteral("end"));
  }
  if (const auto* e = std::get_if<EventTOrderDiscountAdded>(&event)) {
    return QStringLiteral("discount %1 %2").arg(e->lineId).arg(e->value);
  }
  if (std::holds_alternative<OrderEventTabAdded>(event)) return QStringLiteral("seat added");
  return QStringLiteral("other");
}

// The modifier panel over a hand-made loaded order, with its events, the
// access PIN and the prompts recorded.
class VantorModifyPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests compare labels and messages in English, and fixedIndex() finds tiles by their
    // translated label, so the language has to be loaded before anything else is asked.
    AppLocalizations::instance().load(QStringLiteral("en"));
    order.seatLabels = QStringList{QStringLiteral("center"), QStringLiteral("1"), QStringLiteral("2")};
    VantorLinePorts p;
    // The same view object stays with the fixture. Whatever a test selects or shows on it reaches
    // the panel as it would from the order panel.
    p.view = view;
    // Hands out the address of the fixture's own order, so a discount or seat set after SetUp is
    // seen the next time the panel asks.
    p.loaded = [this] { return &order; };
    p.liveSeats = [this] { return order.tabOrders; };
    p.toOrder = [this](OrderEvent event) { sent << vmpDescribe(event); };
    // Increments and notes leave through ports of their own but are written into the same list as
    // the order events. That lets a test check the order among them, such as the note before the
    // decrement.
    p.increment = [this](TOrderIncremented e) {
      sent << QStringLiteral("increment %1 %2").arg(e.tOrderId).arg(e.step);
    };
    p.setNote = [this](EventSetTOrderNote e) {
      sent << QStringLiteral("note %1 %2").arg(e.tOrderId, e.note);
    };
    p.seatAdded = [this] { sent << QStringLiteral("menu seat added"); };
    p.accessPin = pin;
    p.prompts = prompts;
    p.snack = [this](const QString& text) { snacks << text; };
    // Time passes only when a test advances this clock, so a delay of a second costs no waiting
    // and can be checked to its last step.
    p.clock = clock;
    panel = std::make_unique<VantorModifyPanel>(std::move(p));
  }

  // A tap on a line of the order panel: selected, then the panel opens for it.
  void openLine(const TOrder& line, std::vector<SModifier> modifiers = {}, int seat = 0) {
    // Selecting has to come first: it takes the modifiers as they are, while the call after it
    // moves them away and would leave an empty list behind. The `true` marks a line already on the
    // order. The seat goes to the selection, not to the show.
    view->addToSelectedOrderItems(line, seat, modifiers);
    view->showVantorItemModifier(line.id, std::move(modifiers), QString(), line, true, 0);
  }
  // A new item is shown without being selected and with the flag false, so Done adds it to the
  // order instead of changing a line there.
  void openNewItem(const TOrder& line, std::vector<SModifier> modifiers) {
    view->showVantorItemModifier(line.id, std::move(modifiers), QString(), line, false);
  }
  // Looks a tile up by its label because its position shifts with the number of groups and with
  // the kind of line. Gives -1 when no tile bears the label.
  int fixedIndex(const char* key) const {
    const QString label = AppLocalizations::instance().text(QString::fromLatin1(key));
    for (std::size_t i = 0; i < panel->fixedRows().size(); ++i) {
      if (panel->fixedRows()[i].label == label) return static_cast<int>(i);
    }
    return -1;
  }

  OrderLoaded order;
  std::shared_ptr<VantorOrderCubit> view = std::make_shared<VantorOrderCubit>();
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<RecordingLinePrompts> prompts = std::make_shared<RecordingLinePrompts>();
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::unique_ptr<VantorModifyPanel> panel;
  QStringList sent;
  QStringList snacks;
};

// --- the panel's groups, title and tiles ---

TEST(VantorModifyRulesTest, RequiredGroupsComeFirstAndEachPartKeepsTheNameOrder) {
  // The two Base modifiers stand apart in the input and are joined by their group id. Base has a
  // minimum of 1 and so leads, although A and B come before it by name. The groups with minimum 0
  // follow by name: A, B, Sauce.
  const std::vector<VantorModifyRules::Group> groups = VantorModifyRules::groupModifiers(
      {vmpModifier("s1", "g-sauce", "Sauce", "0", "0"), vmpModifier("b1", "g-base", "Base", "1", "1"),
       vmpModifier("o1", "g-b", "B", "0", "2"), vmpModifier("o2", "g-a", "A", "0", "2"),
       vmpModifier("b2", "g-base", "Base", "1", "1")});
  QStringList names;
  // Name and size in one text, so "Base2" checks the place of the group and that both of its
  // modifiers arrived.
  for (const auto& g : groups) names << g.name + QString::number(g.modifiers.size());
  EXPECT_EQ(names, (QStringList{"Base2", "A1", "B1", "Sauce1"}));
}

TEST(VantorModifyRulesTest, FixedTilesFollowTheGroupTilesByTheirPositions) {
  using A = VantorModifyRules::FixedAction;
  struct Case {
    int groups;
    bool fromOrderLine;
    std::vector<A> expected;
  };
  // With one or two groups the discount comes first, with none it goes last. A new item gets no
  // seat tile, having no place on the order to move from.
  for (const Case& c : std::vector<Case>{{2, true, {A::discount, A::seat, A::request}},
                                         {1, false, {A::discount, A::request}},
                                         {0, true, {A::seat, A::request, A::discount}}}) {
    EXPECT_EQ(VantorModifyRules::fixedTilesAfterGroups(c.groups, c.fromOrderLine), c.expected) << c.groups;
  }
}

// Walks one panel through three states: a single line, several lines, and a new item. Title,
// caption and tiles are read from the panel each time, so what one state showed must not linger in
// the next.
TEST_F(VantorModifyPanelTest, TitleCaptionAndViewFollowTheSelection) {
  const SModifier base = vmpModifier("b1", "g-base", "Base", "1", "3");
  openLine(vmpLine("a", 1), {base, vmpModifier("b2", "g-base", "Base", "1", "3")});
  EXPECT_EQ(panel->title(), QStringLiteral("Line a"));
  // The caption counts the pieces chosen against the group's maximum: none of 3 at first, one
  // after the tap on b1. The minimum of 1 does not appear in it.
  EXPECT_EQ(panel->caption(), QStringLiteral("0 of 3 from Base"));
  panel->tapModifier(0);
  EXPECT_EQ(panel->caption(), QStringLiteral("1 of 3 from Base"));
  EXPECT_TRUE(panel->groupView());

  // A second selected line takes the group view away, since a choice of modifiers belongs to one
  // line. What remains are the three fixed tiles, and the title gives the number of lines.
  view->addToSelectedOrderItems(vmpLine("b", 1), 0, {});
  EXPECT_EQ(panel->title(), QStringLiteral("2 Selected Items"));
  EXPECT_FALSE(panel->groupView());
  EXPECT_EQ(panel->fixedRows().size(), 3u);

  // The selection has to be emptied first, or the title would go on counting lines instead of
  // naming the item.
  view->clearSelectedOrderItems();
  TOrder unnamed = vmpLine("c", 1);
  // An item without a name still gets a title: the fallback text "Pizza".
  unnamed.name.clear();
  openNewItem(unnamed, {base});
  EXPECT_EQ(panel->title(), QStringLiteral("Pizza"));
  EXPECT_FALSE(panel->counterShown());
  QStringList fixed;
  for (const auto& row : panel->fixedRows()) fixed << row.label;
  EXPECT_EQ(fixed, (QStringList{"Discount Item", "Special Request"}));
}

// The minus at 1 must leave no debt behind: the plus after it gives 2, where a counter that had
// secretly gone to 0 would show 1.
TEST_F(VantorModifyPanelTest, MinusStopsAtOneAndAnUnnamedGroupReadsNoGroup) {
  openLine(vmpLine("a", 1), {vmpModifier("m", "g1", "", "0", "0")});
  panel->decrease();
  EXPECT_EQ(panel->quantityText(), QStringLiteral("1"));
  panel->increase();
  EXPECT_EQ(panel->quantityText(), QStringLiteral("2"));
  ASSERT_EQ(panel->groupRows().size(), 1u);
  EXPECT_EQ(panel->groupRows()[0].label, QStringLiteral("No group"));
}

TEST_F(VantorModifyPanelTest, WithTwoLinesTheOneLeftIsFollowedASecondLater) {
  const TOrder a = vmpLine("a", 1);
  TOrder b = vmpLine("b", 2);
  // Line b brings a modifier of its own, so following it has to rebuild the choice from the line
  // as well as change the id and the counter.
  b.modifiers = {vmpModifierLine(vmpModifier("x", "g", "G", "0", "2"), 1)};
  openLine(a);
  view->addToSelectedOrderItems(b, 1, {vmpModifier("x", "g", "G", "0", "2")});
  // Taking a away leaves b as the single selected line. The panel does not jump at once: after 999
  // it still holds a, and the one step that completes the second brings b.
  view->removeFromSelectedOrderItems(a);
  clock->advance(999);
  EXPECT_EQ(panel->line()->id, QStringLiteral("a"));
  clock->advance(1);
  EXPECT_EQ(panel->line()->id, QStringLiteral("b"));
  EXPECT_EQ(panel->quantityText(), QStringLiteral("2"));
  EXPECT_EQ(panel->selection().countOf(vmpModifier("x", "g", "G", "0", "2")), 1);
}

// --- the group rules ---

TEST_F(VantorModifyPanelTest, EachGroupKindChangesTheChoiceByItsRule) {
  // Each case is a small script. The steps are played against the panel, and the buttons are then
  // read back as texts, so "3+" means three pieces on a button that shows a counter.
  struct Case {
    const char* name;
    std::vector<SModifier> modifiers;
    // "t0" taps button 0, "p0" its plus, "m0" its minus.
    QStringList steps;
    // Per button after the steps: its count, "+" when counted.
    QStringList expected;
  };
  // One of one: the tap on B replaces A, and a second tap cannot clear B because one is required.
  // One or none: the second tap clears. Free up to 3: the counts run 1, 2, 3 and the last plus is
  // refused by the group's maximum; a tap on the body instead goes from 3 back to 2. Fixed count:
  // one tap gives 2 and the minus goes straight to 0, never to 1. Group maximum 0: no counter, the
  // tap switches between 1 and 0 whatever the modifier's own maximum of 5 says.
  const std::vector<Case> cases{
      {"one of one",
       {vmpModifier("A", "g", "G", "1", "1"), vmpModifier("B", "g", "G", "1", "1")},
       {"t0", "t1", "t1"},
       {"0", "1"}},
      {"one or none",
       {vmpModifier("A", "g", "G", "0", "1"), vmpModifier("B", "g", "G", "0", "1")},
       {"t0", "t0"},
       {"0", "0"}},
      {"free up to 3", {vmpModifier("A", "g", "G", "0", "3", "0", "-1")}, {"t0", "p0", "p0", "p0"}, {"3+"}},
      {"free up to 3, body tap lowers",
       {vmpModifier("A", "g", "G", "0", "3", "0", "-1")},
       {"t0", "p0", "p0", "t0"},
       {"2+"}},
      {"fixed count twice", {vmpModifier("A", "g", "G", "0", "4", "2", "2")}, {"t0"}, {"2+"}},
      {"fixed count, minus keeps it at 0",
       {vmpModifier("A", "g", "G", "0", "4", "2", "2")},
       {"t0", "m0"},
       {"0"}},
      {"group maximum 0 toggles", {vmpModifier("A", "g", "G", "0", "0", "0", "5")}, {"t0"}, {"1"}},
      {"group maximum 0 toggles back", {vmpModifier("A", "g", "G", "0", "0", "0", "5")}, {"t0", "t0"}, {"0"}},
  };
  for (const Case& c : cases) {
    // Opening the item again is what resets the choice between cases. The expected counts hold
    // only if each script starts from nothing chosen.
    openNewItem(vmpLine("n", 1), c.modifiers);
    for (const QString& step : c.steps) {
      // The digit behind the letter is the index of the button, so "p0" is the plus of button 0.
      const int at = step.mid(1).toInt();
      if (step[0] == QLatin1Char('t')) panel->tapModifier(at);
      if (step[0] == QLatin1Char('p')) panel->plus(at);
      if (step[0] == QLatin1Char('m')) panel->minus(at);
    }
    QStringList shown;
    for (std::size_t i = 0; i < panel->buttonRows().size(); ++i) {
      // Button i is matched with modifier i of the case. This works because each case has a single
      // group and its modifiers keep the order they were given in.
      shown << QString::number(panel->selection().countOf(c.modifiers[i])) +
                   (panel->buttonRows()[i].counted ? QStringLiteral("+") : QString());
    }
    EXPECT_EQ(shown, c.expected) << c.name;
  }
  // The fixed-count modifier taken back to 0 stays chosen with 0; a tap removes it.
  openNewItem(vmpLine("n", 1), {vmpModifier("A", "g", "G", "0", "4", "2", "2")});
  panel->tapModifier(0);
  panel->minus(0);
  // The number of entries is checked because countOf() would give 0 both for a modifier kept with
  // 0 and for one that is not chosen.
  ASSERT_EQ(panel->selection().entries().size(), 1u);
  panel->tapModifier(0);
  EXPECT_TRUE(panel->selection().empty());
}

// --- the action bar ---

TEST_F(VantorModifyPanelTest, RepeatIncrementsTheSelectedLinesOrElseThePanelsLine) {
  // Three selected lines get one step each, in the order they were selected, and the panel closes.
  openLine(vmpLine("a", 1));
  view->addToSelectedOrderItems(vmpLine("b", 1), 0, {});
  view->addToSelectedOrderItems(vmpLine("c", 1), 0, {});
  panel->repeat();
  EXPECT_EQ(sent, (QStringList{"increment a 1", "increment b 1", "increment c 1"}));
  EXPECT_FALSE(panel->shown());

  sent.clear();
  // Shown without being selected, so the repeat has no selection to work on and falls back to the
  // panel's own line. In that case the panel stays open.
  view->showVantorItemModifier("a", {}, QString(), vmpLine("a", 1), true, 0);
  panel->repeat();
  EXPECT_EQ(sent, (QStringList{"increment a 1"}));
  EXPECT_TRUE(panel->shown());
}

// An unsent line is simply lowered. A sent one needs the right first, then a count if there is
// more than one unit to choose from, then a reason. A missing reason stops it before anything is
// sent.
TEST_F(VantorModifyPanelTest, DeleteAndVoidTakeOffByTheLinesState) {
  struct Case {
    const char* name;
    TOrder line;
    std::optional<QString> reason;
    QStringList sent;
    QStringList asked;  // the prompts
    // The rights asked of the access PIN; empty where the line was never sent.
    QStringList rights;
  };
  // The unsent line of 3 sends a decrement without count or reason. For a sent line the reason
  // goes out as a note before the decrement carries it too. Lines of 1 and of 0.5 are not asked
  // for a count and go whole, so 0.5 is voided as 0.5 and not rounded up to a piece.
  const std::vector<Case> cases{
      {"unsent line of 3 loses one", vmpLine("a", 3), QStringLiteral("Burnt"), {"decrement a - "}, {}, {}},
      {"sent line of 3 asks the count",
       vmpLine("a", 3, 1),
       QStringLiteral("Burnt"),
       {"note a Burnt", "decrement a 2 Burnt"},
       {"count 3", "This item has been sent to kitchen. Do you want to void this item?"},
       {"pos.order.allow_remove_items"}},
      {"sent line of 1 asks no count",
       vmpLine("a", 1, 1),
       QStringLiteral("Burnt"),
       {"note a Burnt", "decrement a 1 Burnt"},
       {"This item has been sent to kitchen. Do you want to void this item?"},
       {"pos.order.allow_remove_items"}},
      {"a cancelled reason voids nothing",
       vmpLine("a", 1, 1),
       std::nullopt,
       {},
       {"This item has been sent to kitchen. Do you want to void this item?"},
       {"pos.order.allow_remove_items"}},
      {"a sent line of 2.5 voids the part typed",
       vmpLine("a", 2.5, 1),
       QStringLiteral("Burnt"),
       {"note a Burnt", "decrement a 1.5 Burnt"},
       {"count 2.5", "This item has been sent to kitchen. Do you want to void this item?"},
       {"pos.order.allow_remove_items"}},
      {"a sent line of half a unit goes whole",
       vmpLine("a", 0.5, 1),
       QStringLiteral("Burnt"),
       {"note a Burnt", "decrement a 0.5 Burnt"},
       {"This item has been sent to kitchen. Do you want to void this item?"},
       {"pos.order.allow_remove_items"}},
  };
  for (const Case& c : cases) {
    sent.clear();
    prompts->asked.clear();
    pin->asked.clear();
    prompts->reason = c.reason;
    // Two would not tell a fraction from a whole piece, so the 2.5 line answers 1.5. Comparing
    // with == is exact here, as 2.5 has an exact binary form.
    prompts->count = c.line.quantity == 2.5 ? 1.5 : 2;
    openLine(c.line);
    panel->voidOrDelete();
    EXPECT_EQ(sent, c.sent) << c.name;
    EXPECT_EQ(prompts->asked, c.asked) << c.name;
    EXPECT_EQ(pin->asked, c.rights) << c.name;
    // Without this the line would stay selected, and the next case would not start from a single
    // fresh line.
    view->clearSelectedOrderItems();
  }
}

// An order discount keeps every line on the order: the void and the
// delete say so at once, before any PIN or question.
TEST_F(VantorModifyPanelTest, UnderAnOrderDiscountNothingIsAskedAndNothingTakenOff) {
  // Any line will do after this: one already sent and one unsent are both tried, because they take
  // different ways through voidOrDelete().
  order.dOrder.discountamount = 5;
  for (const TOrder& line : {vmpLine("a", 3, 1), vmpLine("b", 1)}) {
    SCOPED_TRACE(line.id.toStdString());
    snacks.clear();
    openLine(line);
    panel->voidOrDelete();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_TRUE(pin->asked.isEmpty());
    // The message is the one thing that happens, and it comes once per attempt.
    EXPECT_EQ(snacks.size(), 1u);
    view->clearSelectedOrderItems();
  }
}

// A weighed line's void count takes a part of a unit and nothing beyond the line.
TEST(VantorModifyRulesTest, AVoidCountIsAPositivePartOfTheLineAtMost) {
  const struct {
    const char* typed;
    std::optional<double> count;
  } cases[] = {{"1.5", 1.5}, {"2.5", 2.5}, {"2.6", std::nullopt}, {"0", std::nullopt}, {"", std::nullopt},
               {".", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The second argument is the quantity of the line. Typing 2.5 is accepted, so the upper bound
    // belongs to the range, while 2.6 is past it. Zero, an empty text and a lone point give no
    // count at all.
    EXPECT_EQ(VantorModifyRules::voidCountOf(QLatin1String(c.typed), 2.5), c.count);
  }
}

// The right is asked before the questions, so a refusal leaves the prompts untouched. The panel
// stays open with its line.
TEST_F(VantorModifyPanelTest, VoidWithoutTheRightSendsNothing) {
  pin->grant = false;
  openLine(vmpLine("a", 3, 1));
  panel->voidOrDelete();
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_TRUE(prompts->asked.isEmpty());
  EXPECT_TRUE(panel->shown());
}

// The tapped seat is a pending change, held until Done. Cancel has to drop it together with the
// selection, or it could be applied to a line opened later.
TEST_F(VantorModifyPanelTest, CancelDropsThePendingChangeAndTheSelection) {
  openLine(vmpLine("a", 1), {}, 0);
  panel->tapFixed(fixedIndex("vantorLinesSeatNumber"));
  panel->tapSeat(1);
  panel->cancel();
  EXPECT_FALSE(view->hasPendingAction());
  EXPECT_TRUE(view->selectedOrderItems().empty());
  EXPECT_FALSE(panel->shown());
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(VantorModifyPanelTest, DetailsShowTheLabelOrSayThereIsNone) {
  TOrder line = vmpLine("a", 1);
  // A label holding the word "null" counts as no description and must not be shown as text.
  line.label = QStringLiteral("null");
  openNewItem(line, {});
  panel->details();
  line.label = QStringLiteral("Thin crust");
  openNewItem(line, {});
  panel->details();
  EXPECT_EQ(prompts->asked, (QStringList{"Line a|There is no description", "Line a|Thin crust"}));
}

// The group asks for one modifier and none is chosen, so Done gives a message and leaves the panel
// open to correct the choice. After one tap the same Done adds the item and closes.
TEST_F(VantorModifyPanelTest, DoneOnANewItemBelowAMinimumRefusesAndSendsNothing) {
  openNewItem(vmpLine("n", 1), {vmpModifier("A", "g", "Base", "1", "1")});
  panel->done();
  EXPECT_EQ(snacks, (QStringList{"please select all required modifiers"}));
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_TRUE(panel->shown());
  panel->tapModifier(0);
  panel->done();
  EXPECT_EQ(sent, (QStringList{"add item-n 1 1 "}));
  EXPECT_FALSE(panel->shown());
}

TEST_F(VantorModifyPanelTest, DoneOnAnExistingLineSendsItsChanges) {
  const SModifier x = vmpModifier("x", "g", "G", "0", "2");
  struct Case {
    const char* name;
    TOrder line;
    // The counter is moved from the line's own quantity; Done compares the two and sends the
    // difference.
    int steps;  // + raises the counter, - lowers it
    bool tapModifier;
    QStringList sent;
  };
  // A weighed quantity that is no whole number, to catch a counter that rounds it and then sees a
  // change nobody made.
  TOrder half = vmpLine("a", 2.5);
  TOrder withX = vmpLine("a", 2);
  withX.modifiers = {vmpModifierLine(x, 1)};
  // What goes out is the step, not the new total: 2 raised three times sends 3, and 0.25 raised
  // once sends 1. Lowering an unsent line from 3 to 1 sends a decrement of 2, while lowering a
  // sent one takes the way of a void, with note and reason. Modifiers are sent if they differ from
  // those on the line, so x already there sends nothing. With both changed, the increment goes
  // before the edit.
  const std::vector<Case> cases{
      {"a plain done on 2.5 sends nothing", half, 0, false, {}},
      {"a plain done on a weighed 0.25 keeps the weight", vmpLine("a", 0.25), 0, false, {}},
      {"raising a weighed line adds whole pieces to it", vmpLine("a", 0.25), 1, false, {"increment a 1"}},
      {"raising sends the step", vmpLine("a", 2), 3, false, {"increment a 3"}},
      {"lowering an unsent line takes pieces off", vmpLine("a", 3), -2, false, {"decrement a 2 "}},
      {"lowering a sent line voids with a reason",
       vmpLine("a", 3, 1),
       -1,
       false,
       {"note a Burnt", "decrement a 1 Burnt"}},
      {"changed modifiers of an unsent line are sent", vmpLine("a", 2), 0, true, {"edit a 1 "}},
      {"unchanged modifiers are not sent again", withX, 0, false, {}},
      {"a counter change keeps the unconfirmed choice",
       vmpLine("a", 1),
       1,
       true,
       {"increment a 1", "edit a 1 "}},
  };
  for (const Case& c : cases) {
    sent.clear();
    openLine(c.line, {x});
    if (c.tapModifier) panel->tapModifier(0);
    // The sign picks the button and the size the number of presses: -2 presses minus twice.
    for (int i = 0; i < std::abs(c.steps); ++i) c.steps > 0 ? panel->increase() : panel->decrease();
    panel->done();
    EXPECT_EQ(sent, c.sent) << c.name;
    view->clearSelectedOrderItems();
  }
}

TEST_F(VantorModifyPanelTest, ANewItemMergesIntoAnUnsentTwinWithTheSameModifiersOnly) {
  const SModifier x = vmpModifier("x", "g", "G", "0", "2");
  const SModifier y = vmpModifier("y", "g", "G", "0", "2");
  TOrder twin = vmpLine("t", 1);
  // The helper would name it "item-t"; a twin has to be the same item as the new one.
  twin.itemid = QStringLiteral("item-n");
  twin.modifiers = {vmpModifierLine(x, 1)};
  // Copied once the modifiers are set, so the two twins differ in `printed` alone and the last
  // case can turn on nothing else.
  TOrder sentTwin = twin;
  sentTwin.printed = 1;
  struct Case {
    const char* name;
    TOrder inOrder;
    int tap;  // the modifier tapped, -1 none
    QStringList sent;
  };
  // Both x and y are offered, and the twin on the order has one x. Tapping x makes the new item
  // equal to it, and the twin grows by 1. Tapping y, or nothing, makes the choices differ, and a
  // new line is added. The sent twin is left alone even with an equal choice, as the kitchen
  // already has it.
  const std::vector<Case> cases{
      {"same modifiers grow the twin by the counter", twin, 0, {"increment t 1"}},
      {"another modifier makes a new line", twin, 1, {"add item-n 1 1 "}},
      {"fewer modifiers make a new line", twin, -1, {"add item-n 1 0 "}},
      {"a sent twin does not count", sentTwin, 0, {"add item-n 1 1 "}},
  };
  for (const Case& c : cases) {
    sent.clear();
    order.tabOrders = {{0, {c.inOrder}}};
    TOrder item = vmpLine("n", 1);
    item.itemid = QStringLiteral("item-n");
    openNewItem(item, {x, y});
    if (c.tap >= 0) panel->tapModifier(c.tap);
    panel->done();
    EXPECT_EQ(sent, c.sent) << c.name;
  }
}

TEST_F(VantorModifyPanelTest, ARequestGoesWithDoneAndAnEmptyOneIsRefused) {
  // The request and the void reason refuse a text of blanks and keep the dialog.
  for (const char* refusal : {"Field is requeired!", "Note cannot be empty"}) {
    VantorTextDialog dialog(QStringLiteral("Title"), QString(), QStringLiteral("Confirm"),
                            QLatin1String(refusal));
    // Blanks count as empty: the dialog shows its refusal, stays open and holds no answer.
    dialog.confirm(QStringLiteral("   "));
    EXPECT_EQ(dialog.error(), QLatin1String(refusal));
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_FALSE(dialog.answer());
    // Typing takes the old refusal away before the next attempt to confirm.
    dialog.edited();
    EXPECT_TRUE(dialog.error().isEmpty());
    dialog.confirm(QStringLiteral(" no salt "));
    // The answer is the trimmed text, without the blanks around it.
    EXPECT_EQ(dialog.answer(), QStringLiteral("no salt"));
    EXPECT_FALSE(dialog.isOpen());
  }

  // An unsent line takes it as its note with its modifiers.
  openLine(vmpLine("a", 1));
  panel->tapFixed(fixedIndex("vantorLinesSpecialRequest"));
  // The prompt has already answered, so no view is left open in the panel. The text waits for
  // Done.
  EXPECT_EQ(panel->openAction(), VantorModifyPanel::Action::None);
  EXPECT_TRUE(sent.isEmpty());
  panel->done();
  // The note travels inside the edit event, here with no modifiers. For the sent line further down
  // it goes out as a note event instead, and its modifiers are not sent again.
  EXPECT_EQ(sent, (QStringList{"edit a 0 No salt"}));

  // A sent line's note changes only with Done.
  sent.clear();
  openLine(vmpLine("b", 1, 1));
  panel->tapFixed(fixedIndex("vantorLinesSpecialRequest"));
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_TRUE(view->hasPendingAction());
  EXPECT_TRUE(panel->shown());
  panel->done();
  EXPECT_EQ(sent, (QStringList{"note b No salt"}));
}

// --- the seat, discount and weight views ---

TEST_F(VantorModifyPanelTest, SeatViewMarksTheLinesSeatAndDoneMovesToTheLastChoice) {
  // Line a is at seat 1 behind z, so its position is 1. A position other than 0 shows that the
  // move really looks the line up.
  const TOrder a = vmpLine("a", 1, 0, "1");
  order.tabOrders = {{0, {}}, {1, {vmpLine("z", 1, 0, "1"), a}}, {2, {}}};
  struct Case {
    const char* name;
    std::vector<int> taps;
    QString move;
  };
  // Choosing the seat the line already has names its old position as the target, so it does not
  // slide to the end. Another seat has no position given, and the line goes to the end there. Of
  // two taps the later one counts: 2 then 0 moves to 0 once.
  for (const Case& c : std::vector<Case>{{"own seat keeps its place", {1}, "move 1:1>1:1"},
                                         {"Share is seat 0", {0}, "move 1:1>0:end"},
                                         {"only the last choice counts", {2, 0}, "move 1:1>0:end"}}) {
    sent.clear();
    openLine(a, {}, 1);
    panel->tapFixed(fixedIndex("vantorLinesSeatNumber"));
    QStringList tiles;
    // The star marks the selected tile, before any tap: the line's own seat. Seat 0 is shown as
    // "Share", and the tile after the seats adds one, which puts it at index 3.
    for (const auto& row : panel->seatRows()) tiles << row.label + (row.selected ? "*" : "");
    EXPECT_EQ(tiles, (QStringList{"Share", "1*", "2", "+ Add Seat"})) << c.name;
    for (int tap : c.taps) panel->tapSeat(tap);
    EXPECT_TRUE(sent.isEmpty()) << c.name;
    panel->done();
    EXPECT_EQ(sent, QStringList{c.move}) << c.name;
  }
  sent.clear();
  openLine(a, {}, 1);
  panel->tapFixed(fixedIndex("vantorLinesSeatNumber"));
  // Adding a seat does not wait for Done. It goes out at once, to the order and to the menu.
  panel->tapSeat(3);
  EXPECT_EQ(sent, (QStringList{"seat added", "menu seat added"}));
}

// The line's seat and then its discount or a kitchen note: Done sends every
// change made in the line view, the seat's move after the others.
TEST_F(VantorModifyPanelTest, ASeatChosenBeforeADiscountOrANoteIsKeptForDone) {
  SDiscount ten;
  ten.name = QStringLiteral("Staff");
  ten.percentvalue = QStringLiteral("10");
  order.discounts = {ten};
  const TOrder a = vmpLine("a", 1, 0, "1");
  const TOrder sent1 = vmpLine("s", 1, 1, "1");
  // Seat 1 holds z, a and s, which puts a at position 1 and s at position 2. The moves expected
  // below name these.
  order.tabOrders = {{0, {}}, {1, {vmpLine("z", 1, 0, "1"), a, sent1}}, {2, {}}};
  struct Case {
    const char* name;
    TOrder line;
    const char* other;
    QStringList sent;
  };
  // The seat is chosen first but its move is sent last, so the discount or the note reaches the
  // line while it is still at its old place.
  for (const Case& c : std::vector<Case>{
           {"a discount", a, "vantorLinesDiscountItem", {"discount a 10", "move 1:1>2:end"}},
           {"a note to the kitchen", sent1, "vantorLinesSpecialRequest", {"note s No salt", "move 1:2>2:end"}}}) {
    SCOPED_TRACE(c.name);
    sent.clear();
    openLine(c.line, {}, 1);
    panel->tapFixed(fixedIndex("vantorLinesSeatNumber"));
    panel->tapSeat(2);
    panel->tapFixed(fixedIndex(c.other));
    // The discount opens a view and needs a tap on a preset. The request was already answered by
    // the prompt and opens none.
    if (panel->openAction() == VantorModifyPanel::Action::Discount) panel->tapDiscount(0);
    panel->done();
    EXPECT_EQ(sent, c.sent);
  }
}

// Positions are those at the moment each move is carried out. Seat 1 starts as a, z, b. Taking a
// from 0 shifts b from 2 to 1, so the second move has to name 1; the old 2 would point past the
// end.
TEST_F(VantorModifyPanelTest, ABatchOfSeatMovesNamesThePositionsLeftByTheMovesBefore) {
  const TOrder a = vmpLine("a", 1, 0, "1");
  const TOrder b = vmpLine("b", 1, 0, "1");
  order.tabOrders = {{0, {}}, {1, {a, vmpLine("z", 1, 0, "1"), b}}, {2, {}}};
  openLine(a, {}, 1);
  view->addToSelectedOrderItems(b, 1, {});
  panel->tapFixed(fixedIndex("vantorLinesSeatNumber"));
  panel->tapSeat(2);
  panel->done();
  EXPECT_EQ(sent, (QStringList{"move 1:0>2:end", "move 1:1>2:end"}));
}

TEST_F(VantorModifyPanelTest, DiscountViewAsksItsRightAndGivesThePercentAtDone) {
  SDiscount ten;
  ten.name = QStringLiteral("Staff");
  ten.percentvalue = QStringLiteral("10");
  SDiscount odd;
  odd.name = QStringLiteral("Odd");
  odd.percentvalue = QStringLiteral("ten");
  openLine(vmpLine("a", 1));
  panel->tapFixed(fixedIndex("vantorLinesDiscountItem"));
  // The right is asked before the view opens, even though the order has no discount to offer yet.
  EXPECT_EQ(pin->asked, (QStringList{"pos.order.allow_change_discount"}));
  EXPECT_TRUE(panel->noDiscounts());

  order.discounts = {ten, odd};
  pin->grant = false;
  openLine(vmpLine("a", 1));
  panel->tapFixed(fixedIndex("vantorLinesDiscountItem"));
  // With the right refused the view stays shut, though there are presets now.
  EXPECT_EQ(panel->openAction(), VantorModifyPanel::Action::None);

  pin->grant = true;
  struct Case {
    int tile;
    QStringList sent;
    double quantity;
    QStringList snacks;
  };
  // A weighed line's discount leaves its weight alone. A preset whose
  // percent is no word of a number is refused where it is tapped: no tile
  // lights and Done gives the line no 0 % discount as if it had worked.
  const QString refused = AppLocalizations::instance().text(u"vantorDiscountNotANumber");
  for (const Case& c : std::vector<Case>{{0, {"discount a 10"}, 1, {}},
                                         {1, {}, 1, {refused}},
                                         {0, {"discount a 10"}, 0.25, {}}}) {
    sent.clear();
    snacks.clear();
    openLine(vmpLine("a", c.quantity));
    panel->tapFixed(fixedIndex("vantorLinesDiscountItem"));
    QStringList tiles;
    for (const auto& row : panel->discountRows()) tiles << row.label;
    EXPECT_EQ(tiles, (QStringList{"Staff 10%", "Odd ten%"}));
    panel->tapDiscount(c.tile);
    // In a case that sends nothing, no tile may be lit. Otherwise the light must be on the preset
    // tapped and on no other.
    for (const auto& row : panel->discountRows()) EXPECT_EQ(row.selected, !c.sent.isEmpty() && row.label == "Staff 10%");
    panel->done();
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(snacks, c.snacks);
  }
  // A missing translation that came back as its key would match the message above just as well.
  // This makes sure a real text is shown.
  EXPECT_NE(refused, QStringLiteral("vantorDiscountNotANumber"));

  // The next line's view lights no tile: Done without a tap gives it no discount.
  sent.clear();
  openLine(vmpLine("b", 1));
  panel->tapFixed(fixedIndex("vantorLinesDiscountItem"));
  // The view must have opened, or the checks that no tile is lit would pass over an empty list of
  // rows.
  ASSERT_EQ(panel->openAction(), VantorModifyPanel::Action::Discount);
  for (const auto& row : panel->discountRows()) EXPECT_FALSE(row.selected) << row.label.toStdString();
  panel->done();
  EXPECT_TRUE(sent.isEmpty()) << sent.join(", ").toStdString();
}

// The typed number becomes the quantity as it is: "250" gives 250. An empty text gives no event,
// so nothing is added without a weight.
TEST(VantorModifyRulesTest, AWeightAddsTheItemWithThatWeight) {
  SItem item;
  item.id = QStringLiteral("w");
  const std::optional<EventTOrderAdded> add = VantorModifyRules::weightAdd(item, QStringLiteral("250"));
  ASSERT_TRUE(add);
  EXPECT_EQ(add->quantity, 250);
  EXPECT_FALSE(VantorModifyRules::weightAdd(item, QString()));
}

}  // namespace

namespace {

// The panel changes the view state while it hears the show; the page,
// told after it, must still hear the show.
TEST(VantorOrderCubitEmissionTest, AListenerChangingTheHolderLeavesTheOthersTheirEmission) {
  VantorOrderCubit cubit;
  Subscription first = cubit.onState([&cubit](const VantorOrderState& state) {
    if (std::holds_alternative<VantorOrderStates::ShowingVantorItemModifiersState>(state)) {
      // Emits a second state while the first is still being handed round, before the listener
      // registered next has heard it.
      cubit.changeSelectedGroup(QString());
    }
  });
  QStringList heard;
  Subscription second = cubit.onState([&heard](const VantorOrderState& state) {
    heard << (std::holds_alternative<VantorOrderStates::ShowingVantorItemModifiersState>(state) ? "show"
                                                                                                : "other");
  });
  cubit.showVantorItemModifier(QStringLiteral("a"), {}, QString(), TOrder{}, true);
  // The nested change arrives first, then the show that was under way. If listeners were given the
  // state held at that moment instead of the one emitted, this would read "other" twice and the
  // show would be lost.
  EXPECT_EQ(heard, (QStringList{"other", "show"}));
}

}  // namespace

namespace {

// The panel's view at a phone's and a tablet's width, tapped as its user would.
TEST_F(VantorModifyPanelTest, TheViewLaysOutAndTapsThroughAtPhoneAndTabletWidths) {
  // Both widths run the same path over one panel: a refused Done, a choice in each group, and a
  // Done that adds the item. What differs is the bar that shows and the name of its button.
  struct Case {
    QSize size;
    const char* done;  // the Done of the bar that shows
    bool phoneBar;
  };
  for (const Case& c : std::vector<Case>{{QSize(400, 800), "vantorLinePhoneDone", true},
                                         {QSize(1024, 768), "vantorLineDone", false}}) {
    sent.clear();
    TOrder item = vmpLine("n", 1);
    item.itemid = QStringLiteral("item-n");
    openNewItem(item, {vmpModifier("A", "g1", "Base", "1", "1"),
                       vmpModifier("S", "g2", "Sauce", "0", "3", "0", "-1")});
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/vantor/lines/VantorModifyPanelView.qml",
                        QStringLiteral("panel"), panel.get(), c.size);
    ASSERT_TRUE(window.loaded()) << c.size.width();
    EXPECT_EQ(window.text("vantorLineTitle"), QStringLiteral("Line n"));
    EXPECT_EQ(window.shows("vantorLinePhoneBar"), c.phoneBar);
    EXPECT_EQ(window.item("vantorLineGroup0")->property("label").toString(), QStringLiteral("Base"));
    ASSERT_TRUE(window.tap(c.done));
    // `sent` is emptied for each width but `snacks` is not, so the refusal is the first message at
    // phone width and the second at tablet width.
    EXPECT_EQ(snacks.size(), c.phoneBar ? 1 : 2);
    ASSERT_TRUE(window.tap("vantorLineModifier0"));
    EXPECT_EQ(window.text("vantorLineCaption"), QStringLiteral("1 of 1 from Base"));
    ASSERT_TRUE(window.tap("vantorLineGroup1"));
    // The button index belongs to the group being shown: modifier 0 was A in Base before the group
    // tap and is S in Sauce after it.
    ASSERT_TRUE(window.tap("vantorLineModifier0"));
    EXPECT_TRUE(window.shows("vantorLineModifierPlus"));
    ASSERT_TRUE(window.tap(c.done));
    // Quantity 1 with two entries, one from each group, and no note.
    EXPECT_EQ(sent, (QStringList{"add item-n 1 2 "})) << c.size.width();
  }
}

}  // namespace

namespace {

// The panel lies over the goods: a tap on one of its tiles stays with the
// panel and taps no menu tile beneath it ("Discount Item" also picked the
// "Evening" menu under it).
TEST_F(VantorModifyPanelTest, ATapOnItsTilesReachesNothingBeneathThePanel) {
  TOrder item = vmpLine("n", 1);
  item.itemid = QStringLiteral("item-n");
  openNewItem(item, {vmpModifier("A", "g1", "Base", "1", "1"),
                     vmpModifier("S", "g2", "Sauce", "0", "3", "0", "-1")});
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/vantor/lines/VantorModifyPanelView.qml",
                      QStringLiteral("panel"), panel.get(), QSize(1024, 768));
  ASSERT_TRUE(window.loaded());
  // A tile placed under the panel that counts its own taps; a tap the panel lets through would
  // raise the number.
  QQuickItem* beneath = window.tileBeneath(window.view().rootObject());
  ASSERT_NE(beneath, nullptr);
  // The order matters: the group tile opens Sauce, the modifier tile picks one, and its plus
  // appears once there is something to raise. The counter beneath is read after each tap, so a
  // failure names the tile that let it through.
  for (const char* name : {"vantorLineGroup1", "vantorLineModifier0", "vantorLineModifierPlus"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(window.tap(QLatin1String(name)));
    EXPECT_EQ(beneath->property("taps").toInt(), 0) << "the tap went through to the tile beneath";
  }
  // "+" raised the chosen sauce to two and tapped nothing else.
  EXPECT_EQ(window.text("vantorLineCaption"), QStringLiteral("2 of 3 from Sauce"));
}

}  // namespace
