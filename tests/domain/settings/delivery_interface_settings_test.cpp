/*
 * Checks how a stored row of delivery-board options becomes the static values the board reads.
 * updateSettings goes through the keys of a JSON row and returns an empty result when all of them
 * could be read. At the first bad value it stops, and whatever was applied before stays. The
 * options are static and survive from one load to the next, so each test, and each case within a
 * table, starts from resetForTests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "domain/settings/delivery_interface_settings.h"

namespace {

using DeliveryOpts = DeliveryInterfaceSettings;

// Resets on both sides: before, so that no earlier load shows through, and after, so that none is
// left for the tests that follow.
class DeliveryOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { DeliveryOpts::resetForTests(); }
  void TearDown() override { DeliveryOpts::resetForTests(); }
};

TEST_F(DeliveryOptionsTest, NewRowsCarryTheSixDefaultsInOrder) {
  // Compared as dumped text, so the order of the keys counts as well as their values.
  const Json row = DeliveryOpts::getDeliveryInitSettings();
  EXPECT_EQ(
      row.dump(),
      R"({"requiredFields":"0,1,3","notification_sound":"notification1","new_delivery_sound":"notification1",)"
      R"("interval_notification":"00:00:15","print_new_delivery_switch":"0","delay_of_cooking":"5,10,20,30"})");
  EXPECT_EQ(AIInterfaceSettings::getAIInitSettings().dump(), R"({"api_key":""})");
  // The defaults applied leave the start values.
  EXPECT_TRUE(DeliveryOpts::updateSettings(row).isEmpty());
  // The comma lists arrive as numbers: "0,1,3" becomes {0, 1, 3}, and "00:00:15" further down
  // becomes 15 seconds.
  EXPECT_EQ(DeliveryOpts::requiredFields, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(DeliveryOpts::delayOfCooking, (std::vector<int>{5, 10, 20, 30}));
  EXPECT_FALSE(DeliveryOpts::printNewDelivery);
  EXPECT_EQ(DeliveryOpts::reminderPeriodSeconds(), 15);
}

struct DeliveryOptionCase {
  const char* name;
  Json row;
  // Run after the row has been applied, so the lambda reads the static options as the load left
  // them.
  std::function<void()> expect;
};

TEST_F(DeliveryOptionsTest, EachKeyReadsAsTheBoardUsesIt) {
  // The interval is hours, minutes and seconds added up: 01:00:05 is 3600 + 5 = 3605. A sum of 0
  // is raised to 1, so the reminder period is not zero.
  const DeliveryOptionCase cases[] = {
      {"a minute and a half", Json{{"interval_notification", "00:01:30"}},
       [] { EXPECT_EQ(DeliveryOpts::reminderPeriodSeconds(), 90); }},
      {"hours count", Json{{"interval_notification", "01:00:05"}},
       [] { EXPECT_EQ(DeliveryOpts::reminderPeriodSeconds(), 3605); }},
      {"a zero interval still ticks once a second", Json{{"interval_notification", "00:00:00"}},
       [] { EXPECT_EQ(DeliveryOpts::reminderPeriodSeconds(), 1); }},
      {"\"1\" prints", Json{{"print_new_delivery_switch", "1"}},
       [] { EXPECT_TRUE(DeliveryOpts::printNewDelivery); }},
      {"\"yes\" prints", Json{{"print_new_delivery_switch", "yes"}},
       [] { EXPECT_TRUE(DeliveryOpts::printNewDelivery); }},
      {"an empty cooking list offers no delay", Json{{"delay_of_cooking", ""}},
       [] { EXPECT_TRUE(DeliveryOpts::delayOfCooking.empty()); }},
      {"a list is read piece by piece", Json{{"delay_of_cooking", "15, 45"}, {"requiredFields", "1"}},
       [] {
         // The blank after the comma in "15, 45" does not spoil the second number.
         EXPECT_EQ(DeliveryOpts::delayOfCooking, (std::vector<int>{15, 45}));
         EXPECT_EQ(DeliveryOpts::requiredFields, std::vector<int>{1});
       }},
      {"a missing key keeps its option", Json{{"new_delivery_sound", "bell"}},
       [] {
         // The row names only the sound, so the list still shows its start value after the reset.
         EXPECT_EQ(DeliveryOpts::requiredFields, (std::vector<int>{0, 1, 3}));
         EXPECT_EQ(DeliveryOpts::newDeliverySound, QStringLiteral("bell"));
       }},
      {"a null value keeps its option", Json{{"requiredFields", nullptr}},
       [] {
         EXPECT_EQ(DeliveryOpts::requiredFields, (std::vector<int>{0, 1, 3}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Options outlive a load, so without this a case that expects a kept value would see what the
    // previous case applied.
    DeliveryOpts::resetForTests();
    EXPECT_TRUE(DeliveryOpts::updateSettings(c.row).isEmpty());
    c.expect();
  }
}

TEST_F(DeliveryOptionsTest, ABadValueStopsTheLoadAndKeepsWhatCameBefore) {
  struct BadCase {
    const char* name;
    Json row;
    std::vector<int> delays;  // applied before the bad key, or kept
    bool printing;            // after the bad key: never applied
  };
  // Where the row carries a print switch, it comes after the bad key and stays off, while a
  // cooking list ahead of the bad key is kept. "1:30" is refused for having two parts where three
  // are needed.
  const BadCase cases[] = {
      {"a list piece that is no number",
       Json{{"requiredFields", "0,x"}, {"print_new_delivery_switch", "1"}},
       {5, 10, 20, 30},
       false},
      {"a sound that is no text",
       Json{{"delay_of_cooking", "7"}, {"new_delivery_sound", 3}, {"print_new_delivery_switch", "1"}},
       {7},
       false},
      {"a short interval", Json{{"delay_of_cooking", "8"}, {"interval_notification", "1:30"}}, {8}, false},
      {"a time part that is no number", Json{{"interval_notification", "00:aa:10"}}, {5, 10, 20, 30}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeliveryOpts::resetForTests();
    EXPECT_FALSE(DeliveryOpts::updateSettings(c.row).isEmpty());
    EXPECT_EQ(DeliveryOpts::delayOfCooking, c.delays);
    EXPECT_EQ(DeliveryOpts::printNewDelivery, c.printing);
    // A refused interval leaves the old 15 seconds whole: the good parts of "00:aa:10" are not
    // applied on their own.
    EXPECT_EQ(DeliveryOpts::reminderPeriodSeconds(), 15);
  }
}

}  // namespace
