/*
 * Checks the rules behind the kiosk's product and contact panels as plain functions: stock limits,
 * offered items, the note filter, modifier groups and contact fields. Small builders make items,
 * order lines and modifiers, and tables of cases feed them to the rules. Everything a rule needs
 * comes in as an argument, so the tests use no database, bloc or window and do not depend on each
 * other's order.
 */
#include <gtest/gtest.h>

#include "display/kiosk/screens/kiosk_panel_rules.h"

namespace kiosk_panel_rules_test {

using namespace KioskPanelRules;  // NOLINT: scoped to this file's namespace

// A null stopId leaves the stop-list id unset, which is a different input from the text "null";
// the table tries both. An empty `stock` stands for a row without a stock figure.
SItem stockedItem(const char* id, std::optional<int> stock, const char* stopId = "s1",
                  const char* mark = "0") {
  SItem item;
  item.id = QLatin1String(id);
  item.stock_quantity = stock;
  if (stopId) item.s_stop_list_id = QLatin1String(stopId);
  item.s_stop_list_mark_deleted = QLatin1String(mark);
  return item;
}

TOrder orderLine(const char* id, const char* itemId, double quantity) {
  TOrder line;
  line.id = QLatin1String(id);
  line.itemid = QLatin1String(itemId);
  line.quantity = quantity;
  return line;
}

TEST(KioskPanelStock, TheLimitLeavesOutOnlyTheOtherLines) {
  const std::vector<TOrder> oneLineOfTwo = {orderLine("l1", "p", 2)};
  const std::vector<TOrder> twoLines = {orderLine("l1", "p", 1), orderLine("l2", "p", 1),
                                        orderLine("l3", "q", 5)};
  struct Case {
    const char* name;
    SItem item;
    std::vector<TOrder> lines;
    std::optional<TOrder> edited;
    std::optional<int> limit;
  };
  // The limit is the stock less what the other lines of the same item take. With a stock of 3 and
  // a line of 2, a new line may have 3 - 2 = 1, but editing that same line gives 3, as its own 2
  // are left out. Editing l2 leaves l1 counted: 3 - 1 = 2. Line l3 is another item, so its 5 do
  // not matter. A stock of 1 against 2 ordered stops at 0, not -1.
  const Case cases[] = {
      {"a stock of 3", stockedItem("p", 3), {}, std::nullopt, 3},
      {"a deleted stop-list row does not limit",
       stockedItem("p", 3, "s1", "1"),
       {},
       std::nullopt,
       std::nullopt},
      {"no stop-list row", stockedItem("p", 3, nullptr), {}, std::nullopt, std::nullopt},
      {"a stop-list id of null", stockedItem("p", 3, "null"), {}, std::nullopt, std::nullopt},
      {"no stock figure counts 0", stockedItem("p", std::nullopt), {}, std::nullopt, 0},
      {"a new line after a line of 2", stockedItem("p", 3), oneLineOfTwo, std::nullopt, 1},
      {"editing that line of 2", stockedItem("p", 3), oneLineOfTwo, oneLineOfTwo[0], 3},
      {"editing one of two lines", stockedItem("p", 3), twoLines, twoLines[1], 2},
      {"more in the order than in stock", stockedItem("p", 1), twoLines, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stockLimit(c.item, c.lines, c.edited), c.limit);
  }
  // The limit comes first, the present quantity second. One more is allowed while the quantity is
  // below the limit: 2 of 3 passes, 3 of 3 does not, and no limit at all allows 99.
  EXPECT_TRUE(mayAddOne(3, 2));
  EXPECT_FALSE(mayAddOne(3, 3));
  EXPECT_FALSE(mayAddOne(0, 1));
  EXPECT_TRUE(mayAddOne(std::nullopt, 99));
}

TEST(KioskPanelOffers, NegativePricesLeaveAndPicksKeepTheirOrder) {
  std::vector<SItem> offered(4);
  // Only the -1 at index 1 is dropped; the free item at index 2 stays, although the function's
  // name speaks of positive prices.
  const double prices[] = {2.5, -1, 0, 4};
  for (size_t i = 0; i < offered.size(); ++i) {
    offered[i].id = QString::number(i);
    offered[i].price = prices[i];
  }
  std::vector<QString> shown;
  for (const SItem& item : positivePriced(offered)) shown.push_back(item.id);
  EXPECT_EQ(shown, (std::vector<QString>{"0", "2", "3"}));
  std::vector<QString> order;
  // The result follows the order of the ids asked for, not that of the offer, and an id that is
  // not offered is skipped without leaving a gap.
  for (const SItem& item : picked(offered, {"3", "missing", "0"})) order.push_back(item.id);
  EXPECT_EQ(order, (std::vector<QString>{"3", "0"}));
}

TEST(KioskPanelNote, MarkupCharactersNeverEnterTheNote) {
  // Commas and full stops go as well, while apostrophes, brackets, hyphens and ! ? / stay, as do
  // letters of other scripts. Removed symbols leave their blanks behind: in the fourth case the
  // two spaces between the symbols remain in front of the x.
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"no nuts, please. thanks", "no nuts please thanks"},
      {"O'Neil (hot) - ok!? 1/2", "O'Neil (hot) - ok!? 1/2"},
      {"a@b#c$d%e^f&g*h\"i:j{k}l|m<n>o", "abcdefghijklmno"},
      {"\u2122\u00A7\u2665 \u2192 \u2610x\u00A9\u00AE\u00B0", "  x"},
      {"без лука, 不要辣", "без лука 不要辣"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(filterNote(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept));
  }
}

