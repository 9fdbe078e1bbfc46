#include <gtest/gtest.h>

#include "server/token/pin_vouchers.h"

// A checked PIN vouches for its workplace alone, for a short while, and the
// last one checked there is the one that counts.
TEST(PinVouchersTest, TheLastPinCheckedVouchesForItsWorkplaceForAShortWhile) {
  QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
  PinVouchers vouchers;
  vouchers.setClock([&now] { return now; });
  EXPECT_TRUE(vouchers.employeeFor(QStringLiteral("3")).isEmpty());
  vouchers.vouch(QStringLiteral("3"), QStringLiteral("40"));
  vouchers.vouch(QStringLiteral("4"), QStringLiteral("5"));
  EXPECT_EQ(vouchers.employeeFor(QStringLiteral("3")), QStringLiteral("40"));
  EXPECT_EQ(vouchers.employeeFor(QStringLiteral("4")), QStringLiteral("5"));
  EXPECT_TRUE(vouchers.employeeFor(QString()).isEmpty());

  now = now.addMSecs(PinVouchers::kValidMs);
  EXPECT_EQ(vouchers.employeeFor(QStringLiteral("3")), QStringLiteral("40"));
  now = now.addMSecs(1);
  EXPECT_TRUE(vouchers.employeeFor(QStringLiteral("3")).isEmpty());

  vouchers.vouch(QStringLiteral("3"), QStringLiteral("5"));
  EXPECT_EQ(vouchers.employeeFor(QStringLiteral("3")), QStringLiteral("5"));
  // A clock set back vouches for nothing rather than for ever.
  now = now.addSecs(-3600);
  EXPECT_TRUE(vouchers.employeeFor(QStringLiteral("3")).isEmpty());
}
