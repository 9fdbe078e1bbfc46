/*
 * Checks the modifiers panel at three levels. Plain tests drive the group and seat rules with
 * hand-built modifiers, a table of cases compares the events or refusal planned by Apply, and the
 * fixture at the end runs the panel in a QML view over a loaded order. That fixture loads an order
 * first, then builds the panel around the shared modifiers machine and the engine, and waits for
 * asynchronous state before it checks anything. Quantities, priorities, seats and groups are
 * mostly passed as zero-based positions, so a quantity of 2 stands for three pieces.
 */
#include <QtQuick/QQuickItem>

#include "display/order/order_modifiers_bloc.h"
#include "display/order/quenda/quenda_modifier_groups.h"
#include "display/order/quenda/quenda_modifiers_panel.h"
#include "display/order/quenda/quenda_seat_selector.h"
#include "display/order/velmar_order_screen_fixture.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"

namespace {

namespace QMG = QuendaModifierRules;
namespace QSS = QuendaSeatSelectorRules;
namespace QMA = QuendaModifiersApply;

// Builds one catalogue row. The group's limits are repeated on each of its modifiers and kept as
// text, which lets a case pass a blank or negative limit. Modifiers with the same group value form
// one group.
SModifier qmpModifier(const char* id, const char* group, const char* min, const char* max,
                      const char* sort = "0") {
  SModifier m;
  m.id = QLatin1String(id);
  // Kept different from id so that the two cannot be mixed up: a line whose modifierId is "2" has
  // to match id "2" here, not "92".
  m.modifier_id = QStringLiteral("9") + QLatin1String(id);
  m.name = QStringLiteral("M") + QLatin1String(id);
  m.groupid = QLatin1String(group);
  m.groupname = QStringLiteral("G") + QLatin1String(group);
  m.groupmin = QLatin1String(min);
  m.groupmax = QLatin1String(max);
  m.sortindex = QLatin1String(sort);
  m.price = 1;
  return m;
}

// Sets the modifier's own limits, which are separate from groupmin and groupmax. The modifier is
// taken by value, so the caller's stays unchanged.
SModifier qmpCounted(SModifier m, const char* min, const char* max) {
  m.mincount = QLatin1String(min);
  m.maxcount = QLatin1String(max);
  return m;
}

// Writes each entry as id=count in the selection's own order. An entry held at zero shows as
// "1=0", while a removed one does not show at all, and the fixed-count test depends on that
// difference.
QStringList qmpChosen(const ModifierSelection& selection) {
  QStringList shown;
  for (const auto& entry : selection.entries())
    shown << entry.modifier.id + '=' + QString::number(entry.count);
  return shown;
}

// --- the group kinds ---

struct TapCase {
  const char* label;
  const char* min;
  const char* max;
  // Zero-based, so position 0 is the modifier with id "1".
  std::vector<int> taps;  // positions in the group
  QStringList chosen;
};

class QuendaGroupTapTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(QuendaGroupTapTest, TapsFollowTheGroupsKind) {
  const TapCase& c = GetParam();
  // A second group stops a full first group from moving away mid-case.
  QuendaModifierGroups groups(
      {qmpModifier("1", "a", c.min, c.max, "1"), qmpModifier("2", "a", c.min, c.max, "2"),
       qmpModifier("3", "a", c.min, c.max, "3"), qmpModifier("4", "a", c.min, c.max, "4"),
       qmpModifier("5", "b", "0", "0")},
      {}, false);
  for (int position : c.taps) {
    // Filling a group can make the next one current, and tap() works on the current group. Without
    // this reset the second tap of the "exactly one" case could go to group b.
    groups.setCurrent(0);
    groups.tap(position);
  }
  EXPECT_EQ(qmpChosen(groups.selection(0)), c.chosen) << c.label;
}

// The limits choose the behaviour. With 1 and 1 a tap replaces the choice and a repeated tap keeps
// it; with 0 and 1 a repeated tap clears it; with 0 and 3 taps toggle freely until three are
// chosen, so the fourth tap adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuendaGroupTapTest,
    ::testing::Values(
        TapCase{"exactly one: B replaces A", "1", "1", {0, 1}, {"2=1"}},
        TapCase{"exactly one: B again changes nothing", "1", "1", {0, 1, 1}, {"2=1"}},
        TapCase{"one or none: A again leaves nothing", "0", "1", {0, 0}, {}},
        TapCase{"one or none: B replaces A", "0", "1", {0, 1}, {"2=1"}},
        TapCase{"free: a fourth is refused at three", "0", "3", {0, 1, 2, 3}, {"1=1", "2=1", "3=1"}},
        TapCase{"free: a chosen one taps back", "0", "3", {0, 1, 0}, {"2=1"}}));

// The group's maximum counts pieces as well as modifiers: with three chosen once each, neither a
// new modifier nor a second piece of a chosen one fits.
TEST(QuendaModifierGroupsTest, AFullFreeGroupGreysTheOthersAndRefusesIncrements) {
  QuendaModifierGroups groups({qmpModifier("1", "a", "0", "3"), qmpModifier("2", "a", "0", "3"),
                               qmpModifier("3", "a", "0", "3"), qmpModifier("4", "a", "0", "3")},
                              {}, false);
  for (int p : {0, 1, 2}) groups.tap(p);
  // The first modifier stands in for the group as a whole, since each one carries the group's
  // limits.
  const SModifier& first = groups.group(0).front();
  const QMG::ButtonLook fourth = QMG::buttonLook(first, groups.group(0)[3], groups.selection(0));
  EXPECT_TRUE(fourth.groupFull);
  EXPECT_FALSE(fourth.selected);
  // Position 0 is already chosen and position 3 is not; both increments would make the total 4
  // against a maximum of 3, so both are refused.
  groups.increment(0);
  groups.increment(3);
  EXPECT_EQ(qmpChosen(groups.selection(0)), (QStringList{"1=1", "2=1", "3=1"}));
  // Taking the first one back lowers the total from 3 to 2, and the fourth button is no longer
  // greyed.
  groups.tap(0);
  EXPECT_FALSE(QMG::buttonLook(first, groups.group(0)[3], groups.selection(0)).groupFull);
}