// Limits and the group price are text here, so the tables can pass "", "x" or "-1" just as easily
// as a number. The defaults describe a single-choice modifier without a price.
SModifier groupModifier(const char* id, const char* group, const char* min, const char* max,
                        const char* maxcount = "1", double price = 0, const char* groupPrice = "") {
  SModifier m;
  m.modifier_id = QLatin1String(id);
  m.name = QLatin1String(id);
  m.groupid = QLatin1String(group);
  m.groupmin = QLatin1String(min);
  m.groupmax = QLatin1String(max);
  m.maxcount = QLatin1String(maxcount);
  m.price = price;
  m.groupprice = QLatin1String(groupPrice);
  return m;
}

// In a chosen line `isgroup` holds the id of the modifier group, which the rules match with the
// modifier's groupid. What counts towards the group is unit_quantity.
TOrder chosenModifier(const char* id, const char* group, double units) {
  TOrder line;
  line.itemid = QLatin1String(id);
  line.name = QLatin1String(id);
  line.isgroup = QLatin1String(group);
  line.unit_quantity = units;
  return line;
}

TEST(KioskPanelGroups, HeadersAndTheRequiredTotalFollowTheMinimums) {
  struct Case {
    const char* name;
    const char* min;
    const char* max;
    std::vector<TOrder> chosen;
    const char* title;
    const char* required;
    bool unmet;
    bool hasMinimum;
  };
  // The counter appears only for a maximum above 0, so "0", "" and "x" leave the bare title. The
  // minimum is printed from 2 up; for 1 the number is blank, which leaves three spaces after the
  // word. A minimum of -1 still reports hasMinimum but is not unmet, whereas 0 reports neither.
  const Case cases[] = {
      {"min 2 max 3, one chosen",
       "2",
       "3",
       {chosenModifier("a", "g", 1)},
       "SAUCES (1/3)",
       "  Required 2  ",
       true,
       true},
      {"min 1 has no number", "1", "0", {}, "SAUCES", "  Required   ", true, true},
      {"min 1 met", "1", "", {chosenModifier("a", "g", 1)}, "SAUCES", "  Required   ", false, true},
      {"min -1 never holds back", "-1", "2", {}, "SAUCES (0/2)", "  Required   ", false, true},
      {"no minimum", "0", "x", {}, "SAUCES", "  Required   ", false, false},
      {"another group's lines do not count",
       "2",
       "3",
       {chosenModifier("a", "h", 2)},
       "SAUCES (0/3)",
       "  Required 2  ",
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KioskGroupHeader header =
        groupHeader(QStringLiteral("Sauces"), {groupModifier("a", "g", c.min, c.max)}, c.chosen,
                    QStringLiteral("Required"));
    EXPECT_EQ(header.title, QLatin1String(c.title));
    EXPECT_EQ(header.required, QLatin1String(c.required));
    EXPECT_EQ(header.unmet, c.unmet);
    EXPECT_EQ(header.hasMinimum, c.hasMinimum);
  }
  // The minimums 1 and 2 add up to 3, and the -1 of "Free" adds nothing. firstShortGroup() returns
  // a position in this list: once g1 is met the answer is 2, passing over "Free" at 1, and it is
  // empty when no group is short.
  const GroupedModifiers groups = {{"One", {groupModifier("a", "g1", "1", "0")}},
                                   {"Free", {groupModifier("b", "g2", "-1", "0")}},
                                   {"Two", {groupModifier("c", "g3", "2", "3")}}};
  EXPECT_EQ(requiredTotal(groups, {}), 3);
  EXPECT_EQ(firstShortGroup(groups, {}), 0);
  const std::vector<TOrder> firstMet = {chosenModifier("a", "g1", 1)};
  EXPECT_EQ(requiredTotal(groups, firstMet), 2);
  EXPECT_EQ(firstShortGroup(groups, firstMet), 2);
  const std::vector<TOrder> allMet = {chosenModifier("a", "g1", 1), chosenModifier("c", "g3", 2)};
  EXPECT_EQ(requiredTotal(groups, allMet), 0);
  EXPECT_EQ(firstShortGroup(groups, allMet), std::nullopt);
}

TEST(KioskPanelGroups, TilesCountPriceAndDimByTheirGroup) {
  struct Case {
    const char* name;
    SModifier modifier;
    std::vector<TOrder> chosen;
    bool counted;
    double price;
    bool dimmed;
  };
  // Two lines but three units, 2 + 1: a group is full by its units, not by its number of lines.
  const std::vector<TOrder> threeOfThree = {chosenModifier("a", "g", 2), chosenModifier("b", "g", 1)};
  // A tile has a counter unless its own maxcount or its group's maximum is 1; a maxcount of 0 or
  // -1 sets no such bound. The price is the modifier's plus the group's, 1.5 + 0.50 = 2.0. A full
  // group dims only what is not chosen yet, so "c" is dimmed at 3 of 3 while "a" can still be
  // changed.
  const Case cases[] = {
      {"maxcount -1 in a group of 4", groupModifier("a", "g", "0", "4", "-1"), {}, true, 0, false},
      {"a group of maximum 1 is single choice", groupModifier("a", "g", "0", "1", "5"), {}, false, 0, false},
      {"maxcount 1 is single choice", groupModifier("a", "g", "0", "4", "1"), {}, false, 0, false},
      {"maxcount 0 has no maximum", groupModifier("a", "g", "0", "4", "0"), {}, true, 0, false},
      {"the group price adds", groupModifier("a", "g", "0", "0", "1", 1.5, "0.50"), {}, false, 2.0, false},
      {"a full group dims the unchosen", groupModifier("c", "g", "0", "3", "3"), threeOfThree, true, 0, true},
      {"a full group keeps the chosen", groupModifier("a", "g", "0", "3", "3"), threeOfThree, true, 0, false},
      {"no maximum never dims", groupModifier("c", "g", "0", "0", "3"), threeOfThree, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KioskModifierTile tile = modifierTile(c.modifier, c.chosen);
    EXPECT_EQ(tile.counted, c.counted);
    EXPECT_DOUBLE_EQ(tile.price, c.price);
    EXPECT_EQ(tile.dimmed, c.dimmed);
  }
  // The tile's count is its own units, 2 for "a", not the 3 of the whole group.
  EXPECT_EQ(modifierTile(groupModifier("a", "g", "0", "3", "3"), threeOfThree).count, 2);
}

TEST(KioskPanelContacts, NamesShortenAndAreCheckedByTheirCharacters) {
  // The first word stays and the second is cut to its initial; a third word is dropped. Runs of
  // blanks count as one break and blanks at the ends vanish, so "Ann  Lee" gives "Ann L." and "
  // Ann  " gives "Ann".
  const struct {
    const char* name;
    const char* shortened;
  } names[] = {{"Maria Lopez", "Maria L."}, {"Ann Marie Lee", "Ann M."}, {"Ann", "Ann"},
               {"Ann  Lee", "Ann L."},      {"  Ann  ", "Ann"},          {"", ""},
               {"Жанна Ким", "Жанна К."}};
  for (const auto& c : names) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(formatName(QString::fromUtf8(c.name)), QString::fromUtf8(c.shortened));
  }
  // Letters of any script, digits, blanks, apostrophes, hyphens, brackets and full stops pass. One
  // character outside these, such as @ or _, refuses the whole name; nothing is stripped to make
  // it fit.
  const struct {
    const char* name;
    bool accepted;
  } checks[] = {{"Ann smith", true},  {"Ann Smith", true}, {"O'Brien-Smith (Jr.)", true},
                {"Жанна", true},      {"李小龙", true},    {"Zoë 2", true},
                {"Ann@home", false},  {"Ann_Lee", false},  {"<b>Ann</b>", false},
                {"Ann; drop", false}, {"Ann\"", false}};
  for (const auto& c : checks) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nameAccepted(QString::fromUtf8(c.name)), c.accepted);
  }
}

