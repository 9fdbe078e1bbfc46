#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/paths.h"
#include "core/storage/preference_store.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/models/s_nds_type.h"
#include "data/models/s_tip.h"
#include "data/repositories/devices_repository_impl.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "core/utils/background_image_path.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "support/temp_profile.h"

namespace {

class DevicesTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    PreferenceStore::instance().set("apid", "7");
    PreferenceStore::instance().set("wpid", "12");
    SharedDB::instance().resetForTests();
    run(SharedDB::instance().init());
    run(LocalDB::instance().init(QStringLiteral("bistro")));
    for (const char* sql : {
             "CREATE TABLE c_base_config (id TEXT PRIMARY KEY, key_name TEXT, key_value TEXT, ap_id TEXT, "
             "wp_id TEXT, dtedit TEXT, input_type TEXT, name TEXT, mark_deleted TEXT)",
             "CREATE TABLE s_printers (id TEXT PRIMARY KEY, name TEXT, paper_size TEXT, text_size TEXT, "
             "mark_deleted INTEGER)",
             "CREATE TABLE s_payment_devices (id TEXT PRIMARY KEY, name TEXT, type_provider TEXT, extra TEXT, "
             "mark_deleted INTEGER)",
             "CREATE TABLE s_nds_type (id INTEGER PRIMARY KEY, guid TEXT, idout TEXT, isgroup TEXT, name TEXT, "
             "value TEXT, NumInFR TEXT, included TEXT, dtedit TEXT, mark_deleted INTEGER, is_default INTEGER, "
             "type TEXT, extra TEXT)",
             "CREATE TABLE t_tax (id TEXT PRIMARY KEY, itemid TEXT, idtax TEXT, mark_deleted INTEGER)",
             "CREATE TABLE s_items (id TEXT PRIMARY KEY, parentid TEXT)",
             "CREATE TABLE s_tips (id TEXT PRIMARY KEY, name TEXT, percent TEXT, sortnumber TEXT, "
             "mark_deleted INTEGER)",
         })
      run(LocalDB::instance().rawUpdate(QString::fromLatin1(sql)));
  }

  void sql(const char* statement) { run(LocalDB::instance().rawUpdate(QString::fromLatin1(statement))); }

  void setting(const char* key, const QString& value) {
    Json args = Json::array();
    args.push_back(key);
    args.push_back(json::utf8(value));
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("INSERT INTO c_base_config VALUES (?1, ?1, ?2, '7', '12', '', 'text', ?1, '0')"), args));
  }

  std::shared_ptr<DevicesRepository> repo =
      std::make_shared<DevicesRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr);
  std::shared_ptr<GetLocalSettings> settings = std::make_shared<GetLocalSettings>(
      std::make_shared<LocalSettingsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr));
  std::shared_ptr<GetLocalPrinters> printers = std::make_shared<GetLocalPrinters>(repo);
};

QStringList idsDevicesUsecases(const auto& list) {
  QStringList out;
  for (const auto& x : list) out << x.id;
  return out;
}

TEST_F(DevicesTest, DefaultPrintersOfARole) {
  sql("INSERT INTO s_printers VALUES ('7','Bar','mm58','',0), ('8','Alpha','mm80','',0), ('9','Gone','mm80','',1)");
  setting("printers.settings",
          R"({"bill_printers":[{"id":"7"},{"id":"9"},{"id":"7"},{"id":8}], "kitchen_printers":[{"id":"8"}]})");
  GetLocalDefaultPrinters defaults(printers, settings);
  // Printer 9 is deleted, the numeric 8 does not match the text id.
  EXPECT_EQ(idsDevicesUsecases(run(defaults.handle("bill_printers"))), QStringList{"7"});
  EXPECT_EQ(idsDevicesUsecases(run(defaults.handle("kitchen_printers"))), QStringList{"8"});
  EXPECT_TRUE(run(defaults.handle("cash_drawer_printers")).empty());
  EXPECT_EQ(idsDevicesUsecases(run(printers->handle())), (QStringList{"8", "7"}));
  ASSERT_TRUE(run(printers->getPrinterById("9")).has_value());
}

TEST_F(DevicesTest, DefaultPrintersFailOnABadSetting) {
  sql("INSERT INTO s_printers VALUES ('7','Bar','mm58','',0)");
  setting("printers.settings", R"({"bill_printers":{"id":"7"}})");
  GetLocalDefaultPrinters defaults(printers, settings);
  EXPECT_THROW(run(defaults.handle("bill_printers")), std::exception);
}

