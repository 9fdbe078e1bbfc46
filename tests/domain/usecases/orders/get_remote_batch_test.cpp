/*
 * Checks whether a payment can still be voided, by comparing its time with the last batch closing
 * of its card device. Devices and closings are rows in the local database, written in SetUp, and
 * the use case reads them through the repository. Payments with no real device are never open.
 */
#include <gtest/gtest.h>

#include "data/db/local_db.h"
#include "data/repositories/db_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/usecases/orders/get_remote_batch.h"
#include "support/orders_back_office_fixture.h"

namespace {

// Device 31 is a card terminal whose batch was closed at 12:00; device 32
// stands for "no device"; 33 has never closed a batch.
class GetRemoteBatchTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    // The database must be open before the schema is created, and the tables must exist before the
    // inserts.
    openLocalDb();
    createLocalSchema();
    run(LocalDB::instance().insert(QStringLiteral("s_payment_devices"),
                                   Row{{"id", "31"}, {"type_provider", "netevia"}}));
    run(LocalDB::instance().insert(QStringLiteral("s_payment_devices"),
                                   Row{{"id", "32"}, {"type_provider", "noDevice"}}));
    // The row is tied to device 31 by table name and row id. Its key_value is empty, so the
    // closing time of 12:00:00 comes from dtedit.
    run(LocalDB::instance().insert(QStringLiteral("r_table_details"),
                                   Row{{"id", "900"},
                                       {"table_name", "s_payment_devices"},
                                       {"table_row_id", "31"},
                                       {"key_name", "close_batch"},
                                       {"key_value", ""},
                                       {"dtedit", "2026-03-02 12:00:00"},
                                       {"mark_deleted", "0"}}));
  }

  // The text must match the format exactly, since QDateTime::fromString gives an invalid time
  // otherwise.
  static TOrderPriceType payment(std::optional<QString> device, const char* at) {
    TOrderPriceType row;
    row.id = QStringLiteral("1");
    row.payment_device_id = std::move(device);
    row.dt = QDateTime::fromString(QString::fromLatin1(at), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return row;
  }

  GetRemoteBatch batch{std::make_shared<DBRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                          std::make_shared<DBRemoteSourceImpl>())};
};

TEST_F(GetRemoteBatchTest, APaymentCanBeVoidedUntilItsDevicesBatchIsClosed) {
  struct Case {
    const char* name;
    std::optional<QString> device;
    const char* at;
    bool open;
  };
  // The payment has to be strictly later than the closing: 12:00:00 is closed and 12:00:01 is
  // open. Device 0, no device and the noDevice provider give false whatever the time. 33 and 77
  // have no closing row, so nothing has ended their batch and the answer is true.
  const Case cases[] = {
      {"cash row", QStringLiteral("0"), "2026-03-02 11:00:00", false},
      {"row without a device", std::nullopt, "2026-03-02 11:00:00", false},
      {"no-device provider", QStringLiteral("32"), "2026-03-02 13:00:00", false},
      {"batch closed after the payment", QStringLiteral("31"), "2026-03-02 11:00:00", false},
      {"batch closed at the payment's second", QStringLiteral("31"), "2026-03-02 12:00:00", false},
      {"payment after the closing", QStringLiteral("31"), "2026-03-02 12:00:01", true},
      {"device that never closed", QStringLiteral("33"), "2026-03-02 11:00:00", true},
      {"unknown device", QStringLiteral("77"), "2026-03-02 11:00:00", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(batch.checkBatchOpenedForPriceType(payment(c.device, c.at))), c.open) << c.name;
  }
}

TEST_F(GetRemoteBatchTest, APaymentWithoutATimeFails) {
  // Device 31 has a closing to compare with, but dt is left unset. The check must throw here,
  // because returning false would look like a batch that is already closed.
  TOrderPriceType row;
  row.payment_device_id = QStringLiteral("31");
  EXPECT_THROW(run(batch.checkBatchOpenedForPriceType(row)), RuntimeException);
}

}  // namespace