TEST(KioskPanelContacts, TheNextButtonSavesOnlyWhatTheFieldsAccept) {
  const QString mask = QStringLiteral("+1 ### ### ####");
  struct Case {
    const char* name;
    std::vector<int> options;
    KioskContacts typed;
    bool accepted;
    KioskContacts saved;
  };
  // Options 3, 4 and 5 show the name, phone and e-mail fields; 0, 1 and 2 make the same fields
  // required. A requirement counts only for a field that is shown, so {1, 2} alone accepts empty
  // contacts. A name of blanks counts as missing.
  const Case cases[] = {
      {"only an optional name, left empty", {3}, {}, true, {}},
      {"a required name missing", {0, 3}, {"  ", "", ""}, false, {}},
      {"a short phone", {1, 4}, {"", "+1 555 12", ""}, false, {}},
      {"a phone with letters", {4}, {"", "+1 555 123 abcd", ""}, false, {}},
      {"a whole phone, trimmed", {1, 4}, {"", " +1 555 123 4567 ", ""}, true, {"", "+1 555 123 4567", ""}},
      {"required but hidden fields", {1, 2}, {}, true, {}},
      {"an address the field refuses", {5}, {"", "", "ann@@mail.com"}, false, {}},
      {"a whole address", {5}, {"", "", "ann@mail.com"}, true, {"", "", "ann@mail.com"}},
      {"a name shortened", {3}, {"Maria Lopez", "", ""}, true, {"Maria L.", "", ""}},
      {"a name the check refuses", {3}, {"Ann_Lee", "", ""}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<KioskContacts> saved = acceptContacts(c.typed, contactFields(c.options), mask);
    // A refused case stops here, because there is nothing saved to compare; its last column is not
    // read.
    ASSERT_EQ(saved.has_value(), c.accepted);
    if (!saved) continue;
    EXPECT_EQ(saved->name, c.saved.name);
    EXPECT_EQ(saved->phone, c.saved.phone);
    EXPECT_EQ(saved->email, c.saved.email);
  }
  // An empty required field and a half-typed one give different message keys. A field that is not
  // shown gives an empty string, meaning there is nothing to report.
  const KioskContactFields phoneNeeded = contactFields({1, 4});
  EXPECT_EQ(fieldMessage(KioskContactField::phone, QStringLiteral("+1 555"), phoneNeeded, mask),
            QLatin1String("kioskMessagesCorrectPhone"));
  EXPECT_EQ(fieldMessage(KioskContactField::phone, QString(), phoneNeeded, mask),
            QLatin1String("kioskMessagesRequired"));
  EXPECT_EQ(fieldMessage(KioskContactField::name, QString(), phoneNeeded, mask), QString());
  EXPECT_EQ(fieldMessage(KioskContactField::email, QStringLiteral("a@b.c d"), contactFields({5}), mask),
            QLatin1String("kioskMessagesCorrectEmail"));
}

}  // namespace kiosk_panel_rules_test
