/*
 * Checks small helpers for text, JSON values, durations and byte sizes, and the display names of
 * payment devices. Each test calls its helpers with fixed inputs and keeps no state.
 */
#include <gtest/gtest.h>

#include "core/json/json.h"
#include "core/utils/extensions.h"

namespace {

TEST(StringExtension, SqlConditionsAndCaseChanges) {
  // An empty side adds no AND, so a condition can be built up starting from an empty text.
  EXPECT_EQ(StringExtension::addSQLCondition("", "a = 1"), "a = 1");
  EXPECT_EQ(StringExtension::addSQLCondition("a = 1", ""), "a = 1");
  EXPECT_EQ(StringExtension::addSQLCondition("a = 1", "b = 2"), "a = 1 AND b = 2");
  EXPECT_EQ(StringExtension::toUpperCamelCase("order_list-item"), "OrderListItem");
  EXPECT_EQ(StringExtension::toUpperCamelCase("order screen"), "OrderScreen");
  EXPECT_EQ(StringCapitalization::capitalizeFirstOfEach("hELLO wORLD"), "Hello World");
  // Both spaces are kept; the text is not split and joined again with single ones.
  EXPECT_EQ(StringCapitalization::capitalizeFirstOfEach("a  b"), "A  B");
}

TEST(StringCapitalization, CapitalizeFirstTrimsAndRaisesOnlyALatinFirstLetter) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  };
  // Only the first letter changes, so "zEBRA" becomes "ZEBRA". The Cyrillic word and the one
  // starting with an accented letter come back as they were.
  const Case cases[] = {
      {u"", u""},
      {u"   ", u""},
      {u"  pick_up ", u"Pick_up"},
      {u"delivery", u"Delivery"},
      {u"Take out", u"Take out"},
      {u"zEBRA", u"ZEBRA"},
      {u"1st seat", u"1st seat"},
      {u"\u0447\u0430\u0439", u"\u0447\u0430\u0439"},
      {u"\u00e9clair", u"\u00e9clair"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringCapitalization::capitalizeFirst(QString::fromUtf16(c.text)),
              QString::fromUtf16(c.expected))
        << QString::fromUtf16(c.text).toStdString();
  }
}

TEST(ObjectExtension, NullOrEmpty) {
  EXPECT_TRUE(ObjectExtension::isNullOrEmpty(Json()));
  // Text is trimmed before the test, and the word null alone counts as empty. "nullable" only
  // starts with it and does not, and neither does the number 0.
  EXPECT_TRUE(ObjectExtension::isNullOrEmpty(Json("  null  ")));
  EXPECT_TRUE(ObjectExtension::isNullOrEmpty(Json("   ")));
  EXPECT_TRUE(ObjectExtension::isNullOrEmpty(Json::object()));
  EXPECT_TRUE(ObjectExtension::isNullOrEmpty(Json::array()));
  EXPECT_FALSE(ObjectExtension::isNullOrEmpty(Json(0)));
  EXPECT_FALSE(ObjectExtension::isNullOrEmpty(Json("nullable")));
}

TEST(MapUtils, ComparesEntriesShallowly) {
  // The order of the keys does not matter.
  EXPECT_TRUE(MapUtils::mapsAreEqual(Json{{"a", 1}, {"b", "x"}}, Json{{"b", "x"}, {"a", 1}}));
  EXPECT_FALSE(MapUtils::mapsAreEqual(Json{{"a", 1}}, Json{{"a", 2}}));
  EXPECT_FALSE(MapUtils::mapsAreEqual(Json{{"a", 1}}, Json{{"a", 1}, {"b", 1}}));
  // Two distinct but equal lists are not the same value.
  EXPECT_FALSE(MapUtils::mapsAreEqual(Json{{"a", Json::array({1})}}, Json{{"a", Json::array({1})}}));
}

TEST(NumExtension, TotalHours) {
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the seconds are dropped, not rounded. Hours
  // do not wrap at a day, so 90000 gives 25:00, and negative input gives zero.
  EXPECT_EQ(NumExtension::formatSecondsAsTotalHoursString(3725), "1:02");
  EXPECT_EQ(NumExtension::formatSecondsAsTotalHoursString(90000), "25:00");
  EXPECT_EQ(NumExtension::formatSecondsAsTotalHoursString(-1), "0:00");
  EXPECT_EQ(NumExtension::formatSecondsAsTotalHoursString(59), "0:00");
}

TEST(BytesSize, UnitsArithmeticAndText) {
  // A size is never negative: a negative start value and a difference below zero both become 0.
  EXPECT_EQ(BytesSize(-5).size(), 0);
  EXPECT_EQ(BytesSize(-5).toString(), "0 B");
  EXPECT_EQ(BytesSize(1500000).unit(), BytesSize::Unit::mb);
  // Units go in steps of 1000, not 1024, and a whole number is written without decimals: 5000000
  // is "5 MB".
  EXPECT_EQ(BytesSize(1500000).toString(), "1.5 MB");
  EXPECT_EQ(BytesSize(5000000).toString(), "5 MB");
  EXPECT_EQ(BytesSize(999).toString(), "999 B");
  const BytesSize limit = BytesSize::unit(5, BytesSize::Unit::mb);
  EXPECT_EQ(limit.size(), 5000000);
  EXPECT_LT(limit, BytesSize(5000001));
  EXPECT_EQ((BytesSize(10) - BytesSize(20)).size(), 0);
  // Fractions of a byte are not cut off: 12.5 becomes 13, and 2.5 below becomes 3.
  EXPECT_EQ((BytesSize(10) * 1.25).size(), 13);
  EXPECT_EQ((BytesSize(10) / 4).size(), 3);
}

}  // namespace

#include "core/utils/terminal_provider.h"

TEST(ProviderNames, DisplayNamesOfThePaymentDevices) {
  // Having no device gives an empty name, not a word such as "none".
  EXPECT_EQ(ParseToString::toName(AppTerminalTypeProvider::none), "");
  EXPECT_EQ(ParseToString::toName(AppTerminalTypeProvider::halykTap2Pay), "Halyk POS Terminal (tap 2 pay)");
  EXPECT_EQ(ParseToString::toName(AppTerminalTypeProvider::BankCenterPaxTerminal), "BCC Pax Terminal");
  EXPECT_EQ(ParseToString::toName(AppTerminalTypeProvider::virtualTerminal), "Virtual Terminal");
}