TEST_F(DevicesTest, DevicesOfAPaymentType) {
  GetPaymentDevices devices(repo, settings);
  try {
    run(devices.getDeviceByPriceTypeId(""));
    FAIL() << "an empty id must fail";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "priceTypeId is empty");
  }
  EXPECT_FALSE(run(devices.getDeviceByPriceTypeId("1")).has_value());
  EXPECT_FALSE(run(devices.getDefaultDevices()).has_value());

  sql("INSERT INTO s_payment_devices VALUES ('1','Kaspi','kaspi','',0), ('2','None','noDevice','',0), "
      "('3','Old','pax','',1), ('4','Case','Kaspi','',0)");
  setting("payment.settings", R"({"paymentSettings":[
      {"type_of_payment_id":"1","payment_device_id":"1"},
      {"type_of_payment_id":"2","payment_device_id":"2"},
      {"type_of_payment_id":"3","payment_device_id":"3"},
      {"type_of_payment_id":"4","payment_device_id":"4"},
      {"type_of_payment_id":"1","payment_device_id":"1"}]})");

  const auto cash = run(devices.getDeviceByPriceTypeId("2"));
  ASSERT_TRUE(cash.has_value());
  EXPECT_EQ(cash->list.front().provider, AppTerminalTypeProvider::noDevice);
  EXPECT_EQ(idsDevicesUsecases(run(devices.getDeviceByPriceTypeId("1"))->list), (QStringList{"1", "1"}));
  EXPECT_FALSE(run(devices.getDeviceByPriceTypeId("3")).has_value());  // deleted device
  EXPECT_FALSE(run(devices.getDeviceByPriceTypeId("4"))->list.front().provider.has_value());

  // noDevice serves a payment type but is never a default.
  EXPECT_EQ(idsDevicesUsecases(run(devices.getDefaultDevices())->list), (QStringList{"1", "4", "1"}));
  EXPECT_FALSE(run(devices.getDefaultDeviceById("2")).has_value());
  EXPECT_EQ(run(devices.getDeviceById("1"))->provider, AppTerminalTypeProvider::kaspi);
}

TEST_F(DevicesTest, LocalPaymentDevicesAreTheLiveRows) {
  sql("INSERT INTO s_payment_devices VALUES ('5','Pax','pax','',0), ('3','Old','kaspi','',1), "
      "('4','Kaspi','kaspi','U2FsdGVk',0)");
  GetLocalPaymentDevices local(repo);
  EXPECT_EQ(idsDevicesUsecases(run(local.handle()).list), (QStringList{"5", "4"}));
  const auto kaspi = run(local.getById("4"));
  ASSERT_TRUE(kaspi.has_value());
  EXPECT_EQ(kaspi->extra, "U2FsdGVk");
  EXPECT_FALSE(kaspi->provider.has_value());  // only the payment-type reads resolve it
  EXPECT_FALSE(run(local.getById("3")).has_value());
  EXPECT_FALSE(run(local.getById("9")).has_value());
}

TEST(PaymentDeviceWorkplaces, DeviceIdIsMatchedExactly) {
  const QString value = R"({"paymentSettings":[{"type_of_payment_id":"1","payment_device_id":"12"}]})";
  EXPECT_FALSE(GetPaymentDevices::settingsUseDevice(value, "1"));
  EXPECT_FALSE(GetPaymentDevices::settingsUseDevice(value, "2"));
  EXPECT_TRUE(GetPaymentDevices::settingsUseDevice(value, "12"));
  EXPECT_FALSE(GetPaymentDevices::settingsUseDevice("not json 12", "12"));
  EXPECT_FALSE(GetPaymentDevices::settingsUseDevice(value, ""));
}

TEST_F(DevicesTest, FiscalSettingsPlainOrEscaped) {
  GetLocalFiscalization fiscal(settings);
  EXPECT_FALSE(run(fiscal.defaultFiscal()).has_value());
  EXPECT_FALSE(run(fiscal.getAfterPayment()));
  setting("fiscal.settings", R"({\"default\": \"reKassa\", \"afterPayment\": \"1\"})");
  EXPECT_EQ(run(fiscal.defaultFiscal()), AppFiscalName::reKassa);
  EXPECT_TRUE(run(fiscal.getAfterPayment()));
}

