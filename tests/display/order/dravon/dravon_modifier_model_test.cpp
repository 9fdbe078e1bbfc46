/*
 * Drives the modifier controller as the selector does: load the modifiers, tap or use plus and
 * minus, then read the groups, the choice and the header badges. Modifiers arrive as a flat list
 * and are gathered into groups, and calls address a group by its index in the sorted list, so load
 * has to come before any tap. A controller built from an order line starts with that line's
 * modifiers and ends in editUpdate, while a new entry ends in findExisting. Helpers turn groups
 * and choices into short strings, so one comparison covers ids, counts and order.
 */
#include <gtest/gtest.h>

#include "display/order/dravon/modifiers/dravon_modifier_model.h"

namespace {

using Badge = ModifierController::Badge;

// Limits are passed as text because the model reads them itself, including empty, negative and
// unreadable ones. A maximum of "0" means the group has no upper limit.
SModifier groupModifier(const QString& id, const QString& group, const QString& min, const QString& max,
                        const QString& groupName = QStringLiteral("G")) {
  SModifier m;
  m.id = id;
  m.name = id;
  m.groupid = group;
  m.groupname = groupName;
  m.groupmin = min;
  m.groupmax = max;
  m.price = 1;
  return m;
}

// Builds a modifier as it sits inside an order line. How often it was chosen is in unit_quantity,
// which is where a controller made from the line takes its starting counts.
TOrder dravonModifierLine(const QString& modifierId, double units) {
  TOrder line;
  line.id = QStringLiteral("ml-") + modifierId;
  line.itemid = modifierId;
  line.modifierId = modifierId;
  line.unit_quantity = units;
  return line;
}

QStringList groupIds(const ModifierController& c) {
  QStringList ids;
  for (const auto& g : c.groups()) ids << g.id;
  return ids;
}

// Writes each chosen modifier as "id=count", so a wrong count shows up as clearly as a wrong id.
// The selection is held in a local so that it lives as long as the loop over its entries.
QStringList chosenIds(const ModifierController& c) {
  QStringList ids;
  const ModifierSelection chosen = c.chosen();
  for (const auto& e : chosen.entries()) ids << QStringLiteral("%1=%2").arg(e.modifier.id).arg(e.count);
  return ids;
}

// Groups are sorted by minimum, highest first: two needs 2, one needs 1, and the rest need
// nothing. An unreadable minimum such as "abc" sorts with the zeros. The two modifiers of group
// two are loaded apart and still end up in one group.
TEST(DravonModifierModel, GroupsComeByMinimumAndDoneWaitsForThem) {
  ModifierController c;
  c.load(
      {groupModifier(QStringLiteral("free1"), QStringLiteral("free"), QStringLiteral("0"),
                     QStringLiteral("0")),
       groupModifier(QStringLiteral("odd1"), QStringLiteral("odd"), QStringLiteral("abc"),
                     QStringLiteral("2")),
       groupModifier(QStringLiteral("two1"), QStringLiteral("two"), QStringLiteral("2"), QStringLiteral("4")),
       groupModifier(QStringLiteral("one1"), QStringLiteral("one"), QStringLiteral("1"), QStringLiteral("1")),
       groupModifier(QStringLiteral("tie1"), QStringLiteral("tie"), QStringLiteral("0"), QStringLiteral("3")),
       groupModifier(QStringLiteral("two2"), QStringLiteral("two"), QStringLiteral("2"),
                     QStringLiteral("4"))});
  EXPECT_EQ(groupIds(c), (QStringList{QStringLiteral("two"), QStringLiteral("one"), QStringLiteral("free"),
                                      QStringLiteral("odd"), QStringLiteral("tie")}));
  EXPECT_FALSE(c.minimumsMet());
  EXPECT_FALSE(c.groupComplete(0));
  EXPECT_TRUE(c.groupComplete(3));  // the unreadable minimum is optional

  // Index 0 is group two after sorting, although it was not loaded first. Its two picks complete
  // that group, but minimumsMet stays false until group one has its pick as well.
  c.tap(0, c.groups()[0].modifiers[0]);
  c.tap(0, c.groups()[0].modifiers[1]);
  EXPECT_TRUE(c.groupComplete(0));
  EXPECT_FALSE(c.minimumsMet());
  c.tap(1, c.groups()[1].modifiers[0]);
  EXPECT_TRUE(c.minimumsMet());

  // Minimums of 0 and -1 ask for nothing, so Done is available at once. The same holds when there
  // are no groups at all.
  ModifierController optional;
  optional.load(
      {groupModifier(QStringLiteral("a"), QStringLiteral("g"), QStringLiteral("0"), QStringLiteral("2")),
       groupModifier(QStringLiteral("b"), QStringLiteral("h"), QStringLiteral("-1"), QStringLiteral("0"))});
  EXPECT_TRUE(optional.minimumsMet());
  ModifierController none;
  none.load({});
  EXPECT_TRUE(none.minimumsMet());
}

// Taps behave differently by group limits: exactly one, one or none, or free. Sorted by minimum,
// the groups are one at 0, opt at 1 and free at 2, and the steps below use those indexes.
TEST(DravonModifierModel, GroupRulesOfATap) {
  const SModifier a =
      groupModifier(QStringLiteral("a"), QStringLiteral("one"), QStringLiteral("1"), QStringLiteral("1"));
  const SModifier b =
      groupModifier(QStringLiteral("b"), QStringLiteral("one"), QStringLiteral("1"), QStringLiteral("1"));
  const SModifier c =
      groupModifier(QStringLiteral("c"), QStringLiteral("opt"), QStringLiteral("0"), QStringLiteral("1"));
  const SModifier d =
      groupModifier(QStringLiteral("d"), QStringLiteral("opt"), QStringLiteral("0"), QStringLiteral("1"));
  const SModifier e =
      groupModifier(QStringLiteral("e"), QStringLiteral("free"), QStringLiteral("0"), QStringLiteral("0"));
  SModifier fixed =
      groupModifier(QStringLiteral("f"), QStringLiteral("free"), QStringLiteral("0"), QStringLiteral("0"));
  // Equal minimum and maximum counts leave two possible states, so a tap jumps from 0 straight to
  // 3 and the next one goes back to 0.
  fixed.mincount = QStringLiteral("3");
  fixed.maxcount = QStringLiteral("3");

  struct Step {
    size_t group;
    SModifier modifier;
  };
  struct Case {
    const char* name;
    std::vector<Step> taps;
    QStringList chosen;
    // The group shown after the taps. A tap in group 0 leads to 1 and one in group 1 leads to 2,
    // even when the tap took the choice away.
    int selectedGroup;
  };
  const Case cases[] = {
      {"exactly one: the second choice moves", {{0, a}, {0, b}}, {QStringLiteral("b=1")}, 1},
      {"exactly one: the choice tapped again goes", {{0, a}, {0, a}}, {}, 1},
      {"one or none: replace", {{1, c}, {1, d}}, {QStringLiteral("d=1")}, 2},
      {"one or none: clear", {{1, c}, {1, c}}, {}, 2},
      // The last group's choice has no next group to move to.
      {"free: select", {{2, e}}, {QStringLiteral("e=1")}, 0},
      {"fixed count: 0 to 3", {{2, fixed}}, {QStringLiteral("f=3")}, 0},
      {"fixed count back to 0 is not chosen", {{2, fixed}, {2, fixed}}, {}, 0},
      {"fixed count again", {{2, fixed}, {2, fixed}, {2, fixed}}, {QStringLiteral("f=3")}, 0},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    // A fresh model for each case, since choices and the selected group carry over from tap to
    // tap.
    ModifierController model;
    model.load({a, b, c, d, e, fixed});
    for (const Step& s : cs.taps) model.tap(s.group, s.modifier);
    EXPECT_EQ(chosenIds(model), cs.chosen);
    EXPECT_EQ(model.selectedGroup(), cs.selectedGroup);
  }
}

// Plus and minus respect the limits of the group and of the modifier, while a tap on a chosen
// button may still go under the group minimum.
TEST(DravonModifierModel, PlusMinusAndMinimumAndMaximum) {
  const SModifier x =
      groupModifier(QStringLiteral("x"), QStringLiteral("two"), QStringLiteral("2"), QStringLiteral("4"));
  const SModifier y =
      groupModifier(QStringLiteral("y"), QStringLiteral("two"), QStringLiteral("2"), QStringLiteral("4"));
  SModifier capped =
      groupModifier(QStringLiteral("z"), QStringLiteral("cap"), QStringLiteral("0"), QStringLiteral("0"));
  // This limit belongs to the modifier itself. Its group has no maximum, so the stop at 2 can only
  // come from maxcount.
  capped.maxcount = QStringLiteral("2");
  ModifierController model;
  model.load({x, y, capped});

  EXPECT_FALSE(model.minusAllowed(0, x));  // nothing at 0
  model.tap(0, x);
  model.plus(0, x);
  EXPECT_EQ(model.countOf(0, x), 2);
  EXPECT_FALSE(model.minusAllowed(0, x));  // the group would fall under 2
  // Calling minus directly must change nothing when it is not allowed, so the rule holds in the
  // model and not only in the state of the button.
  model.minus(0, x);
  EXPECT_EQ(model.countOf(0, x), 2);
  model.tap(0, x);  // a tap on the chosen button still takes one
  EXPECT_EQ(model.countOf(0, x), 1);

  model.plus(1, capped);
  model.plus(1, capped);
  EXPECT_FALSE(model.plusAllowed(1, capped));
  // The third plus is ignored and the count stays at 2.
  model.plus(1, capped);
  EXPECT_EQ(model.countOf(1, capped), 2);

  // The group limit keeps plus within 4.
  for (int i = 0; i < 6; ++i) model.plus(0, y);
  // One x is still chosen here, so of the six presses on y three fit: 1 + 3 = 4.
  EXPECT_EQ(model.groupCount(0), 4);
}

// A line can arrive with more modifiers than its group now permits. The surplus is removed at the
// next change, in whichever group that change happens.
TEST(DravonModifierModel, AnEditedLineOverItsGroupMaximumIsBroughtWithinIt) {
  const SModifier x =
      groupModifier(QStringLiteral("x"), QStringLiteral("g"), QStringLiteral("0"), QStringLiteral("2"));
  const SModifier y =
      groupModifier(QStringLiteral("y"), QStringLiteral("g"), QStringLiteral("0"), QStringLiteral("2"));
  const SModifier w =
      groupModifier(QStringLiteral("w"), QStringLiteral("h"), QStringLiteral("0"), QStringLiteral("0"));
  TOrder line;
  line.id = QStringLiteral("l1");
  // The line holds 3 + 1 = 4 units in a group that allows 2. Two units have to go, and both come
  // off x, which leaves x=1 and y=1.
  line.modifiers = {dravonModifierLine(QStringLiteral("x"), 3), dravonModifierLine(QStringLiteral("y"), 1)};
  ModifierController model(line);
  model.load({x, y, w});
  model.tap(1, w);  // any change checks every group
  EXPECT_EQ(model.groupCount(0), 2);
  EXPECT_EQ(chosenIds(model),
            (QStringList{QStringLiteral("x=1"), QStringLiteral("y=1"), QStringLiteral("w=1")}));
  // The update sent for the edited line must hold the same corrected counts the screen shows, not
  // the ones the line came with.
  EXPECT_EQ(chosenIds(model), [&] {
    QStringList sent;
    const ModifierSelection selection = model.editUpdate({}).selection;
    for (const auto& e : selection.entries()) sent << QStringLiteral("%1=%2").arg(e.modifier.id).arg(e.count);
    return sent;
  }());
}

// The exactly-one check follows the group that went over one, not the
// group of the button just tapped.
TEST(DravonModifierModel, ExactlyOneActsOnTheGroupThatWentOverOne) {
  const SModifier a =
      groupModifier(QStringLiteral("a"), QStringLiteral("one"), QStringLiteral("1"), QStringLiteral("1"));
  const SModifier b =
      groupModifier(QStringLiteral("b"), QStringLiteral("one"), QStringLiteral("1"), QStringLiteral("1"));
  const SModifier e =
      groupModifier(QStringLiteral("e"), QStringLiteral("free"), QStringLiteral("0"), QStringLiteral("0"));
  TOrder line;
  // Loading a and b together puts the exactly-one group at 2 before anything is tapped, a state
  // the line brings with it.
  line.modifiers = {dravonModifierLine(QStringLiteral("a"), 1), dravonModifierLine(QStringLiteral("b"), 1),
                    dravonModifierLine(QStringLiteral("e"), 1)};
  ModifierController model(line);
  model.load({a, b, e});
  model.plus(1, e);
  // The plus on e brings the other group down to one choice, while e itself grows from 1 to 2.
  // Which of a and b remains is not checked here.
  EXPECT_EQ(model.groupCount(0), 1);
  EXPECT_EQ(model.countOf(1, e), 2);
}

// The badge depends on the limits and on how many picks were made. With no minimum it is a check,
// with the maximum added if there is one. With a minimum it asks for picks and shows the maximum:
// limits 2 and 4 show 4, and are met from the second pick on. A missing limit counts as 0, but a
// negative or unreadable minimum gives the default badge.
TEST(DravonModifierModel, BadgesOfTheHeader) {
  struct Case {
    QString min, max;
    int picks;
    Badge badge;
  };
  const Case cases[] = {
      {QStringLiteral("0"), QStringLiteral("0"), 0, {Badge::Kind::check, 0, true}},
      {QString(), QString(), 0, {Badge::Kind::check, 0, true}},
      {QStringLiteral("0"), QStringLiteral("3"), 0, {Badge::Kind::checkMax, 3, true}},
      {QStringLiteral("2"), QStringLiteral("4"), 1, {Badge::Kind::pick, 4, false}},
      {QStringLiteral("2"), QStringLiteral("4"), 2, {Badge::Kind::pick, 4, true}},
      {QStringLiteral("1"), QStringLiteral("1"), 0, {Badge::Kind::pick, 1, false}},
      {QStringLiteral("-1"), QStringLiteral("0"), 0, {}},
      {QStringLiteral("abc"), QStringLiteral("3"), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.min + QLatin1Char('/') + c.max).toStdString());
    const SModifier m1 = groupModifier(QStringLiteral("m1"), QStringLiteral("g"), c.min, c.max);
    const SModifier m2 = groupModifier(QStringLiteral("m2"), QStringLiteral("g"), c.min, c.max);
    ModifierController model;
    model.load({m1, m2});
    // Each pick goes to a different modifier, so the group total is what counts towards the
    // minimum.
    if (c.picks >= 1) model.plus(0, m1);
    if (c.picks >= 2) model.plus(0, m2);
    EXPECT_EQ(model.badge(0), c.badge);
    // The badge and groupComplete must agree, otherwise the header could show a group as done
    // while it is still incomplete.
    EXPECT_EQ(model.groupComplete(0), c.badge.met);
  }
}