// Equal own limits, here 2 and 2, make a fixed count. Taps then run through three states: an entry
// of 2, an entry of 0, and no entry. The fourth tap starts the round again.
TEST(QuendaModifierGroupsTest, AFixedCountModifierGoesToItsCountBackToZeroAndOut) {
  QuendaModifierGroups groups({qmpCounted(qmpModifier("1", "a", "0", "0"), "2", "2")}, {}, false);
  QStringList steps;
  for (int tap = 0; tap < 4; ++tap) {
    groups.tap(0);
    steps << qmpChosen(groups.selection(0)).join(',');
  }
  EXPECT_EQ(steps, (QStringList{"1=2", "1=0", "", "1=2"}));
  // A fixed count cannot be adjusted, so its button shows no counter even while the modifier is
  // chosen.
  EXPECT_FALSE(
      QMG::buttonLook(groups.group(0).front(), groups.group(0).front(), groups.selection(0)).countShown);
}

// The own limits are compared with the group's. For 0 to 5 in a group of 0 to 3 the counter gets
// 5; for 0 to 3 in the same group it gets no limit of its own.
TEST(QuendaModifierGroupsTest, OwnLimitsGoToTheCounterOnlyWhenTheyDiffer) {
  const SModifier five = qmpCounted(qmpModifier("1", "a", "0", "3"), "0", "5");
  const SModifier same = qmpCounted(qmpModifier("2", "a", "0", "3"), "0", "3");
  const QMG::ButtonLook own = QMG::buttonLook(five, five, {});
  EXPECT_EQ(own.ownMin, 0);
  EXPECT_EQ(own.ownMax, 5);
  EXPECT_EQ(QMG::buttonLook(five, same, {}).ownMax, std::nullopt);
  // Counts are shown with one decimal, also for a modifier that is not in the selection.
  EXPECT_EQ(own.countText, QStringLiteral("0.0"));
}

TEST(QuendaModifierGroupsTest, TabLinesAndCounters) {
  struct Case {
    const char* min;
    const char* max;
    const char* line;
  };
  // The line depends on a positive minimum: 1 and 3 give both parts, 2 and 0 drop the maximum, and
  // 0 and 3 give nothing although a maximum is set. Negative and blank limits also give nothing.
  for (const Case& c : {Case{"1", "3", "Min 1, Max 3"}, Case{"2", "0", "Min 2"}, Case{"0", "3", ""},
                        Case{"-1", "2", ""}, Case{"", "", ""}}) {
    EXPECT_EQ(QMG::limitsLine(qmpModifier("1", "a", c.min, c.max)), QLatin1String(c.line)) << c.min << c.max;
  }
  // The first argument is the zero-based current group, so 1 of 3 reads "2/3". A single group
  // needs no counter.
  EXPECT_EQ(QMG::counterText(1, 3), QStringLiteral("2/3"));
  EXPECT_EQ(QMG::counterText(0, 1), QString());
}

// The required group is passed last and still becomes group 0. Inside a group the lower sort index
// wins, so id "4" with 4 comes before id "3" with 5.
TEST(QuendaModifierGroupsTest, RequiredGroupsComeFirstAndModifiersBySortIndex) {
  QuendaModifierGroups groups(
      {qmpModifier("1", "free", "0", "0", "2"), qmpModifier("2", "free", "0", "0", "1"),
       qmpModifier("3", "need", "1", "1", "5"), qmpModifier("4", "need", "1", "1", "4")},
      {}, false);
  // Stops the test here if a group is missing, because the lines below index both groups.
  ASSERT_EQ(groups.count(), 2);
  EXPECT_EQ(groups.group(0).front().groupid, QStringLiteral("need"));
  EXPECT_EQ(groups.group(0).front().id, QStringLiteral("4"));
  EXPECT_EQ(groups.group(1).front().id, QStringLiteral("2"));
}

TEST(QuendaModifierGroupsTest, ARequiredGroupKeepsApplyOffAndApplyShowsIt) {
  QuendaModifierGroups groups(
      {qmpModifier("1", "a", "0", "1"), qmpModifier("2", "b", "2", "0"), qmpModifier("3", "b", "2", "0")}, {},
      false);
  // Group b has a minimum of 2 and so sits at 0; position 1 is the optional group a. Starting
  // there shows that showFirstUnmet() really moves back.
  groups.setCurrent(1);
  EXPECT_FALSE(groups.applyEnabled());
  groups.showFirstUnmet();
  EXPECT_EQ(groups.current(), 0);  // the required group comes first
  // A maximum of 0 sets no limit, so the first tap does not fill the group and the second still
  // lands in it. Two choices then meet the minimum of 2.
  groups.tap(0);
  groups.tap(1);
  EXPECT_TRUE(groups.applyEnabled());
}