TEST_F(DevicesTest, FiscalSettingsWithAnUnknownServiceOrNumericSwitch) {
  GetLocalFiscalization fiscal(settings);
  setting("fiscal.settings", R"({"default": "other", "afterPayment": 1})");
  EXPECT_FALSE(run(fiscal.defaultFiscal()).has_value());
  EXPECT_FALSE(run(fiscal.getAfterPayment()));
}

TEST_F(DevicesTest, ItemTaxesAreLinkedAndDefaultTypesOnce) {
  sql("INSERT INTO s_items VALUES ('100','50')");
  sql("INSERT INTO s_nds_type (id, name, value, type, is_default, mark_deleted) VALUES "
      "(1,'VAT','12','0',1,0), (2,'City','1','0',0,0), (3,'Catalog fee','5','1',0,0), "
      "(4,'Old default','3','0',1,1), (5,'Deleted linked','2','0',0,1), (6,'Other item','9','0',0,0)");
  sql("INSERT INTO t_tax VALUES ('a','100','1',0), ('b','100','2',0), ('c','50','3',0), ('d','100','5',0), "
      "('e','999','6',0), ('f','100','6',1)");
  QStringList got = idsDevicesUsecases(run(repo->getNDSTypesByItemID("100")));
  got.sort();
  EXPECT_EQ(got, (QStringList{"1", "2", "3", "5"}));
  QStringList defaults = idsDevicesUsecases(run(repo->getDefaultNDSTypes()));
  defaults.sort();
  EXPECT_EQ(defaults, (QStringList{"1", "4"}));
  EXPECT_EQ(idsDevicesUsecases(run(repo->getAllNDSTypes())).size(), 4);  // 4 and 5 are deleted
  const auto vat = run(repo->getNDSTypeByTaxID("1"));
  ASSERT_TRUE(vat.has_value());
  EXPECT_EQ(vat->id, "1");
  EXPECT_EQ(vat->value, 12);
}

TEST_F(DevicesTest, FailedTaxQueryIsReportedNotAnEmptyList) {
  sql("DROP TABLE t_tax");
  EXPECT_THROW(run(repo->getNDSTypesByItemID("100")), std::exception);
  sql("DROP TABLE s_nds_type");
  EXPECT_THROW(run(repo->getDefaultNDSTypes()), std::exception);
  EXPECT_THROW(run(repo->getAllNDSTypes()), std::exception);
}

TEST_F(DevicesTest, LiveTipsBySortNumber) {
  sql("INSERT INTO s_tips VALUES ('1','Ten','10','2',0), ('2','Five','5','10',0), ('3','Gone','1','0',1)");
  EXPECT_EQ(idsDevicesUsecases(run(repo->getAllTips())),
            (QStringList{"2", "1"}));  // text order: "10" before "2"
  EXPECT_TRUE(run(repo->getTipById("3")).has_value());
  EXPECT_FALSE(run(repo->getTipById("4")).has_value());
}

TEST(BackgroundImagePath, KeepsOnlyASafeBaseNameInTheAppFolder) {
  Paths::setAppDataDirOverride(QStringLiteral("/tmp/velmar-app"));
  EXPECT_EQ(backgroundImagePath("https://cdn.example.com/img/bg.jpg?v=2"),
            QDir(QStringLiteral("/tmp/velmar-app")).filePath(QStringLiteral("bg.jpg")));
  for (const char* bad : {"", "null", "https://x/..", "https://x/%2E%2E", "https://x/a/..%2F..%2Fetc%2Fpasswd",
                          "https://x/img/", "https://x/.bashrc", "https://x/a%5C..%5Cevil.jpg"}) {
    const auto path = backgroundImagePath(QString::fromLatin1(bad));
    if (path) {
      EXPECT_EQ(QFileInfo(*path).absolutePath(), QStringLiteral("/tmp/velmar-app")) << bad;
      EXPECT_FALSE(path->contains(QStringLiteral(".."))) << bad;
    }
  }
  // A traversal keeps only its last segment, inside the folder.
  EXPECT_EQ(backgroundImagePath("https://x/a/..%2F..%2Fetc%2Fpasswd"),
            QDir(QStringLiteral("/tmp/velmar-app")).filePath(QStringLiteral("passwd")));
  Paths::clearOverrides();
}

}  // namespace