// Done may raise an existing line instead of adding a new one. That line must have the same item
// and the same modifiers with their counts, and must not have been sent yet. Each case that finds
// nothing breaks one of these conditions.
TEST(DravonModifierModel, DoneMatchesAnUnsentTwinWithTheSameModifiers) {
  const SModifier cheese =
      groupModifier(QStringLiteral("cheese"), QStringLiteral("g"), QStringLiteral("0"), QStringLiteral("0"));
  SModifier fixed =
      groupModifier(QStringLiteral("fixed"), QStringLiteral("g"), QStringLiteral("0"), QStringLiteral("0"));
  fixed.mincount = QStringLiteral("3");
  fixed.maxcount = QStringLiteral("3");
  ModifierController model;
  model.load({cheese, fixed});
  model.tap(0, cheese);
  model.tap(0, fixed);
  model.tap(0, fixed);  // back to 0: neither sent nor matched

  const auto seatLine = [](QString id, QString item, std::vector<TOrder> mods, qint64 printed = 0) {
    TOrder line;
    line.id = std::move(id);
    line.itemid = std::move(item);
    line.modifiers = std::move(mods);
    line.printed = printed;
    return line;
  };
  struct Case {
    const char* name;
    std::vector<TOrder> seat;
    std::optional<QString> found;
  };
  const Case cases[] = {
      {"same set",
       {seatLine(QStringLiteral("l1"), QStringLiteral("burger"),
                 {dravonModifierLine(QStringLiteral("cheese"), 1)})},
       QStringLiteral("l1")},
      {"another set", {seatLine(QStringLiteral("l1"), QStringLiteral("burger"), {})}, std::nullopt},
      {"another item",
       {seatLine(QStringLiteral("l1"), QStringLiteral("fries"), {dravonModifierLine(QStringLiteral("cheese"), 1)})},
       std::nullopt},
      {"already sent",
       {seatLine(QStringLiteral("l1"), QStringLiteral("burger"), {dravonModifierLine(QStringLiteral("cheese"), 1)},
                 1)},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(model.findExisting(c.seat, QStringLiteral("burger")), c.found);
  }
  // The modifier tapped back to 0 is left out of the selection, which is why a line with cheese
  // alone could match.
  EXPECT_EQ(chosenIds(model), QStringList{QStringLiteral("cheese=1")});
}

// The print priority is shown as a position in a list: 15 is at 3 and -2 at 0. A priority without
// a position, such as 7, gives -1 and is sent as no value. A typed note is trimmed and replaces
// the old one, and an empty one keeps it.
TEST(DravonModifierModel, EditUpdateCarriesPriorityAndNote) {
  struct Case {
    qint64 priority;
    QString ownNote, typed;
    int index;
    std::optional<qint64> sent;
    QString note;
  };
  const Case cases[] = {
      {15, QStringLiteral("well done"), QString(), 3, 15, QStringLiteral("well done")},
      {-2, QString(), QStringLiteral(" extra hot "), 0, -2, QStringLiteral("extra hot")},
      {7, QStringLiteral("keep"), QString(), -1, std::nullopt, QStringLiteral("keep")},
  };
  for (const Case& c : cases) {
    TOrder line;
    line.print_priority = c.priority;
    line.note = c.ownNote;
    ModifierController model(line);
    EXPECT_EQ(model.printPriorityIndex(), c.index);
    const ModifierController::EditUpdate update = model.editUpdate(c.typed);
    EXPECT_EQ(update.priority, c.sent);
    EXPECT_EQ(update.note, c.note);
  }
  // Without an order line the controller starts at position 1.
  EXPECT_EQ(ModifierController().printPriorityIndex(), 1);
}

}  // namespace
