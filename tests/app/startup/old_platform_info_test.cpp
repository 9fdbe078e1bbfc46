#include <gtest/gtest.h>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/startup/old_platform_info.h"
#include "data/db/shared_db.h"
#include "support/temp_profile.h"

namespace {

class OldPlatformInfoTest : public TempProfile {
 protected:
  void TearDown() override {
    ServiceRegistry::instance().resetForTests();
    TempProfile::TearDown();
  }
};

TEST_F(OldPlatformInfoTest, VersionWithoutDebugMarksAndTheLastSyncTimeRead) {
  const std::pair<const char*, const char*> versions[] = {{"2.4.1", "2.4.1"},
                                                          {"2.4.1-DEBUG", "2.4.1"},
                                                          {"2-DEBUG.4-DEBUG", "2.4"},
                                                          {"2.4.1-debug", "2.4.1-debug"},
                                                          {"", ""}};
  for (const auto& [given, kept] : versions) {
    EXPECT_EQ(OldPlatformInfo({given, "17", "velmar-pos"}).version(), kept) << given;
  }
  const OldPlatformInfo info({"1.0", "17", "velmar-pos"});
  EXPECT_EQ(info.buildNumber(), "17");
  EXPECT_EQ(info.packageName(), "velmar-pos");

  run(SharedDB::instance().init());
  EXPECT_EQ(info.lastSyncTime(), "");
  run(SharedDB::instance().write(QStringLiteral("last_sync_time"), QStringLiteral("2026-03-01 10:00:00")));
  EXPECT_EQ(info.lastSyncTime(), "2026-03-01 10:00:00");
}

TEST_F(OldPlatformInfoTest, OneInstanceForTheProcess) {
  ServiceRegistry::instance().resetForTests();
  run(configureDependencies());
  EXPECT_EQ(sl<OldPlatformInfo>(), sl<OldPlatformInfo>());
  EXPECT_EQ(sl<OldPlatformInfo>()->packageName(), QCoreApplication::applicationName());
}

}  // namespace
