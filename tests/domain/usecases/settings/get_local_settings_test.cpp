/*
 * Checks which row of the local settings table answers a lookup when the same key exists for the
 * account, a sales point or a workplace. Each lookup test signs in first, which fixes the sales
 * point and workplace ids, then inserts rows and reads through the use case. Rows carry their
 * scope in ap_id and wp_id, where "0" stands for no particular one. The last test covers the
 * record types themselves, without a database.
 */
#include <gtest/gtest.h>

#include "core/storage/preference_store.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "support/temp_profile.h"

namespace {

// Builds a full row; the tests vary the scope, the value and the deleted mark, while the edit time
// is the same in all rows and cannot decide between them.
Json settingGetLocalSettings(const char* id, const char* key, const char* value, const char* ap,
                             const char* wp, const char* deleted = "0") {
  return Json{{"id", id}, {"key_name", key}, {"key_value", value}, {"ap_id", ap},
              {"wp_id", wp}, {"dtedit", "2026-01-01 10:00:00"}, {"input_type", "text"},
              {"name", key}, {"mark_deleted", deleted}};
}

class GetLocalSettingsTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    run(LocalDB::instance().init(QStringLiteral("bistro")));
    // The table is created by hand because the inserts and lookups below need it to exist.
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "CREATE TABLE c_base_config (id TEXT PRIMARY KEY, key_name TEXT, key_value TEXT, ap_id TEXT, "
        "wp_id TEXT, dtedit TEXT, input_type TEXT, name TEXT, mark_deleted TEXT)")));
  }

  // An id that is not given is left unset, not stored as empty text. The preferences are written
  // before SharedDB is reset and opened again, so it starts with the new identity.
  void signIn(std::optional<QString> apid, std::optional<QString> wpid) {
    if (apid) PreferenceStore::instance().set("apid", json::utf8(*apid));
    if (wpid) PreferenceStore::instance().set("wpid", json::utf8(*wpid));
    SharedDB::instance().resetForTests();
    run(SharedDB::instance().init());
  }

  void rows(Rows r) { run(LocalDB::instance().insertManyBatch("c_base_config", std::move(r))); }

  GetLocalSettings settings{std::make_shared<LocalSettingsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr)};
};

TEST_F(GetLocalSettingsTest, WorkplaceRowWinsOverTheAccountRow) {
  signIn("7", "12");
  rows({settingGetLocalSettings("1", "app.language", "en", "0", "0"),
        settingGetLocalSettings("2", "app.language", "kk", "7", "12")});
  EXPECT_EQ(run(settings.getSettingByName("app.language")), "kk");
}

TEST_F(GetLocalSettingsTest, KeyWithOnlyAnAccountRowReadsEmptyAtTheWorkplace) {
  signIn("7", "12");
  rows({settingGetLocalSettings("1", "currency.symbol", "$", "0", "0")});
  // There is no fallback from the workplace to the account row. The plain reader gives empty text
  // for a missing row, while the Config form gives no value, so only the latter tells a missing
  // row from an empty one.
  EXPECT_EQ(run(settings.getSettingByName("currency.symbol")), "");
  EXPECT_FALSE(run(settings.getSettingByNameConfig("currency.symbol")).has_value());
  // The account row is reached by naming its scope; the order is sales point, key, workplace.
  const auto account = run(settings.getSettingByApidAndNameConfig("0", "currency.symbol", "0"));
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(account->keyValue, "$");
}

// The sales point's own row is the one its settings pages change, so the
// readers take it over a row of one of its workplaces; without one, the
// first row of a workplace of it.
TEST_F(GetLocalSettingsTest, SalesPointFormPrefersTheSalesPointsOwnRowElseTakesAWorkplacesRow) {
  signIn("7", "12");
  // The row of workplace 13 is inserted first and still loses to the row with workplace "0", so
  // insertion order does not decide. For tip_use there is only the row of workplace 13, which is
  // taken although the terminal is signed in at 12.
  rows({settingGetLocalSettings("1", "increase_price_percent", "15", "7", "13"),
        settingGetLocalSettings("2", "increase_price_percent", "10", "7", "0"),
        settingGetLocalSettings("3", "tip_use", "1", "7", "13")});
  const auto row = run(settings.getSettingByNameConfigWithoutWpId("increase_price_percent"));
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->keyValue, "10");
  EXPECT_EQ(row->wpId, "0");
  const auto workplaceRow = run(settings.getSettingByNameConfigWithoutWpId("tip_use"));
  ASSERT_TRUE(workplaceRow.has_value());
  EXPECT_EQ(workplaceRow->wpId, "13");
}