// Group a takes two, so the first tap stays and the second moves to group b. One tap fills b, but
// it is the last group and stays current.
TEST(QuendaModifierGroupsTest, AFullGroupMovesToTheNextButNotPastTheLast) {
  QuendaModifierGroups groups({qmpModifier("1", "a", "0", "2"), qmpModifier("2", "a", "0", "2"),
                               qmpModifier("3", "b", "0", "1"), qmpModifier("4", "b", "0", "1")},
                              {}, false);
  groups.tap(0);
  EXPECT_EQ(groups.current(), 0);
  groups.tap(1);
  EXPECT_EQ(groups.current(), 1);
  groups.tap(0);
  EXPECT_EQ(groups.current(), 1);
}

// The third constructor argument tells an edited line from a new one. Only a new line starts with
// the catalogue's defaults; otherwise a default the guest had removed would come back on every
// edit.
TEST(QuendaModifierGroupsTest, DefaultsOnlyForANewLineAndAnEditedLineKeepsItsChoices) {
  SModifier byDefault = qmpModifier("1", "a", "0", "0");
  byDefault.is_default = QStringLiteral("1");
  const SModifier other = qmpModifier("2", "a", "0", "0");
  TOrder modifierLine;
  modifierLine.modifierId = QStringLiteral("2");
  modifierLine.quantity = 2;
  EXPECT_EQ(qmpChosen(QuendaModifierGroups({byDefault, other}, {}, false).finalSelection()),
            (QStringList{"1=1"}));
  // The line holds two of modifier 2 and none of the default modifier 1, and exactly that comes
  // back.
  EXPECT_EQ(qmpChosen(QuendaModifierGroups({byDefault, other}, {modifierLine}, true).finalSelection()),
            (QStringList{"2=2"}));
}

// An own minimum of 1 is a floor applied in finalSelection(), not an extra piece: untouched gives
// 1, while two increments give 2 and not 3.
TEST(QuendaModifierGroupsTest, ARequiredSingleModifierGoesWithTheLineWithoutLoweringARaisedCount) {
  const SModifier sauce = qmpCounted(qmpModifier("1", "a", "0", "0"), "1", "0");
  QuendaModifierGroups untouched({sauce}, {}, false);
  EXPECT_EQ(qmpChosen(untouched.finalSelection()), (QStringList{"1=1"}));
  QuendaModifierGroups raised({sauce}, {}, false);
  raised.increment(0);
  raised.increment(0);
  EXPECT_EQ(qmpChosen(raised.finalSelection()), (QStringList{"1=2"}));
  // The button still shows zero for an empty selection, so the required piece appears only in the
  // final selection.
  EXPECT_EQ(QMG::buttonLook(sauce, sauce, {}).countText, QStringLiteral("0.0"));
}

// --- the seat selector ---

TEST(QuendaSeatSelectorTest, SeatTabsKeypadCoursesAndPriorities) {
  // Four labels give three seats and a set flag, and the flag moves tab positions up by one, so 1
  // becomes 2. One label leaves the flag off and position 0 where it is.
  EXPECT_EQ(QSS::seatTabs(4), (QSS::SeatTabs{true, 3}));
  EXPECT_EQ(QSS::seatTabs(4).tabIndex(1), 2);
  EXPECT_EQ(QSS::seatTabs(1), (QSS::SeatTabs{false, 1}));
  EXPECT_EQ(QSS::seatTabs(1).tabIndex(0), 0);
  struct Keypad {
    double value;
    std::optional<int> position;
  };
  // Turns a typed number into a zero-based position. Fractions are cut off, so 7.9 counts as 7 and
  // gives 6. The accepted range is 1 to 100; 0 and 101 give no position.
  for (const Keypad& k :
       {Keypad{100, 99}, Keypad{101, std::nullopt}, Keypad{7, 6}, Keypad{7.9, 6}, Keypad{0, std::nullopt}}) {
    EXPECT_EQ(QSS::keypadQuantity(k.value), k.position) << k.value;
  }
  const QStringList courses{"1", "2"};
  EXPECT_EQ(QSS::courseLabel(courses, 0, "New course"), QStringLiteral("1"));
  // The last position reads as a new course whatever the list holds there, so "2" is not shown.
  // With a single course, that leaves only the new-course label.
  EXPECT_EQ(QSS::courseLabel(courses, 1, "New course"), QStringLiteral("New course"));
  QStringList names;
  for (qint64 p : QSS::priorityChoices()) names << QSS::priorityName(p, "Hold", "Fire", "min");
  EXPECT_EQ(names, (QStringList{"Hold", "Fire", "10 min", "15 min", "30 min", "45 min", "60 min"}));
  // Returns the position among the choices, not the value: after Hold, Fire and 10 min, 15 is at
  // 3. A value outside the choices, such as -1, has no position.
  EXPECT_EQ(QSS::priorityIndex(15), 3);
  EXPECT_EQ(QSS::priorityIndex(-1), std::nullopt);
}

// --- what Apply sends ---

struct ApplyCase {
  const char* label;
  // Left unset, the item gets no stop-list row and no stock check applies. Zero is a real stock
  // and refuses adding.
  std::optional<int> stock;  // on an active stop-list row
  bool editing = false;
  bool savedLine = false;  // the edited line came with the order
  double lineQuantity = 1;
  // One less than the pieces asked for: 3 asks for four. Unset means the operator did not touch
  // the quantity, which is different from choosing position 0.
  std::optional<int> quantity;  // the operator's choice (a position)
  double discount = 0;
  // A position among the priority choices: 1 is sent as 0 and 2 as 10. Unset keeps the edited
  // line's own value, -1 in these cases.
  std::optional<int> priority = 1;
  bool changed = false;  // the selection differs from the line's
  // A price of -1 makes the item open-price, so the amount has to come from the edited line.
  double itemPrice = 5;
  const char* refusal = nullptr;
  QStringList events;
};

