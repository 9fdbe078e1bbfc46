/*
 * Checks how conditions for a remote query are put together: plain values go between single quotes
 * and several conditions are joined with AND, while a value with other characters is refused with
 * an exception instead of being escaped.
 */
#include <gtest/gtest.h>

#include "data/db/remote_condition.h"

namespace {

TEST(RemoteConditionTest, OnlyPlainValuesBecomeLiterals) {
  EXPECT_EQ(RemoteCondition::allOf({RemoteCondition::equals("ap_id", "12"),
                                    RemoteCondition::equals("key_name", "printouts.guest check")}),
            "ap_id = '12' AND key_name = 'printouts.guest check'");
  EXPECT_EQ(RemoteCondition::equals("key_name", "dateFormat"), "key_name = 'dateFormat'");
  EXPECT_EQ(RemoteCondition::equals("key_name", ""), "key_name = ''");
  EXPECT_EQ(RemoteCondition::equals("name", QStringLiteral("Кафе-1 2024-01-02 10:00")),
            QStringLiteral("name = 'Кафе-1 2024-01-02 10:00'"));
  const char* refused[] = {"a'b", "a\\b", "a;b", "a\"b", "a\nb", "a)b", "a%'--"};
  for (const char* value : refused) {
    EXPECT_FALSE(RemoteCondition::isPlainValue(QString::fromLatin1(value))) << value;
    EXPECT_THROW(RemoteCondition::equals("key_name", QString::fromLatin1(value)), std::invalid_argument) << value;
  }
  // The value "1" is plain, so only the column name can cause this throw: names are checked as
  // well as values.
  EXPECT_THROW(RemoteCondition::equals("key_name = 'x' OR 1", "1"), std::invalid_argument);
}

}  // namespace
