#include <gtest/gtest.h>

#include "data/repositories/devices_repository_impl.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/devices_fixture.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

Json settingRow(const char* id, const char* key, const char* wpId, const QString& value) {
  Json row = Json::object();
  row["id"] = id;
  row["key_name"] = key;
  row["name"] = key;
  row["ap_id"] = "1";
  row["wp_id"] = wpId;
  row["key_value"] = json::utf8(value);
  row["mark_deleted"] = "0";
  return row;
}

QString linking(const char* deviceId) {
  return QStringLiteral(R"({"paymentSettings":[{"type_of_payment_id":"1","payment_device_id":"%1"}]})")
      .arg(QLatin1String(deviceId));
}

class PaymentDeviceWorkplacesTest : public DevicesBackOfficeTest {
 protected:
  void SetUp() override {
    DevicesBackOfficeTest::SetUp();
    Json workplace = Json::object();
    workplace["id"] = "3";
    workplace["name"] = "Kitchen";
    workplace["mark_deleted"] = "0";
    account->putRows("t_workplace", Json::array({workplace}));
    // Register 1 uses device 12, Bar device 1, Kitchen device 21; the
    // printers setting of Bar mentions 1 as well.
    account->putRows(
        "c_base_config",
        Json::array({settingRow("p1", "payment.settings", "1", linking("12")),
                     settingRow("p2", "payment.settings", "2", linking("1")),
                     settingRow("p3", "payment.settings", "3", linking("21")),
                     settingRow("p4", "printers.settings", "2", R"({"bill_printers":[{"id":"1"}]})")}));
  }

  std::shared_ptr<DBLocalSourceImpl> local = std::make_shared<DBLocalSourceImpl>();
  std::shared_ptr<DBRemoteSource> remote = std::make_shared<DBRemoteSourceImpl>();
  GetPaymentDevices devices{std::make_shared<DevicesRepositoryImpl>(local, remote),
                            std::make_shared<GetLocalSettings>(std::make_shared<LocalSettingsRepositoryImpl>(local, remote))};
};

TEST_F(PaymentDeviceWorkplacesTest, WorkplacesAreThoseThatLinkTheExactId) {
  const struct {
    const char* deviceId;
    QStringList names;
  } cases[] = {
      {"1", {"Bar"}}, {"12", {"Register 1"}}, {"21", {"Kitchen"}}, {"2", {}}, {"99", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(devices.getWorkplaceNameByPaymentDeviceId(QString::fromLatin1(c.deviceId))), c.names)
        << c.deviceId;
  }
}

TEST_F(PaymentDeviceWorkplacesTest, OnlyAnIdEntersTheQuery) {
  server.clearRequests();
  for (const char* id : {"1' OR '1'='1", "1%", "", "1\\"}) {
    EXPECT_THROW(run(devices.getWorkplaceNameByPaymentDeviceId(QString::fromLatin1(id))),
                 std::invalid_argument)
        << id;
  }
  EXPECT_TRUE(server.requestsTo("/api/v1.9/getReport").isEmpty());
}

TEST_F(PaymentDeviceWorkplacesTest, AReplyThatIsNotAListOfRowsFails) {
  for (const Json& reply : {Json{{"error", "1"}, {"message", "bad query"}}, Json::array({"Bar"})}) {
    server.reply("/api/v1.9/getReport", reply);
    EXPECT_THROW(run(devices.getWorkplaceNameByPaymentDeviceId(QStringLiteral("1"))), std::exception)
        << reply.dump();
  }
  server.reply("/api/v1.9/getReport", Json::array());
  EXPECT_TRUE(run(devices.getWorkplaceNameByPaymentDeviceId(QStringLiteral("1"))).isEmpty());
}

}  // namespace
