/*
 * Fixes the rules for turning an ICU-style pattern and its arguments into text: plural and select
 * choice, plain insertion of values, apostrophes, nesting and the patterns that are refused.
 * Formatting goes through fmt() with the language named on each call, and no message table is
 * loaded; the structure of a pattern is read with MessageFormatter::inspect. A plural looks for an
 * explicit =N first, then for the zero, one or two form when the count is exactly 0, 1 or 2, then
 * for the language's CLDR category, and last for other.
 */
#include <gtest/gtest.h>

#include <QVariantMap>

#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "core/l10n/message_formatter.h"

namespace {

// Left-out arguments become an empty map, not an error; placeholders then read as null.
QString fmt(const char* language, const QString& pattern, const QVariantMap& args = {}) {
  return AppLocalizations::formatMessage(QString::fromLatin1(language), pattern, args);
}

// The expected text is compared through fromUtf8, since the Russian cases hold Cyrillic that
// fromLatin1 would garble.
struct PluralCase {
  const char* language;
  int count;
  const char* expected;
};

// Every language writes all forms it might need; which one shows is the rule under test.
const QString kGuests = QStringLiteral(
    "{count, plural, zero{z} one{{count} one} two{{count} two} few{{count} few} many{{count} many} "
    "other{{count} other}}");
// The number stands outside the plural and each form brings its own leading space. There is no
// zero form, so 0 is left to the Russian category, which is many.
const QString kGuestsRu =
    QStringLiteral("{count}{count, plural, one{ гость} few{ гостя} many{ гостей} other{ гостя}}");
// Each form prints its own keyword, so the output names the form that was picked. With neither
// zero nor two, counts of 0 and 2 have to go by category.
const QString kGuestsNoZero = QStringLiteral("{count, plural, one{one} few{few} many{many} other{other}}");

}  // namespace

// In Russian the last two digits decide. One needs a final 1 but not 11, few a final 2 to 4 but
// not 12 to 14, and other whole numbers are many. So 101 ends in 01 and is one, while 111 ends in
// 11 and is many.
TEST(MessagePluralRule, RussianGuestsFollowCldrCategories) {
  const PluralCase cases[] = {{"ru", 1, "1 гость"},      {"ru", 21, "21 гость"},  {"ru", 2, "2 гостя"},
                              {"ru", 4, "4 гостя"},      {"ru", 22, "22 гостя"},  {"ru", 5, "5 гостей"},
                              {"ru", 11, "11 гостей"},   {"ru", 12, "12 гостей"}, {"ru", 14, "14 гостей"},
                              {"ru", 20, "20 гостей"},   {"ru", 25, "25 гостей"}, {"ru", 0, "0 гостей"},
                              {"ru", 111, "111 гостей"}, {"ru", 101, "101 гость"}};
  for (const auto& c : cases) {
    EXPECT_EQ(fmt(c.language, kGuestsRu, {{"count", c.count}}), QString::fromUtf8(c.expected)) << c.count;
  }
}

// Only the exact count earns these forms. Russian 2 takes two although its category is few, and
// Russian 21 reaches one through its category. Chinese 21 has no such category and shows other.
TEST(MessagePluralRule, ExactZeroOneTwoTakeTheirFormsInEveryLanguage) {
  const PluralCase cases[] = {
      // Exact counts win over the language's category: Chinese has only "other" in CLDR.
      {"zh", 1, "1 one"},     {"zh", 2, "2 two"},   {"zh", 0, "z"},     {"zh", 3, "3 other"},
      {"zh", 21, "21 other"}, {"en", 0, "z"},       {"en", 1, "1 one"}, {"en", 2, "2 two"},
      {"en", 3, "3 other"},   {"ru", 0, "z"},       {"ru", 2, "2 two"}, {"ru", 3, "3 few"},
      {"ru", 21, "21 one"},   {"ru", 5, "5 many"},  {"kk", 1, "1 one"}, {"kk", 5, "5 other"},
      {"uz", 1, "1 one"},     {"uz", 4, "4 other"}, {"es", 1, "1 one"}, {"es", 7, "7 other"}};
  for (const auto& c : cases) {
    EXPECT_EQ(fmt(c.language, kGuests, {{"count", c.count}}), QString::fromUtf8(c.expected))
        << c.language << " " << c.count;
  }
}