TEST_F(GetLocalSettingsTest, DeletedRowsOnlyInTheWholeTable) {
  signIn("7", "12");
  // The last argument marks the row as deleted: the lookup by name skips it, while handle()
  // returns it with its mark.
  rows({settingGetLocalSettings("1", "app.pop_hide", "1", "7", "12", "1")});
  EXPECT_EQ(run(settings.getSettingByName("app.pop_hide")), "");
  const CBaseConfigs all = run(settings.handle());
  ASSERT_EQ(all.list.size(), 1u);
  EXPECT_TRUE(all.list[0].markDeleted);
}

TEST_F(GetLocalSettingsTest, MissingIdentityMatchesNothing) {
  signIn(std::nullopt, std::nullopt);
  // Both rows have an empty ap_id. The first holds the text "null" as its workplace, which would
  // match if a missing id were turned into text.
  rows({settingGetLocalSettings("1", "k", "at-null", "", "null"),
        settingGetLocalSettings("2", "k", "no-sales-point", "", "3")});
  // No workplace stored binds null: no row, not the text "null".
  EXPECT_EQ(run(settings.getSettingByName("k")), "");
  // No sales point stored compares ap_id with the empty text.
  const auto row = run(settings.getSettingByNameConfigWithoutWpId("k"));
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->id, "1");
}

TEST_F(GetLocalSettingsTest, CustomerScreenValuesOrTheFallback) {
  signIn("7", "12");
  const QStringList fallback{"{}"};
  // With no rows yet, the given list comes back unchanged.
  EXPECT_EQ(run(settings.getAllLocalSettingsByName(fallback)), fallback);
  rows({settingGetLocalSettings("1", "interface.customer_screen", "{\"a\":1}", "7", "12"),
        settingGetLocalSettings("2", "interface.customer_screen", "{\"b\":2}", "8", "20"),
        settingGetLocalSettings("3", "interface.customer_screen", "{\"c\":3}", "8", "21", "1")});
  // The value of sales point 8 is included, so this read is not limited to the signed-in scope;
  // the deleted third row is left out.
  EXPECT_EQ(run(settings.getAllLocalSettingsByName(fallback)), (QStringList{"{\"a\":1}", "{\"b\":2}"}));
}

TEST(CBaseConfigRecord, ReadsTextFormsAndWritesTheLocalForm) {
  // Numbers are read as text, so id 5 becomes "5", and the 1 in mark_deleted becomes true. The
  // absent wp_id becomes the text "null".
  const CBaseConfig c = CBaseConfig::fromJson(Json{{"id", 5}, {"key_name", "app.language"}, {"key_value", "ru"},
                                                   {"ap_id", 0}, {"mark_deleted", 1}});
  EXPECT_EQ(c.id, "5");
  EXPECT_EQ(c.apId, "0");
  EXPECT_EQ(c.wpId, "null");
  EXPECT_TRUE(c.markDeleted);
  const Json local = c.copyWith("kk").toJsonLocal();
  std::vector<std::string> keys;
  for (auto it = local.begin(); it != local.end(); ++it) keys.push_back(it.key());
  // The order of the keys is part of the check, not just their presence.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "key_name", "key_value", "ap_id", "wp_id", "input_type", "name",
                                            "mark_deleted", "dtedit"}));
  EXPECT_EQ(local["key_value"], "kk");
  EXPECT_EQ(local["mark_deleted"], "1");

  // Unlike CBaseConfig, this type keeps a missing or null field as null and writes it out again,
  // so reading back its own output gives an equal record.
  const ICBaseConfig area = ICBaseConfig::fromJson(Json{{"id", "9"}, {"key_value", nullptr}});
  EXPECT_EQ(area.toJson().dump(),
            R"({"id":"9","name":null,"key_name":null,"key_value":null,"dtedit":null,"ap_id":null,"wp_id":null,"input_type":null,"mark_deleted":null})");
  EXPECT_EQ(area, ICBaseConfig::fromJson(area.toJson()));
}

}  // namespace