// The planned refusals and the removal reason are compared as English text, so that language is
// loaded before each case.
class QuendaApplyTest : public ::testing::TestWithParam<ApplyCase> {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

// Turns events into text in the order they are sent, so the removal of an old line must come
// before its replacement. Unset optional fields show as "-", which keeps a missing price apart
// from a price of 0.
QStringList qmpDescribe(const std::vector<OrderEvent>& events) {
  QStringList shown;
  for (const OrderEvent& event : events) {
    if (const auto* d = std::get_if<OrderEventTOrderDecremented>(&event)) {
      shown << QStringLiteral("decrement ") + d->line.id + ' ' + d->reason;
    } else if (const auto* w = std::get_if<OrderEventTOrderWeightDeleted>(&event)) {
      shown << QStringLiteral("delete ") + w->lineId + ' ' + QString::number(w->seatIndex);
    } else if (const auto* a = std::get_if<OrderEventTOrdersAddedFromQuenda>(&event)) {
      shown << QStringLiteral("add q%1 p%2 seat %3 prio %4 course %5 note [%6] mods %7")
                   .arg(a->quantity)
                   .arg(a->price ? QString::number(*a->price) : QStringLiteral("-"))
                   .arg(a->seatName.value_or(QStringLiteral("-")))
                   .arg(a->priorityPrint ? QString::number(*a->priorityPrint) : QStringLiteral("-"))
                   .arg(a->course.value_or(QStringLiteral("-")))
                   .arg(a->note)
                   .arg(a->selectedItemCountMap.entries().size());
    }
  }
  return shown;
}

// Each case needs only an input, the choices and an order state. plan() returns events as data, so
// no engine has to run.
TEST_P(QuendaApplyTest, RefusesOrSendsTheLine) {
  const ApplyCase& c = GetParam();
  QuendaModifiersInput input;
  input.item.id = QStringLiteral("2008");
  input.item.price = c.itemPrice;
  if (c.stock) {
    // An active stop-list row has an id and a deleted mark of "0". Both are set here so that the
    // stock quantity counts.
    input.item.s_stop_list_id = QStringLiteral("7");
    input.item.s_stop_list_mark_deleted = QStringLiteral("0");
    input.item.stock_quantity = c.stock;
  }
  const SModifier extra = qmpModifier("1", "a", "0", "0");
  TOrder modifierLine;
  modifierLine.modifierId = QStringLiteral("1");
  modifierLine.quantity = 1;
  if (c.editing) {
    TOrder line;
    line.id = QStringLiteral("L1");
    // The label is looked up among the order's seat labels: "2" is at index 2 after "center" and
    // "1", which gives the 2 in "delete L1 2".
    line.label = QStringLiteral("2");
    line.quantity = c.lineQuantity;
    line.price = 7;
    line.print_priority = -1;
    // A disabled line is one already saved with the order. It is removed by a decrement with a
    // reason, while an unsaved line is simply deleted.
    line.isDisabled = c.savedLine;
    input.editedLine = line;
    input.lineModifiers = {modifierLine};
  }
  OrderLoaded order;
  order.seatLabels = QStringList{"center", "1", "2"};
  order.dOrder.discountamount = c.discount;
  QMA::Choices choices;
  // The edited line holds one of this modifier, so 1 leaves the selection as it was and 2 makes it
  // differ.
  choices.selection.set(extra, c.changed ? 2 : 1);
  choices.selectedQuantity = c.quantity.value_or(0);
  // Separates "not touched" from "one piece", as both pass position 0. A line of 3 keeps 3 when
  // untouched and drops to 1 when the operator picks position 0.
  choices.quantityTouched = c.quantity.has_value();
  // No particular seat is chosen. A new line then goes to "center", while an edited line stays on
  // its own seat.
  choices.selectedSeat = -1;
  choices.priorityIndex = c.priority;
  choices.course = QStringLiteral("0");
  // The outer spaces are trimmed before sending; each expected line has "[no salt]".
  choices.note = QStringLiteral("  no salt ");
  const QMA::Plan plan = QMA::plan(input, choices, &order);
  EXPECT_EQ(plan.refusal.value_or(QString()), QLatin1String(c.refusal ? c.refusal : "")) << c.label;
  // Refused cases leave events empty, so this also checks that a refused plan sends nothing.
  EXPECT_EQ(qmpDescribe(plan.events), c.events) << c.label;
}

// Quantity positions are compared with the stock as pieces: position 3 is four and fails against
// 3, position 2 is three and passes. An edit of one piece passes even at stock 0. An unchanged
// edit resends the line's price of 7, and an open-price item does so even when changed, but the
// changed saved line with a fixed price is sent without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuendaApplyTest,
    ::testing::Values(
        ApplyCase{.label = "adding to all seats sends center, fire and no price",
                  .events = {"add q1 p- seat center prio 0 course - note [no salt] mods 1"}},
        ApplyCase{.label = "a stock of 3 refuses 4",
                  .stock = 3,
                  .quantity = 3,
                  .refusal = "The stock quantity is 3. Please, pick less quantity"},
        ApplyCase{.label = "a stock of 0 refuses adding",
                  .stock = 0,
                  .refusal = "Item is out of stock. You cant adjust more"},
        ApplyCase{.label = "a stock of 3 takes 3",
                  .stock = 3,
                  .quantity = 2,
                  .events = {"add q3 p- seat center prio 0 course - note [no salt] mods 1"}},
        ApplyCase{.label = "editing with a stock of 0 and one piece passes",
                  .stock = 0,
                  .editing = true,
                  .priority = std::nullopt,
                  .events = {"delete L1 2", "add q1 p7 seat 2 prio -1 course - note [no salt] mods 1"}},
        ApplyCase{.label = "an edited line of 3 keeps 3",
                  .editing = true,
                  .lineQuantity = 3,
                  .priority = std::nullopt,
                  .events = {"delete L1 2", "add q3 p7 seat 2 prio -1 course - note [no salt] mods 1"}},
        ApplyCase{.label = "an edited quantity is the operator's",
                  .editing = true,
                  .lineQuantity = 3,
                  .quantity = 0,
                  .priority = std::nullopt,
                  .events = {"delete L1 2", "add q1 p7 seat 2 prio -1 course - note [no salt] mods 1"}},
        ApplyCase{.label = "a saved line is removed with its reason",
                  .editing = true,
                  .savedLine = true,
                  .priority = 2,
                  .changed = true,
                  .events = {"decrement L1 Remove item",
                             "add q1 p- seat 2 prio 10 course - note [no salt] mods 1"}},
        ApplyCase{.label = "an open-price line keeps its price",
                  .editing = true,
                  .priority = std::nullopt,
                  .changed = true,
                  .itemPrice = -1,
                  .events = {"delete L1 2", "add q1 p7 seat 2 prio -1 course - note [no salt] mods 1"}},
        ApplyCase{.label = "a saved line under an order discount is refused",
                  .editing = true,
                  .savedLine = true,
                  .discount = 5,
                  .refusal = "Please, firstly remove order discount to make remove items"}));

}  // namespace

