#include <gtest/gtest.h>

#include "core/storage/preference_store.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "domain/usecases/settings/get_local_print_queue_config.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "support/registered_terminal.h"
#include "support/temp_profile.h"

namespace {

class GetLocalPrintQueueConfigTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    ExceptionUtils::setSink(log);
    run(LocalDB::instance().init(QStringLiteral("bistro")));
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "CREATE TABLE c_base_config (id TEXT PRIMARY KEY, key_name TEXT, key_value TEXT, ap_id TEXT, "
        "wp_id TEXT, dtedit TEXT, input_type TEXT, name TEXT, mark_deleted TEXT)")));
    PreferenceStore::instance().set("apid", "1");
    PreferenceStore::instance().set("wpid", "1");
    SharedDB::instance().resetForTests();
    run(SharedDB::instance().init());
  }
  void TearDown() override {
    ExceptionUtils::setSink(nullptr);
    TempProfile::TearDown();
  }
  void stored(const char* value) {
    run(LocalDB::instance().insertManyBatch(
        "c_base_config", Rows{Json{{"id", "1"}, {"key_name", "print_queue_config"}, {"key_value", value},
                                   {"ap_id", "1"}, {"wp_id", "1"}, {"dtedit", "2026-01-01 10:00:00"},
                                   {"input_type", "text"}, {"name", "print_queue_config"}, {"mark_deleted", "0"}}}));
  }

  std::shared_ptr<ReportRecorder> log = std::make_shared<ReportRecorder>();
  GetLocalPrintQueueConfig config{std::make_shared<GetLocalSettings>(
      std::make_shared<LocalSettingsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr))};
};

TEST_F(GetLocalPrintQueueConfigTest, MissingSettingGivesTheDefaults) {
  const PrintQueueConfig c = run(config.handle());
  EXPECT_EQ(c.thisWpPrintQueue, "1");
  EXPECT_EQ(c.timeQueue, "60");
  EXPECT_EQ(c.printDebug, "0");
  EXPECT_TRUE(log->reports.isEmpty());
}

TEST_F(GetLocalPrintQueueConfigTest, ValueThatIsNotJsonGivesTheDefaultsAndOneLogEntry) {
  stored("{not json");
  const PrintQueueConfig c = run(config.handle());
  EXPECT_EQ(c.thisWpPrintQueue, "1");
  EXPECT_EQ(c.timeQueue, "60");
  EXPECT_EQ(c.printDebug, "0");
  EXPECT_EQ(log->reports.size(), 1);
}

TEST_F(GetLocalPrintQueueConfigTest, MissingKeyKeepsItsDefaultAndTheRestIsTaken) {
  stored(R"({"this_wp_print_queue":"0","print_debug":"1"})");
  const PrintQueueConfig c = run(config.handle());
  EXPECT_EQ(c.thisWpPrintQueue, "0");
  EXPECT_EQ(c.timeQueue, "60");
  EXPECT_EQ(c.printDebug, "1");
}

}  // namespace
