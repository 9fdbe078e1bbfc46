/*
 * Reads the print queue settings from one stored JSON value and checks that defaults fill in
 * whatever is missing or unreadable.
 */
#include <gtest/gtest.h>

#include "domain/usecases/settings/get_local_print_queue_config.h"
#include "hardware/printer/printer_settings_fixture.h"

namespace {

class GetLocalPrintQueueConfigTest : public PrinterSettingsFixture {
 protected:
  GetLocalPrintQueueConfig config{settings};
};

TEST_F(GetLocalPrintQueueConfigTest, MissingSettingGivesTheDefaults) {
  const PrintQueueConfig c = run(config.handle());
  EXPECT_EQ(c.thisWpPrintQueue, "1");
  EXPECT_EQ(c.timeQueue, "60");
  EXPECT_EQ(c.printDebug, "0");
  EXPECT_TRUE(log->reports.isEmpty());
}

TEST_F(GetLocalPrintQueueConfigTest, ValueThatIsNotJsonGivesTheDefaultsAndOneLogEntry) {
  setting("1", "print_queue_config", "{not json");
  const PrintQueueConfig c = run(config.handle());
  EXPECT_EQ(c.thisWpPrintQueue, "1");
  EXPECT_EQ(c.timeQueue, "60");
  EXPECT_EQ(c.printDebug, "0");
  // The broken value is reported once for the whole read, not once per field that falls back.
  EXPECT_EQ(log->reports.size(), 1);
}

TEST_F(GetLocalPrintQueueConfigTest, MissingKeyKeepsItsDefaultAndTheRestIsTaken) {
  setting("1", "print_queue_config", R"({"this_wp_print_queue":"0","print_debug":"1"})");
  // This second row does hold a time_queue, but it is stored with a different last argument. The
  // result stays at 60, so the two rows are not combined.
  setting("2", "print_queue_config", R"({"time_queue":"5"})", "2");
  const PrintQueueConfig c = run(config.handle());
  EXPECT_EQ(c.thisWpPrintQueue, "0");
  EXPECT_EQ(c.timeQueue, "60");
  EXPECT_EQ(c.printDebug, "1");
}

}  // namespace