namespace {

// --- the panel over the engine, the modifiers machine and its view ---

class QuendaModifiersPanelTest : public VelmarOrderScreenTest {
 protected:
  // Adds the extra rows after the base class has put in its own, because they are copied from rows
  // 500, 600 and 700.
  void prepareReferenceData() override {
    VelmarOrderScreenTest::prepareReferenceData();
    // The club sandwich: an unnamed group with a fixed double sauce and
    // counted pickles, and a required bread of one choice.
    Json group = account->rows(QStringLiteral("s_modifier"), QStringLiteral("id = '500'"))[0];
    Json modifier = account->rows(QStringLiteral("s_modifier"), QStringLiteral("id = '600'"))[0];
    Json link = account->rows(QStringLiteral("s_modificator_s_items"), QStringLiteral("id = '700'"))[0];
    // Takes the base row by value, so one template serves several new rows. Fields that are not
    // listed keep the template's values.
    const auto row = [](Json base, std::initializer_list<std::pair<const char*, const char*>> fields) {
      for (const auto& [key, value] : fields) base[key] = value;
      return base;
    };
    // Groups and modifiers share one table; a modifier names its group in parentid.
    account->putRows(
        QStringLiteral("s_modifier"),
        Json::array({row(group, {{"id", "503"}, {"name", ""}, {"mincount", "0"}, {"maxcount", "0"}}),
                     row(modifier, {{"id", "610"},
                                    {"parentid", "503"},
                                    {"name", "Double sauce"},
                                    {"mincount", "2"},
                                    {"maxcount", "2"},
                                    {"sortindex", "1"}}),
                     row(modifier, {{"id", "611"},
                                    {"parentid", "503"},
                                    {"name", "Pickles"},
                                    {"mincount", "0"},
                                    {"maxcount", "5"},
                                    {"sortindex", "2"}}),
                     row(group, {{"id", "504"}, {"name", "Bread"}, {"mincount", "1"}, {"maxcount", "1"}}),
                     row(modifier, {{"id", "612"},
                                    {"parentid", "504"},
                                    {"name", "Sourdough"},
                                    {"mincount", "1"},
                                    {"maxcount", "1"},
                                    {"sortindex", "1"}})}));
    // Each link joins item 2016 to a whole group, so modifier_id holds a group's id here, not that
    // of a single modifier.
    account->putRows(QStringLiteral("s_modificator_s_items"),
                     Json::array({row(link, {{"id", "706"}, {"itemid", "2016"}, {"modifier_id", "503"}}),
                                  row(link, {{"id", "707"}, {"itemid", "2016"}, {"modifier_id", "504"}})}));
  }
  void SetUp() override {
    VelmarOrderScreenTest::SetUp();
    // Both tables are synced before the machine is built, so that the rows added above can be
    // found when a panel opens.
    for (const char* table : {"s_modifier", "s_modificator_s_items"})
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    // The seat labels are read from the engine at each call, not copied at setup, as no order is
    // loaded yet. Without a loaded order the list is empty.
    modifiers = std::make_shared<OrderModifiersBloc>(
        OrderModifiersBloc::Services{sl<GetLocalModifiers>(), [this] {
                                       const OrderLoaded* state = loadedState();
                                       return state ? state->seatLabels : QStringList();
                                     }});
  }
  // The order matters: the window was given a bare pointer to the panel, so it goes first. The
  // panel shares the modifiers machine and the engine and goes before the base class cleans up.
  void TearDown() override {
    view.reset();
    panel.reset();
    modifiers.reset();
    VelmarOrderScreenTest::TearDown();
  }

  // The load is handled asynchronously, so the state is awaited and then asserted. A fatal
  // assertion only leaves this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void loadOrder() {
    openShift();
    OrderEventLoaded load;
    load.objectId = QStringLiteral("101");
    load.numberOfGuests = 2;
    load.firstLoad = true;
    engine->add(std::move(load));
    spinUntil([&] { return loadedState() != nullptr; });
    ASSERT_NE(loadedState(), nullptr);
  }

