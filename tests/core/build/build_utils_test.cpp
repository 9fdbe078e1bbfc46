#include <QTest>

#include <gtest/gtest.h>

#include "core/build/build_utils.h"
#include "core/build/update_version_utils.h"
#include "core/storage/preference_store.h"
#include "support/finished_reply_watch.h"
#include "support/simulated_back_office.h"
#include "support/temp_profile.h"

namespace {

class BuildUtilsTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    BuildUtils::resetForTests();
  }
  void TearDown() override {
    BuildUtils::resetForTests();
    TempProfile::TearDown();
  }
};

TEST_F(BuildUtilsTest, VersionDateCodeAndTheirJoin) {
  EXPECT_EQ(BuildUtils::buildVersion(), "");
  EXPECT_EQ(BuildUtils::buildDate(), "");
  EXPECT_EQ(BuildUtils::versionWithDate(), "");

  BuildUtils::initWith({QStringLiteral("2.4.1"), QStringLiteral("2024-06-10 15:02"), std::nullopt});
  EXPECT_TRUE(BuildUtils::initialized());
  EXPECT_EQ(BuildUtils::buildDate(), "06101502");
  EXPECT_EQ(BuildUtils::versionWithDate(), "2.4.1.06101502");

  // An empty version leaves the build uninitialised.
  BuildUtils::initWith({QString(), QStringLiteral("2024-06-10 15:02"), std::nullopt});
  EXPECT_FALSE(BuildUtils::initialized());
  EXPECT_EQ(BuildUtils::versionWithDate(), "");

  BuildUtils::init();
  EXPECT_EQ(BuildUtils::buildDate().size(), 8);
  EXPECT_FALSE(BuildUtils::buildVersion().isEmpty());
}

TEST_F(BuildUtilsTest, ConvertDateTime) {
  EXPECT_EQ(BuildUtils::convertDateTime(QStringLiteral("2024-12-01 09:05")), "12010905");
  EXPECT_EQ(BuildUtils::convertDateTime(QStringLiteral("not a date")), "");
}

TEST_F(BuildUtilsTest, BuildDateFromTheManifest) {
  const QString manifest = QStringLiteral(
      "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\"><application>"
      "<meta-data android:name=\"other\" android:value=\"x\"/>"
      "<meta-data android:name=\"buildDate\" android:value=\"2024-05-01 08:30\"/>"
      "</application></manifest>");
  EXPECT_EQ(BuildUtils::extractMetaDataValue(manifest), QStringLiteral("2024-05-01 08:30"));
  EXPECT_EQ(BuildUtils::extractMetaDataValue(QStringLiteral("<a><b android:name=\"x\"/></a>")), std::nullopt);
  EXPECT_EQ(BuildUtils::extractMetaDataValue(
                QStringLiteral("<a><b android:name=\"buildDate\" android:value=\"1\">")),
            std::nullopt);

  BuildUtils::initWith({QStringLiteral("1.0"), QStringLiteral("2024-06-10 15:02"), manifest});
  EXPECT_EQ(BuildUtils::buildDateTime(), QDateTime(QDate(2024, 5, 1), QTime(8, 30)));
  BuildUtils::initWith({QStringLiteral("1.0"), QStringLiteral("2024-06-10 15:02"), std::nullopt});
  EXPECT_EQ(BuildUtils::buildDateTime(), QDateTime(QDate(2024, 6, 10), QTime(15, 2)));
}

class UpdateVersionTest : public BuildUtilsTest {
 protected:
  void SetUp() override {
    BuildUtilsTest::SetUp();
    ASSERT_TRUE(service.start());
    BuildUtils::initWith({QStringLiteral("2.4.1"), QStringLiteral("2024-06-10 15:02"), std::nullopt});
  }
  std::optional<QString> check(const char* buildDate) {
    service.reply("/apk/check-apk-version.php", Json{{"buildDate", buildDate}});
    UpdateVersionUtils updates{QUrl(service.baseUrl())};
    return run(updates.init());
  }
  SimulatedBackOffice service;
};

TEST_F(UpdateVersionTest, ComparesWholeDatesYearIncluded) {
  const QString installer = service.baseUrl() + QStringLiteral("/apk/VelmarPOS.apk");
  EXPECT_EQ(check("2024-06-10 15:02"), std::nullopt);
  EXPECT_EQ(check("2024-06-10 15:03"), installer);
  // The same day and time of an earlier year is no update, of a later one is.
  EXPECT_EQ(check("2023-06-10 15:03"), std::nullopt);
  EXPECT_EQ(check("2025-01-01 00:00"), installer);
  EXPECT_EQ(check(""), std::nullopt);

  const auto requests = service.requestsTo("/apk/check-apk-version.php");
  ASSERT_FALSE(requests.isEmpty());
  EXPECT_EQ(requests.first().method, "POST");
  EXPECT_EQ(requests.first().query.queryItemValue("platform"), "windows");
  EXPECT_TRUE(requests.first().body.isEmpty());
}

TEST_F(UpdateVersionTest, CarriesNoBackOfficeTokenAndFailsQuietly) {
  PreferenceStore::instance().set("token", "secret-token");
  EXPECT_TRUE(check("2024-06-10 15:03").has_value());
  EXPECT_EQ(service.requests().last().header("authorization"), "");

  service.on("/apk/check-apk-version.php",
             [](const RecordedRequest&) { return ScriptedReply::ofJson(Json(), 500); });
  UpdateVersionUtils updates{QUrl(service.baseUrl())};
  EXPECT_EQ(run(updates.init()), std::nullopt);
  service.on("/apk/check-apk-version.php", [](const RecordedRequest&) {
    ScriptedReply reply;
    reply.body = "null";
    return reply;
  });
  EXPECT_EQ(run(updates.init()), std::nullopt);

  // Without a configured service nothing is asked.
  service.clearRequests();
  UpdateVersionUtils unconfigured;
  EXPECT_EQ(run(unconfigured.init()), std::nullopt);
  EXPECT_TRUE(service.requests().isEmpty());
}

// The check resumes inside its reply's finished signal, and Qt still uses
// the reply once that returns: the reply goes only when the loop runs again.
TEST_F(UpdateVersionTest, TheReplyOutlivesTheResumedCheckWhateverItsAnswer) {
  struct Case {
    const char* name;
    int status;
  };
  for (const Case& c : {Case{"an answer", 200}, Case{"a failure", 500}}) {
    SCOPED_TRACE(c.name);
    service.on("/apk/check-apk-version.php", [&](const RecordedRequest&) {
      return ScriptedReply::ofJson(Json{{"buildDate", "2024-06-10 15:03"}}, c.status);
    });
    UpdateVersionUtils updates{QUrl(service.baseUrl())};
    FinishedReplyWatch watch;
    bool aliveOnResume = false;
    std::optional<QString> found;
    run([&]() -> QCoro::Task<> {
      found = co_await updates.init();
      aliveOnResume = watch.replies.size() == 1 && watch.allAlive();
    }());
    EXPECT_TRUE(aliveOnResume);
    EXPECT_EQ(found.has_value(), c.status == 200);
    ASSERT_EQ(watch.replies.size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.replies.front().isNull(); }, 5000));
  }
}

}  // namespace