TEST(MessagePluralRule, MissingFormsFallBackToOther) {
  const QString oneOther = QStringLiteral("{count, plural, one{one} other{other}}");
  const struct {
    const char* language;
    // The rows refer to the patterns instead of copying them, so oneOther must be declared before
    // the table and outlive it.
    const QString& pattern;
    int count;
    const char* expected;
  } cases[] = {// Without a zero form, 0 goes by the category: many in Russian, other in English.
               {"ru", kGuestsNoZero, 0, "many"},
               {"en", oneOther, 0, "other"},
               {"en", oneOther, 2, "other"},
               // Russian few and many without their forms fall back to other.
               {"ru", oneOther, 3, "other"},
               {"ru", oneOther, 5, "other"},
               {"ru", oneOther, 21, "one"},
               // Chinese and Kazakh never show few or many words.
               {"zh", kGuestsNoZero, 3, "other"},
               {"kk", kGuestsNoZero, 5, "other"},
               {"zh", kGuestsNoZero, 1, "one"}};
  for (const auto& c : cases) {
    // The last row shows the limit of the Chinese rule: its category is always other, yet a count
    // of exactly 1 still takes a one form when the pattern has one.
    EXPECT_EQ(fmt(c.language, c.pattern, {{"count", c.count}}), QString::fromLatin1(c.expected))
        << c.language << " " << c.count;
  }
}

TEST(MessagePluralRule, ExplicitValuesOffsetsAndHash) {
  // Both =0 and zero fit a count of 0; the explicit value has to win.
  const QString explicitZero = QStringLiteral("{n, plural, =0{none} zero{zero} other{# items}}");
  EXPECT_EQ(fmt("en", explicitZero, {{"n", 0}}), QStringLiteral("none"));
  // "#" is the plain number, without grouping.
  EXPECT_EQ(fmt("en", explicitZero, {{"n", 1234567}}), QStringLiteral("1234567 items"));
  // An explicit value is matched against n itself, while the keyword forms and # use n less the
  // offset. For n = 1, =1 matches at once. For n = 2 the reduced count is 1, which picks one and
  // prints 1; for n = 4 it is 3, which picks other.
  const QString offset =
      QStringLiteral("{n, plural, offset:1 =1{only you} one{you and # other} other{you and # others}}");
  EXPECT_EQ(fmt("en", offset, {{"n", 1}}), QStringLiteral("only you"));
  EXPECT_EQ(fmt("en", offset, {{"n", 2}}), QStringLiteral("you and 1 other"));
  EXPECT_EQ(fmt("en", offset, {{"n", 4}}), QStringLiteral("you and 3 others"));
}

TEST(MessagePluralRule, CountsThatAreNotWholeOrNotNumbers) {
  const QString pattern = QStringLiteral("{n, plural, one{one {n}} other{other {n}}}");
  // A fraction has the category other in Russian, whatever its digits are.
  EXPECT_EQ(fmt("ru", pattern, {{"n", 1.5}}), QStringLiteral("other 1.5"));
  // Choice and display part ways here: 1.0 counts as 1 and picks one, but the placeholder keeps
  // the decimal.
  EXPECT_EQ(fmt("en", pattern, {{"n", 1.0}}), QStringLiteral("one 1.0"));
  // A text that reads as a number is counted like one; a text that does not falls to other and is
  // still shown as given.
  EXPECT_EQ(fmt("en", pattern, {{"n", QStringLiteral("1")}}), QStringLiteral("one 1"));
  EXPECT_EQ(fmt("en", pattern, {{"n", QStringLiteral("many")}}), QStringLiteral("other many"));
  // A missing count is no error: the plural takes other and the placeholder prints null.
  EXPECT_EQ(fmt("en", pattern, {}), QStringLiteral("other null"));
}

// The whole value is tried first, then what follows its last dot, then other. So "x.y.deny" finds
// deny, while "pos.order.note" is reduced to note, which has no case; dots are never matched with
// underscores.
TEST(MessageSelectRule, ExactThenLastDottedPartThenOther) {
  const QString rights = QStringLiteral(
      "{rightName, select, pos_order_note{Allow change order note} deny{Import items from file} "
      "other{Unknown permission}}");
  const struct {
    QVariant value;
    const char* expected;
  } cases[] = {{QStringLiteral("pos_order_note"), "Allow change order note"},
               {QStringLiteral("deny"), "Import items from file"},
               {QStringLiteral("x.y.deny"), "Import items from file"},
               {QStringLiteral("pos.order.note"), "Unknown permission"},
               {QStringLiteral("other"), "Unknown permission"},
               {QStringLiteral(""), "Unknown permission"},
               {QStringLiteral("fr"), "Unknown permission"},
               {QVariant(), "Unknown permission"}};
  for (const auto& c : cases) {
    EXPECT_EQ(fmt("en", rights, {{"rightName", c.value}}), QString::fromLatin1(c.expected))
        << c.value.toString().toStdString();
  }
  const QString joint = QStringLiteral("a{isAnd, select, true{ and } other{}}b");
  EXPECT_EQ(fmt("en", joint, {{"isAnd", QStringLiteral("true")}}), QStringLiteral("a and b"));
  // A real boolean must match the same case as the text "true", so callers may pass either.
  EXPECT_EQ(fmt("en", joint, {{"isAnd", true}}), QStringLiteral("a and b"));
  EXPECT_EQ(fmt("en", joint, {{"isAnd", QStringLiteral("false")}}), QStringLiteral("ab"));
}