  // `pageLayout`: the layout the opening page asks for, else the window's.
  void openPanel(const char* itemId, QSize size, std::optional<TOrder> edited = std::nullopt,
                 std::optional<bool> pageLayout = std::nullopt) {
    // A test may load the order itself to prepare a line; that order is then kept instead of being
    // loaded again.
    if (!loadedState()) ASSERT_NO_FATAL_FAILURE(loadOrder());
    QuendaModifiersInput input;
    if (edited) {
      input.lineModifiers = edited->modifiers;
      input.seatLabel = edited->label;
    }
    input.editedLine = edited;
    input.item = run(sl<SItemOperations>()->getItemById(QLatin1String(itemId))).value();
    if (!edited) input.seatLabel = QStringLiteral("1");
    input.currentSeat = 1;
    input.seatCount = static_cast<int>(loadedState()->seatLabels.size());
    input.courses = QStringList{QStringLiteral("1")};
    // The window's shape decides unless the page asks for a layout, so 800 by 1280 is portrait by
    // itself.
    input.portrait = pageLayout.value_or(size.height() > size.width());
    QuendaModifiersServices s{modifiers, engine, [this](const QString& text) { snacks << text; },
                              [](double v) { return QString::number(v, 'f', 2); }};
    panel = std::make_shared<QuendaModifiersPanel>(std::move(s), std::move(input));
    view =
        std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaModifiersOverlay.qml",
                                       QStringLiteral("dialog"), panel.get(), size);
    ASSERT_TRUE(view->loaded());
    // The modifiers arrive after the window has loaded. Until the machine reports completion,
    // groups and buttons cannot be checked.
    spinUntil([&] { return modifiers->state().status == OrderModifiersBlocStatus::completed; });
    settle();
  }

  // Finds a modifier button by its place in the group. Buttons are recognised by having both a
  // panel and a countText property, and sorted by index so that the order of the visual tree does
  // not matter. A position past the end gives null.
  QQuickItem* button(int position) {
    std::vector<QQuickItem*> found;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* parent) {
      for (QQuickItem* child : parent->childItems()) {
        if (child->property("panel").isValid() && child->property("countText").isValid())
          found.push_back(child);
        walk(child);
      }
    };
    walk(view->view().rootObject());
    std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
      return a->property("index").toInt() < b->property("index").toInt();
    });
    return position < static_cast<int>(found.size()) ? found[static_cast<std::size_t>(position)] : nullptr;
  }

  // The pointers lead into the current order state, so fetch them again after each change. Without
  // a loaded order the list is empty.
  std::vector<const TOrder*> linesOf(const char* itemId) const {
    std::vector<const TOrder*> found;
    if (const OrderLoaded* state = loadedState())
      for (const TOrder& line : state->tOrders)
        if (line.itemid == QLatin1String(itemId)) found.push_back(&line);
    return found;
  }

  std::shared_ptr<OrderModifiersBloc> modifiers;
  std::shared_ptr<QuendaModifiersPanel> panel;
  std::unique_ptr<ScreenWindow> view;
  QStringList snacks;
};

TEST_F(QuendaModifiersPanelTest, LandscapeChoosesExtrasAndAddsTheLine) {
  ASSERT_NO_FATAL_FAILURE(openPanel("2008", QSize(1920, 1080)));
  EXPECT_EQ(modifiers->state().selectedSeatName, QStringLiteral("Seat 1"));
  ASSERT_TRUE(panel->hasGroups());
  EXPECT_EQ(panel->tabRows().front().name, QStringLiteral("Extras"));
  EXPECT_EQ(view->text(QStringLiteral("quendaModifiersItemName")), QStringLiteral("CHEESEBURGER"));
  EXPECT_TRUE(view->shows(QStringLiteral("quendaQuantityKeypad")));
  EXPECT_EQ(view->text(QStringLiteral("quendaModifiersCounter")), QString());
  // The button is looked up again on each pass, as a tap may change the view.
  for (int position : {0, 1}) {
    QQuickItem* tile = button(position);
    ASSERT_NE(tile, nullptr);
    view->tap(tile);
    settle();
  }
  EXPECT_EQ(button(0)->property("color").value<QColor>(), QColor::fromRgba(0xFFAED13A));
  ASSERT_TRUE(view->tap(QStringLiteral("quendaQuantity3")));
  // Key 3 means three pieces, which the machine stores as position 2.
  spinUntil([&] { return modifiers->state().selectedQuantity == 2; });
  ASSERT_EQ(modifiers->state().selectedQuantity, 2);
  ASSERT_TRUE(view->tap(QStringLiteral("quendaModifiersApply")));
  // Three pieces, each with both extras.
  const auto pieces = [&] {
    // Adds up quantities so that the check holds whether the three pieces come as one line or as
    // several.
    double total = 0;
    for (const TOrder* line : linesOf("2008")) total += line->quantity;
    return total;
  };
  spinUntil([&] { return pieces() == 3; });
  EXPECT_EQ(pieces(), 3);
  ASSERT_FALSE(linesOf("2008").empty());
  EXPECT_EQ(linesOf("2008").front()->modifiers.size(), 2u);
  EXPECT_FALSE(panel->isOpen());
  // Applying also resets the machine, which happens a little after the panel has closed.
  spinUntil([&] { return modifiers->state().status == OrderModifiersBlocStatus::initial; });
  EXPECT_EQ(modifiers->state().status, OrderModifiersBlocStatus::initial);
}

