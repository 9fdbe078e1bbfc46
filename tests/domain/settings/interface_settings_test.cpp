/*
 * Pins the built-in order section: 26 keys, with numbers, times and lists all held as text.
 */
#include <gtest/gtest.h>

#include "domain/settings/interface_settings.h"

namespace {

TEST(InterfaceSettingsDefaults, TheOrderSectionHoldsEveryBuiltInKeyAsText) {
  const Json section = InterfaceSettings::defaultOrderSettings();
  EXPECT_EQ(section.size(), 26u);
  for (const auto& [key, value] : section.items()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(value.is_string());
  }
  // The section is const, so operator[] needs the key to be there; it cannot add a missing one.
  EXPECT_EQ(section["input_decrimal_digits"], "2");
  EXPECT_EQ(section["timeout_interval"], "03:00:00");
  EXPECT_EQ(section["orderout_id"], "");
  EXPECT_EQ(section["prefix_weight_default"], "22");
  EXPECT_EQ(section["prefix_piece_default"], "21");
  EXPECT_EQ(section["requiredFields"], "0,1,2");
}

}  // namespace