TEST(MessagePlaceholders, ValuesAreInsertedAsTheyAre) {
  const QString pattern = QStringLiteral("[{v}]");
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through double would
  // print a final 2. Whole doubles keep their ".0". Braces inside a value are output, not parsed
  // as a second pattern.
  const struct {
    QVariant value;
    const char* expected;
  } cases[] = {{1234567, "[1234567]"},
               {-3, "[-3]"},
               {qint64(9007199254740993), "[9007199254740993]"},
               {5.0, "[5.0]"},
               {7.5, "[7.5]"},
               {0.1, "[0.1]"},
               {QStringLiteral("  spaced  "), "[  spaced  ]"},
               {QStringLiteral(""), "[]"},
               {QStringLiteral("{not a pattern}"), "[{not a pattern}]"},
               {false, "[false]"},
               {QVariant(), "[null]"}};
  for (const auto& c : cases) {
    EXPECT_EQ(fmt("en", pattern, {{"v", c.value}}), QString::fromLatin1(c.expected)) << c.expected;
  }
  // An argument that was never passed looks the same as one passed as an empty QVariant.
  EXPECT_EQ(fmt("en", pattern, {}), QStringLiteral("[null]"));
  // A typed argument is shown plainly too: no grouping, no locale digits.
  EXPECT_EQ(fmt("ru", QStringLiteral("{n, number}"), {{"n", 12345}}), QStringLiteral("12345"));
}

TEST(MessagePlaceholders, ApostrophesAndNesting) {
  // An apostrophe that does not stand before a brace is an ordinary character. If it opened a
  // quotation, {name} would be printed instead of filled in.
  EXPECT_EQ(fmt("en", QStringLiteral("Can't open {name}"), {{"name", QStringLiteral("x")}}),
            QStringLiteral("Can't open x"));
  // A doubled apostrophe gives one, and a quoted brace gives the bare brace: '{' becomes { and '}'
  // becomes }.
  EXPECT_EQ(fmt("en", QStringLiteral("It''s '{'literal'}'")), QStringLiteral("It's {literal}"));
  EXPECT_EQ(fmt("en", QStringLiteral("Line one\nLine two ")), QStringLiteral("Line one\nLine two "));
  const QString deletion = QStringLiteral(
      "Cannot delete {name} because there {partnersCount, plural, zero{} one{is {partnersCount} active "
      "partner} "
      "other{are {partnersCount} active partners}}{isAnd, select, true{ and } other{}}{accountsCount, "
      "plural, "
      "zero{} one{{accountsCount} active account} other{{accountsCount} active accounts}}. You need to "
      "delete "
      "them first.");
  // The word "and" depends on isAnd alone, not on the counts, so the caller must keep the three
  // arguments in step. Here 2 picks other for partners and 1 picks one for accounts.
  EXPECT_EQ(
      fmt("en", deletion,
          {{"name", QStringLiteral("Partner A")},
           {"partnersCount", 2},
           {"accountsCount", 1},
           {"isAnd", QStringLiteral("true")}}),
      QStringLiteral("Cannot delete Partner A because there are 2 active partners and 1 active account. "
                     "You need to delete them first."));
}

TEST(MessagePatterns, InvalidPatternsAreRejected) {
  // In order: a plural without other, a brace never closed, a select without other, and an empty
  // argument name. No arguments are passed, so the pattern alone causes the exception, in
  // formatting and in inspection alike.
  for (const char* pattern : {"{count, plural, one{x}}", "Unclosed {name", "{a, select, x{1}}", "{}"}) {
    EXPECT_THROW(fmt("en", QString::fromLatin1(pattern)), std::invalid_argument) << pattern;
    EXPECT_THROW(MessageFormatter::inspect(QString::fromLatin1(pattern)), std::invalid_argument) << pattern;
  }
}

TEST(MessagePatterns, InspectListsArgumentsAndPluralForms) {
  // Arguments are listed once each, in order of first appearance: name comes three times but is
  // kept once, and kind is found inside a plural form. The select's case "a" is not among the
  // plural selectors.
  const auto shape = MessageFormatter::inspect(QStringLiteral(
      "{name}: {count, plural, =0{none} one{{name} {kind, select, a{#} other{}}} other{#}} {name}"));
  EXPECT_EQ(shape.arguments, (QStringList{"name", "count", "kind"}));
  EXPECT_EQ(shape.pluralSelectors, (QStringList{"=0", "one", "other"}));
  EXPECT_TRUE(MessageFormatter::inspect(QStringLiteral("Can't stop")).arguments.isEmpty());
}