TEST_F(QuendaModifiersPanelTest, AnItemWithoutModifiersSaysSoAndAddsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(openPanel("2002", QSize(1920, 1080)));
  EXPECT_FALSE(panel->hasGroups());
  EXPECT_EQ(view->text(QStringLiteral("quendaModifiersNone")), QStringLiteral("Bruschetta has no modifiers"));
  // With no groups there is no minimum to meet, so Apply is available at once.
  EXPECT_TRUE(panel->applyEnabled());
  ASSERT_TRUE(view->tap(QStringLiteral("quendaModifiersApply")));
  spinUntil([&] { return !linesOf("2002").empty(); });
  EXPECT_EQ(linesOf("2002").size(), 1u);
}

TEST_F(QuendaModifiersPanelTest, TheSeatSelectorSetsSeatCourseAndPriority) {
  ASSERT_NO_FATAL_FAILURE(openPanel("2002", QSize(1920, 1080)));
  ASSERT_TRUE(view->tap(QStringLiteral("quendaModifiersSeat")));
  settle();
  EXPECT_TRUE(view->shows(QStringLiteral("quendaSeatSelector")));
  // Compares the view with the panel's own answer, so the check holds whether or not the button is
  // offered.
  EXPECT_EQ(view->shows(QStringLiteral("quendaSeatAll")), panel->allShown());
  ASSERT_TRUE(view->tap(QStringLiteral("quendaSeatButton2")));
  spinUntil([&] { return modifiers->state().selectedSeatName == QStringLiteral("Seat 2"); });
  EXPECT_EQ(modifiers->state().selectedSeat, 2);
  ASSERT_TRUE(view->tap(QStringLiteral("quendaPriority0")));
  settle();
  EXPECT_EQ(panel->priorityIndex(), 0);
  // The panel was given one course, and the last position always reads as a new one.
  EXPECT_EQ(panel->courseLabels(), QStringList{QStringLiteral("New course")});
  // Cancel puts back the seat and the priority it was opened with.
  EXPECT_TRUE(view->shows(QStringLiteral("quendaSeatSelectorOk")));
  ASSERT_TRUE(view->tap(QStringLiteral("quendaSeatSelectorCancel")));
  spinUntil([&] { return modifiers->state().selectedSeatName == QStringLiteral("Seat 1"); });
  EXPECT_FALSE(panel->selectorOpen());
  EXPECT_EQ(modifiers->state().selectedSeat, 1);
  // Position 1 is Fire, the choice a new line starts with.
  EXPECT_EQ(panel->priorityIndex(), 1);
  // OK keeps what was chosen.
  ASSERT_TRUE(view->tap(QStringLiteral("quendaModifiersSeat")));
  settle();
  ASSERT_TRUE(view->tap(QStringLiteral("quendaSeatButton2")));
  ASSERT_TRUE(view->tap(QStringLiteral("quendaPriority0")));
  spinUntil([&] { return modifiers->state().selectedSeatName == QStringLiteral("Seat 2"); });
  ASSERT_TRUE(view->tap(QStringLiteral("quendaSeatSelectorOk")));
  settle();
  EXPECT_FALSE(panel->selectorOpen());
  EXPECT_EQ(modifiers->state().selectedSeat, 2);
  EXPECT_EQ(panel->priorityIndex(), 0);
  // While the order reloads the selector shows nothing.
  engine->add(OrderShowLoading{});
  // The loading state takes the place of the loaded one, so loadedState() turns null.
  spinUntil([&] { return loadedState() == nullptr; });
  EXPECT_FALSE(panel->orderLoaded());
}

