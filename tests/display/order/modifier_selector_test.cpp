/*
 * Checks the rules by which a selector lets modifiers be chosen for an order line: group order,
 * minimum and maximum, defaults, and what applying the choice does to the order. The tests build
 * modifiers whose group limits are text, pass them to a selector, change the choice with tap,
 * increment and decrement, and read it back through the selection, the headers and apply. A
 * selector built from modifiers alone is for a new line; one that also gets a line starts from
 * that line's modifiers and note.
 */
#include <gtest/gtest.h>

#include "display/order/modifier_selector.h"

namespace {

// Group limits are repeated on each modifier, so those of one group should be given the same
// values. They stay text, which lets tests pass forms such as \"1.0\" or an empty string.
SModifier modifierIn(const char* id, const char* group, const char* groupName, const char* groupMin,
                     const char* groupMax, const char* minCount = "0", const char* maxCount = "-1") {
  SModifier made;
  made.id = QLatin1String(id);
  made.name = QStringLiteral("Extra ") + made.id;
  made.groupid = QLatin1String(group);
  made.groupname = QLatin1String(groupName);
  made.groupmin = QLatin1String(groupMin);
  made.groupmax = QLatin1String(groupMax);
  made.mincount = QLatin1String(minCount);
  made.maxcount = QLatin1String(maxCount);
  made.price = 1;
  return made;
}

// The unit quantity is the count per one of the parent line, the quantity the count for the whole
// line. Two per unit on a line of three gives 2 and 6.
TOrder modifierLine(const SModifier& modifier, double unitQuantity, double quantity) {
  TOrder line;
  line.id = QStringLiteral("M") + modifier.id;
  line.modifierId = modifier.id;
  line.unit_quantity = unitQuantity;
  line.quantity = quantity;
  return line;
}

// The selector sorts its groups, so an index cannot be taken from the order in which modifiers
// were passed. An unknown id fails the test but does not stop it.
size_t groupOf(const ModifierSelector& selector, const char* id) {
  for (size_t i = 0; i < selector.groups().size(); ++i) {
    if (selector.groups()[i].id == QLatin1String(id)) return i;
  }
  ADD_FAILURE() << "no group " << id;
  return 0;
}

TEST(ModifierSelectorTest, RequiredGroupsComeFirstAndHeadersCountTheChoice) {
  const SModifier sauce1 = modifierIn("s1", "g1", "Sauces", "0", "3");
  const SModifier sauce2 = modifierIn("s2", "g1", "Sauces", "0", "3");
  const SModifier side = modifierIn("d1", "g2", "Sides", "1", "0");
  const SModifier bread = modifierIn("b1", "g3", "Bread", "0", "0");
  ModifierSelector selector({sauce1, sauce2, bread, side});
  ASSERT_EQ(selector.groups().size(), 3u);
  // Sides has a minimum of 1 and moves to the front though it was passed last. Bread also comes
  // before Sauces, which was passed first.
  EXPECT_EQ(selector.groups()[0].id, "g2");
  EXPECT_EQ(selector.groups()[1].id, "g3");
  EXPECT_EQ(selector.groups()[2].id, "g1");

  const size_t sauces = groupOf(selector, "g1");
  selector.tap(sauces, sauce1);
  selector.tap(sauces, sauce2);
  // With a maximum the header shows chosen out of allowed, here 2 of 3; with a maximum of 0 it
  // shows just the count, as in \" *2\" below. The leading space belongs to the text.
  EXPECT_EQ(selector.header(sauces).counts, " (2/3)");
  EXPECT_FALSE(selector.header(sauces).required);
  const size_t sides = groupOf(selector, "g2");
  selector.increment(sides, side);
  selector.increment(sides, side);
  EXPECT_EQ(selector.header(sides).counts, " *2");
  EXPECT_TRUE(selector.header(sides).required);
}

// The maximum has to be read as a number: comparing it with the text \"1\" would miss \"1.0\" and
// leave the group unchosen.
TEST(ModifierSelectorTest, AOneModifierRequiredGroupStartsChosenWhateverItsMaximumLooksLike) {
  for (const char* maximum : {"1", "1.0"}) {
    SCOPED_TRACE(maximum);
    const SModifier only = modifierIn("m1", "g1", "Size", "1", maximum);
    ModifierSelector fresh({only});
    EXPECT_DOUBLE_EQ(fresh.selection().countOf(only), 1);
    EXPECT_TRUE(fresh.applyEnabled());

    TOrder edited;
    edited.id = QStringLiteral("L1");
    // One per unit on a line of two. The expected count of 1 shows that the unit quantity is read
    // and that the automatic choice is not added on top.
    edited.modifiers = {modifierLine(only, 1, 2)};
    ModifierSelector editing({only}, edited);
    EXPECT_DOUBLE_EQ(editing.selection().countOf(only), 1);
  }
}

TEST(ModifierSelectorTest, AFullGroupRefusesMoreAndReportsTheStepThatFilledIt) {
  const SModifier a = modifierIn("a", "g1", "Toppings", "0", "3");
  const SModifier b = modifierIn("b", "g1", "Toppings", "0", "3");
  ModifierSelector selector({a, b});
  EXPECT_FALSE(selector.increment(0, a));
  EXPECT_FALSE(selector.increment(0, a));
  // The third step fills the group, 2 of a and 1 of b, and returns true. The next is refused and
  // returns false as well, so false alone does not mean that the step was taken.
  EXPECT_TRUE(selector.increment(0, b));
  EXPECT_FALSE(selector.increment(0, b));
  EXPECT_DOUBLE_EQ(selector.selection().groupTotal("g1"), 3);

  // Taken exactly twice: in and out in one step, the key staying at 0.
  const SModifier pair = modifierIn("p", "g2", "Pair", "0", "0", "2", "2");
  ModifierSelector fixed({pair});
  fixed.increment(0, pair);
  EXPECT_DOUBLE_EQ(fixed.selection().countOf(pair), 2);
  fixed.decrement(0, pair);
  EXPECT_DOUBLE_EQ(fixed.selection().countOf(pair), 0);
  // The entry remains with count 0, so finding an id in the selection does not prove it is chosen;
  // isModifierSelected looks at the count.
  EXPECT_NE(fixed.selection().findById("p"), nullptr);
  EXPECT_FALSE(OrderUtils::isModifierSelected(pair, fixed.selection()));
}

TEST(ModifierSelectorTest, ApplyWaitsForEveryGroupMinimum) {
  struct Case {
    const char* minimum;
    bool enabled;
  };
  // With a minimum of 2, one tap gives 1 and apply stays off until the second. A negative, zero or
  // empty minimum asks for nothing.
  for (const Case& c : {Case{"2", false}, Case{"-1", true}, Case{"0", true}, Case{"", true}}) {
    SCOPED_TRACE(c.minimum);
    const SModifier a = modifierIn("a", "g1", "Sides", c.minimum, "0");
    const SModifier b = modifierIn("b", "g1", "Sides", c.minimum, "0");
    ModifierSelector selector({a, b});
    selector.tap(0, a);
    EXPECT_EQ(selector.applyEnabled(), c.enabled);
    selector.tap(0, b);
    EXPECT_TRUE(selector.applyEnabled());
  }
}

TEST(ModifierSelectorTest, SingleChoiceTapsReplaceOrEmptyTheChoice) {
  const SModifier r1 = modifierIn("r1", "g1", "Bread", "1", "1");
  const SModifier r2 = modifierIn("r2", "g1", "Bread", "1", "1");
  ModifierSelector required({r1, r2});
  required.tap(0, r1);
  // A second tap on the chosen modifier must not empty a required group; tapping the other one
  // replaces it.
  required.tap(0, r1);
  EXPECT_TRUE(OrderUtils::isModifierSelected(r1, required.selection()));
  required.tap(0, r2);
  EXPECT_FALSE(OrderUtils::isModifierSelected(r1, required.selection()));
  EXPECT_TRUE(OrderUtils::isModifierSelected(r2, required.selection()));

  const SModifier o1 = modifierIn("o1", "g2", "Ice", "0", "1");
  const SModifier o2 = modifierIn("o2", "g2", "Ice", "0", "1");
  ModifierSelector optional({o1, o2});
  optional.tap(0, o1);
  // With a minimum of 0 the same second tap takes the choice back.
  optional.tap(0, o1);
  EXPECT_DOUBLE_EQ(optional.selection().groupTotal("g2"), 0);
}

// Works on its own copy, so the modifier passed in keeps its mark unchanged.
SModifier byDefault(SModifier modifier) {
  modifier.is_default = QStringLiteral("1");
  return modifier;
}

// A modifier the back office marks default is chosen when a new line's
// selector opens, within its group's rule; an edited line keeps its own.
TEST(ModifierSelectorTest, DefaultModifiersStartChosenOnANewLineOnly) {
  // The last two numbers are the expected counts of the small and the medium modifier. When both
  // are defaults and the maximum is 1, the first wins, giving 1 and 0; \"1.0\" must limit in the
  // same way. A maximum of 0 lets both in.
  const struct Case {
    const char* name;
    const char* groupMin;
    const char* groupMax;
    bool firstDefault;
    bool secondDefault;
    double first;
    double second;
  } cases[] = {
      {"requiredSingleTakesItsDefault", "1", "1", false, true, 0, 1},
      {"optionalSingleTakesItsDefault", "0", "1", false, true, 0, 1},
      {"singleGroupTakesOneOfTwoDefaults", "1", "1", true, true, 1, 0},
      {"openGroupTakesEveryDefault", "0", "0", true, true, 1, 1},
      {"groupMaximumHoldsTheDefaults", "0", "1.0", true, true, 1, 0},
      {"noDefaultNoChoice", "0", "3", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SModifier small = modifierIn("sm", "g1", "Size", c.groupMin, c.groupMax);
    SModifier medium = modifierIn("md", "g1", "Size", c.groupMin, c.groupMax);
    // The marks are set before the selector is built, because the defaults are chosen on
    // construction.
    if (c.firstDefault) small = byDefault(small);
    if (c.secondDefault) medium = byDefault(medium);
    ModifierSelector fresh({small, medium});
    EXPECT_DOUBLE_EQ(fresh.selection().countOf(small), c.first);
    EXPECT_DOUBLE_EQ(fresh.selection().countOf(medium), c.second);

    // A line without modifiers stays that way even when the group requires one: the defaults must
    // not change what was already ordered.
    TOrder edited;
    edited.id = QStringLiteral("L1");
    ModifierSelector editing({small, medium}, edited);
    EXPECT_DOUBLE_EQ(editing.selection().groupTotal(QStringLiteral("g1")), 0) << "an edited line keeps its choice";
  }
}

TEST(ModifierSelectorTest, ApplyRaisesAMatchingLineElseAddsOneAndAnEditKeepsTheLine) {
  const SModifier a = modifierIn("a", "g1", "Toppings", "0", "0");
  const SModifier b = modifierIn("b", "g1", "Toppings", "0", "0");

  TOrder edited;
  edited.id = QStringLiteral("L9");
  edited.note = QStringLiteral("Hot");
  edited.modifiers = {modifierLine(a, 2, 6), modifierLine(b, 1, 3)};
  ModifierSelector editing({a, b}, edited);
  EXPECT_DOUBLE_EQ(editing.selection().countOf(a), 2);
  EXPECT_DOUBLE_EQ(editing.selection().countOf(b), 1);
  EXPECT_EQ(editing.note(), "Hot");
  // An edit stays an edit even with no lines to compare against.
  EXPECT_EQ(editing.apply({}).kind, ModifierSelector::Apply::Kind::editLine);

  ModifierSelector fresh({a, b});
  fresh.tap(0, a);
  fresh.setNote(QStringLiteral("a,b."));
  // The comma and the full stop are dropped from the note, and the cleaned text is what must equal
  // the note of a line.
  EXPECT_EQ(fresh.note(), "ab");
  TOrder single;
  single.id = QStringLiteral("L1");
  single.note = QStringLiteral("ab");
  single.quantity = 1;
  single.modifiers = {modifierLine(a, 1, 1)};
  // Same note and same modifier per unit, but a quantity of 2. It is listed first and still passed
  // over for L1, so a match also depends on the line's quantity; offered alone, it leads to a new
  // line.
  TOrder doubled = single;
  doubled.id = QStringLiteral("L2");
  doubled.quantity = 2;
  doubled.modifiers = {modifierLine(a, 1, 2)};
  const ModifierSelector::Apply raised = fresh.apply({doubled, single});
  EXPECT_EQ(raised.kind, ModifierSelector::Apply::Kind::incrementLine);
  EXPECT_EQ(raised.lineId, "L1");
  EXPECT_EQ(fresh.apply({doubled}).kind, ModifierSelector::Apply::Kind::addLine);
}

}  // namespace
