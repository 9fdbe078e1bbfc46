/*
 * Checks how stored time texts are read and turned into sort keys. One test holds both to
 * QDateTime's own reading, text by text; the other checks that keys follow the real order of
 * moments when plain local texts and ISO texts are mixed.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <limits>

#include "domain/order_list/order_list_time.h"

// The hand reading must agree with QDateTime's on every stored text, so that a
// faster sort and rebuild shows and orders the same times.
TEST(OrderListTimeTest, ReadsWhatQDateTimeReadsAndRefusesWhatItRefuses) {
  const QString plain = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  // No text is marked as good or bad here; QDateTime decides that at run time, by the plain form
  // first and then by ISO.
  const char* texts[] = {"2026-12-10 08:00:00", "2026-12-10 23:59:59", "2024-02-29 12:30:05", "1999-01-01 00:00:00",
                         "2026-02-30 10:00:00", "2026-13-01 10:00:00", "2026-12-10 24:00:00", "2026-12-10 10:60:00",
                         "2026-12-10  9:00:00", "2026-12-1x 10:00:00", "2026/12/10 10:00:00", "2026-12-10 10:00:0",
                         "", "null", "2026-12-10T08:00:00", "2026-12-10T08:00:00Z", "2026-12-10T08:00:00.250+03:00"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const QString stored = QString::fromLatin1(text);
    QDateTime expected = QDateTime::fromString(stored, plain);
    if (!expected.isValid()) expected = QDateTime::fromString(stored, Qt::ISODate);
    const QDateTime read = OrderListTime::parse(stored);
    ASSERT_EQ(read.isValid(), expected.isValid());
    if (!expected.isValid()) {
      // The smallest possible key puts unreadable texts ahead of all readable times.
      EXPECT_EQ(OrderListTime::sortKey(stored), std::numeric_limits<qint64>::min());
      continue;
    }
    // Compares moments, so an offset must be applied: 08:00:00.250+03:00 is 05:00:00.250 UTC.
    EXPECT_EQ(read.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
  }
}

TEST(OrderListTimeTest, TheSortKeyOrdersTimesOfEitherFormAsTheirMoments) {
  // Plain local texts and an ISO text with an offset, mixed as older rows mix them.
  const QDateTime utcMoment(QDate(2026, 12, 10), QTime(8, 0, 30), Qt::UTC);
  const QString iso = utcMoment.toString(Qt::ISODateWithMs);
  // Converted to the machine's own zone, so the plain texts lie one second either side of the ISO
  // moment wherever the test runs.
  const QDateTime local = utcMoment.toLocalTime();
  const QString before = local.addSecs(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  const QString after = local.addSecs(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // 23 hours later: the next date with an earlier clock time, so the date must outweigh the time
  // of day.
  const QString nextDay = local.addDays(1).addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  EXPECT_LT(OrderListTime::sortKey(QStringLiteral("garbage")), OrderListTime::sortKey(before));
  EXPECT_LT(OrderListTime::sortKey(before), OrderListTime::sortKey(iso));
  EXPECT_LT(OrderListTime::sortKey(iso), OrderListTime::sortKey(after));
  EXPECT_LT(OrderListTime::sortKey(after), OrderListTime::sortKey(nextDay));
  // Year, month and day roll over together, so the year must outweigh the higher month and day of
  // the earlier text.
  EXPECT_LT(OrderListTime::sortKey(QStringLiteral("2026-12-31 23:59:59")),
            OrderListTime::sortKey(QStringLiteral("2027-01-01 00:00:00")));
}