TEST_F(QuendaModifiersPanelTest, PortraitHasTabsInARowAndBackResetsTheMachine) {
  ASSERT_NO_FATAL_FAILURE(openPanel("2008", QSize(800, 1280)));
  EXPECT_FALSE(view->shows(QStringLiteral("quendaQuantityKeypad")));
  EXPECT_FALSE(view->shows(QStringLiteral("quendaModifiersUp")));
  QQuickItem* tabs = view->item(QStringLiteral("quendaModifiersTabs"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->property("orientation").toInt(), 1);  // ListView.Horizontal
  ASSERT_TRUE(view->tap(QStringLiteral("quendaModifiersBack")));
  spinUntil([&] { return modifiers->state().status == OrderModifiersBlocStatus::initial; });
  EXPECT_FALSE(panel->isOpen());
  EXPECT_TRUE(linesOf("2008").empty());
}

// The portrait order page opens the panel as the landscape page does; in an
// upright window it is drawn upright, and Apply adds the item with the
// ticked modifier and closes the panel, leading nowhere else.
TEST_F(QuendaModifiersPanelTest, AnUprightWindowDrawsTheUprightPanelAndApplyAddsTheTickedItem) {
  // The page asks for the landscape layout while the window is upright. The checks below expect
  // the window's shape to decide how the panel is drawn.
  ASSERT_NO_FATAL_FAILURE(openPanel("2008", QSize(1080, 1920), std::nullopt, false));
  QQuickItem* tabs = view->item(QStringLiteral("quendaModifiersTabs"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->property("orientation").toInt(), 1);  // ListView.Horizontal
  EXPECT_FALSE(view->shows(QStringLiteral("quendaModifiersUp")));
  // Stays -1 if no row has the name, which the assertion after the loop catches before it is used
  // as a position.
  int avocado = -1;
  for (std::size_t i = 0; i < panel->buttonRows().size(); ++i)
    if (panel->buttonRows()[i].name == QStringLiteral("Avocado")) avocado = static_cast<int>(i);
  ASSERT_GE(avocado, 0);
  ASSERT_NE(button(avocado), nullptr);
  view->tap(button(avocado));
  settle();
  ASSERT_TRUE(panel->buttonRows()[static_cast<std::size_t>(avocado)].selected);
  ASSERT_TRUE(view->tap(QStringLiteral("quendaModifiersApply")));
  spinUntil([&] { return !linesOf("2008").empty(); });
  ASSERT_EQ(linesOf("2008").size(), 1u);
  ASSERT_EQ(linesOf("2008").front()->modifiers.size(), 1u);
  EXPECT_EQ(linesOf("2008").front()->modifiers.front().name, QStringLiteral("Avocado"));
  EXPECT_FALSE(panel->isOpen());
  EXPECT_FALSE(loadedState()->navigateTo == NavigateTo::checkout);
}

TEST_F(QuendaModifiersPanelTest, EditingALineStartsFromItsOwnQuantityPriorityAndNoteAndReplacesIt) {
  ASSERT_NO_FATAL_FAILURE(loadOrder());
  OrderEventTOrdersAddedFromQuenda add;
  add.itemId = QStringLiteral("2002");
  add.item = run(sl<SItemOperations>()->getItemById(QStringLiteral("2002"))).value();
  add.quantity = 1;
  add.seatName = QStringLiteral("1");
  add.note = QStringLiteral("warm");
  engine->add(std::move(add));
  spinUntil([&] { return !linesOf("2002").empty(); });
  ASSERT_EQ(linesOf("2002").size(), 1u);
  // A copy, because the engine's line goes away when it is replaced and its id is still needed for
  // comparison. The changes below do not touch the order itself.
  TOrder line = *linesOf("2002").front();
  line.quantity = 3;  // as the line list hands a line of three on
  line.print_priority = -1;
  ASSERT_NO_FATAL_FAILURE(openPanel("2002", QSize(1920, 1080), line));
  // The line's quantity of 3 becomes position 2 without the operator touching the keypad.
  spinUntil([&] { return modifiers->state().selectedQuantity == 2; });
  EXPECT_EQ(modifiers->state().selectedQuantity, 2);
  EXPECT_EQ(panel->note(), QStringLiteral("warm"));
  // The line's priority of -1 is not among the choices, so no position is selected; applying must
  // still send -1 back.
  EXPECT_EQ(panel->priorityIndex(), -1);
  EXPECT_EQ(modifiers->state().selectedSeatName, QStringLiteral("Seat 1"));
  ASSERT_TRUE(view->tap(QStringLiteral("quendaModifiersApply")));
  const auto pieces = [&] {
    double total = 0;
    for (const TOrder* l : linesOf("2002")) total += l->quantity;
    return total;
  };
  // Removal and adding are separate events, so the total passes through other values. The wait
  // ends only when there are three pieces and the first line has a new id.
  spinUntil(
      [&] { return pieces() == 3 && (linesOf("2002").empty() || linesOf("2002").front()->id != line.id); });
  EXPECT_EQ(pieces(), 3);
  ASSERT_FALSE(linesOf("2002").empty());
  EXPECT_NE(linesOf("2002").front()->id, line.id);
  EXPECT_EQ(linesOf("2002").front()->note, QStringLiteral("warm"));
  EXPECT_EQ(linesOf("2002").front()->print_priority, -1);
}

TEST_F(QuendaModifiersPanelTest, AnUnnamedGroupAndARequiredSingleModifierFromTheCatalogue) {
  ASSERT_NO_FATAL_FAILURE(openPanel("2016", QSize(1920, 1080)));
  ASSERT_EQ(panel->tabRows().size(), 2u);
  // The required bread comes first; its only choice goes with the line.
  EXPECT_EQ(panel->tabRows()[0].name, QStringLiteral("Bread"));
  EXPECT_EQ(panel->tabRows()[0].limits, QStringLiteral("Min 1, Max 1"));
  EXPECT_EQ(panel->counterText(), QStringLiteral("1/2"));
  // The bread's own minimum of 1 does not meet the group's minimum by itself; it has to be tapped
  // first.
  EXPECT_FALSE(panel->applyEnabled());
  panel->tapTab(1);
  EXPECT_EQ(view->text(QStringLiteral("quendaModifiersGroupTitle")),
            QStringLiteral("Modifiers group not specified"));
  ASSERT_EQ(panel->buttonRows().size(), 2u);
  // Own limits of 2 and 2 leave nothing to adjust, while the pickles' 0 to 5 need a counter.
  EXPECT_FALSE(panel->buttonRows()[0].countShown);  // the fixed double sauce
  EXPECT_TRUE(panel->buttonRows()[1].countShown);
  panel->tapModifier(0);
  EXPECT_EQ(panel->buttonRows()[0].countText, QStringLiteral("2.0"));
  // Apply with the bread unchosen goes back to it and sends nothing.
  panel->apply();
  // The unmet group is shown again and the panel stays open, so the sauce chosen in the other
  // group is kept.
  EXPECT_EQ(panel->currentGroup(), 0);
  EXPECT_TRUE(panel->isOpen());
  panel->tapModifier(0);
  EXPECT_TRUE(panel->applyEnabled());
  panel->apply();
  spinUntil([&] { return !linesOf("2016").empty(); });
  ASSERT_EQ(linesOf("2016").size(), 1u);
  // The sauce and the bread, counted as entries: two pieces of sauce are still one modifier on the
  // line.
  EXPECT_EQ(linesOf("2016").front()->modifiers.size(), 2u);
}

}  // namespace
