#include <gtest/gtest.h>

#include "app/registry/app_settings.h"
#include "app/registry/settings_back_office.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/setting_access.h"
#include "support/registered_terminal.h"

namespace {

// The holders against the simulated back office serving the demo venue
// (sales point 1, workplace 1), through the real back-office client.
class SettingsBackOfficeTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    // The cases start from a venue without its date and time formats.
    account->removeRows(QStringLiteral("c_base_config"),
                        QStringLiteral("key_name IN ('dateFormat', 'timeFormat')"));
    SettingsBackOffice::install();
    AppSettings::dateFormat() = DateFormatUtils{};
  }
  void TearDown() override {
    SettingAccess::installBackOffice({});
    AppSettings::dateFormat() = DateFormatUtils{};
    RegisteredTerminal::TearDown();
  }
  Json backOfficeRows(const char* key) {
    return account->rows(QStringLiteral("c_base_config"),
                         QStringLiteral("key_name = '%1'").arg(QLatin1String(key)));
  }
};

TEST_F(SettingsBackOfficeTest, AMissingDateFormatIsCreatedOnTheBackOffice) {
  run(AppSettings::dateFormat().init());
  EXPECT_EQ(AppSettings::dateFormat().dateFormat(), "dd.MM.yyyy");

  // The pull after it ends with SettingsInfo, which creates its own missing
  // settings; the date format is the first create.
  const auto creates = server.requestsTo("/api/v1.9/create");
  ASSERT_FALSE(creates.isEmpty());
  const Json body = creates[0].json();
  EXPECT_EQ(body["table"], "c_base_config");
  EXPECT_EQ(body["data"]["key_name"], "dateFormat");
  EXPECT_EQ(body["data"]["key_value"], "dd.MM.yyyy");
  EXPECT_EQ(body["data"]["ap_id"], "1");
  EXPECT_EQ(body["data"]["wp_id"], "1");
  const Json stored = backOfficeRows("dateFormat");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["key_value"], "dd.MM.yyyy");

  // The pull brought the row home: the next sign-in reads it locally.
  server.clearRequests();
  AppSettings::dateFormat() = DateFormatUtils{};
  run(AppSettings::dateFormat().init());
  EXPECT_EQ(AppSettings::dateFormat().dateFormat(), "dd.MM.yyyy");
  for (const RecordedRequest& create : server.requestsTo("/api/v1.9/create")) {
    EXPECT_NE(create.json()["data"]["key_name"], "dateFormat");
  }
}

TEST_F(SettingsBackOfficeTest, AnExistingRowOfTheScopeIsRevivedNotDuplicated) {
  Json row = Json::object();
  row["id"] = "9001";
  row["key_name"] = "timeFormat";
  row["key_value"] = "hh:mm a";
  row["ap_id"] = "1";
  row["wp_id"] = "1";
  row["mark_deleted"] = "1";
  account->putRows(QStringLiteral("c_base_config"), Json::array({row}));
  run(SettingAccess::createSetting(QStringLiteral("timeFormat"), QStringLiteral("HH:mm")));
  EXPECT_TRUE(server.requestsTo("/api/v1.9/create").isEmpty());
  ASSERT_EQ(server.requestsTo("/api/v1.9/update").size(), 1);
  const Json stored = backOfficeRows("timeFormat");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["key_value"], "HH:mm");
  EXPECT_EQ(json::text(stored[0], "mark_deleted"), "0");
}

}  // namespace
