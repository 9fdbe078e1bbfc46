#include <gtest/gtest.h>

#include <set>

#include "data/repositories/db_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/reports/shift_report.h"
#include "domain/usecases/shifts/get_remote_transactions.h"
#include "support/back_office_payments.h"
#include "support/orders_back_office_fixture.h"

namespace {

// The time cards as the back office pages them.
class ShiftReportBackOfficeTest : public OrdersBackOfficeTest {};

TEST_F(ShiftReportBackOfficeTest, EveryPageOfTheTimeCardsIsReadSoNoShiftLosesItsClockOut) {
  BackOfficePayments::seedDemoShifts(*account, clock->now());
  account->setDefaultPageSize(2);
  GetRemoteTransactions cards(std::make_shared<DBRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                                 std::make_shared<DBRemoteSourceImpl>()));
  const std::vector<DURVTransaction> firstPage = run(cards.handle());
  EXPECT_EQ(firstPage.size(), 2u);
  const std::vector<DURVTransaction> all = run(cards.handleAllPages());
  ASSERT_EQ(all.size(), 9u);
  // Newest first across the pages.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].dt, all[i].dt) << i;

  std::vector<SEmployee> staff(3);
  for (int i = 0; i < 3; ++i) staff[i].id = QString::number(i + 1);
  const std::vector<WorkShift> shifts = ShiftReportRules::pairShifts(all, staff, {}, {true, true, "1"});
  ASSERT_EQ(shifts.size(), 5u);
  int open = 0;
  for (const WorkShift& s : shifts) open += s.open() ? 1 : 0;
  // Mei's morning shift only: every other clock-in found its clock-out.
  EXPECT_EQ(open, 1);
}

// The reports count an order by when it closed: a demo order closed with no
// close time would leave its waiter's report empty (as the simulated back
// office seeds the demo).
TEST_F(ShiftReportBackOfficeTest, EveryClosedDemoOrderClosedAfterItsLastPayment) {
  BackOfficePayments::seedDemo(*account, clock->now());
  BackOfficePayments::seedDemoExtras(*account, clock->now());
  BackOfficePayments::seedDemoShifts(*account, clock->now());
  int closed = 0;
  for (const Json& order : account->rows(QStringLiteral("d_order"), QStringLiteral("closed = '1'"))) {
    ++closed;
    const std::string id = order.value("id", "");
    const std::string closedAt = order.value("dtclose", "");
    ASSERT_FALSE(closedAt.empty()) << id;
    const Json payments = account->rows(QStringLiteral("t_order_price_type"),
                                        QStringLiteral("orderid = '%1'").arg(QString::fromStdString(id)));
    EXPECT_FALSE(payments.empty()) << id;
    for (const Json& payment : payments) EXPECT_GE(closedAt, payment.value("dt", "")) << id;
  }
  EXPECT_GE(closed, 9);
}

// A seeded order is opened before its lines, its lines before its payments
// and its payments before it closes, at any start hour: an order closed
// before it was opened reads as a negative duration in the reports.
TEST_F(ShiftReportBackOfficeTest, EverySeededOrderOpensBeforeItIsPaidAndClosed) {
  const QTime starts[] = {QTime(0, 30), QTime(8, 15), QTime(12, 0), QTime(15, 59), QTime(23, 50)};
  for (const QTime& start : starts) {
    SCOPED_TRACE(start.toString().toStdString());
    const QDateTime now(QDate(2026, 12, 31), start);
    clock->setNow(now);
    BackOfficePayments::seedDemo(*account, now);
    BackOfficePayments::seedDemoExtras(*account, now);
    BackOfficePayments::seedDemoShifts(*account, now);
    int seen = 0;
    for (const Json& order : account->rows(QStringLiteral("d_order"), QStringLiteral("closed = '1'"))) {
      const std::string id = order.value("id", "");
      const std::string opened = order.value("creationdt", "");
      const std::string closedAt = order.value("dtclose", "");
      ASSERT_FALSE(opened.empty()) << id;
      EXPECT_LE(opened, closedAt) << id;
      const QString where = QStringLiteral("orderid = '%1'").arg(QString::fromStdString(id));
      for (const char* table : {"t_order", "t_order_price_type"}) {
        for (const Json& row : account->rows(QString::fromLatin1(table), where)) {
          EXPECT_LE(opened, row.value("dt", "")) << id << " " << table;
          EXPECT_LE(row.value("dt", ""), closedAt) << id << " " << table;
        }
      }
      ++seen;
    }
    EXPECT_GE(seen, 9);
  }
}

// A demo started at any hour holds no row dated after its start: a clock-out
// still to come would stand for the employee's newest event, and a payment
// of the hours ahead would fill today's reports with what has not happened.
TEST_F(ShiftReportBackOfficeTest, NoDemoRowIsDatedAfterTheDemoStarts) {
  const QTime starts[] = {QTime(0, 30), QTime(8, 15), QTime(15, 59), QTime(23, 50)};
  for (const QTime& start : starts) {
    const QDateTime now(QDate(2026, 12, 31), start);
    clock->setNow(now);
    BackOfficePayments::seedDemo(*account, now);
    BackOfficePayments::seedDemoExtras(*account, now);
    BackOfficePayments::seedDemoShifts(*account, now);
    const std::string latest = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    int dated = 0;
    for (const char* table : {"d_order", "t_order_price_type", "d_urv_transactions", "r_table_details"}) {
      for (const Json& row : account->rows(QString::fromLatin1(table), QStringLiteral("1 = 1"))) {
        for (const char* key : {"creationdt", "dtclose", "dt", "dtcreate", "dtedit"}) {
          const std::string at = row.value(key, "");
          if (at.empty()) continue;
          ++dated;
          EXPECT_LE(at, latest) << start.toString().toStdString() << " " << table << " " << key << " "
                                << row.value("id", "");
        }
      }
    }
    EXPECT_GT(dated, 40) << start.toString().toStdString();
  }
}

// Today's seeded orders, payments and clock events stay today's at any
// start hour, however early: the day's reports count from midnight, and an
// order moved onto the day before would be missing from them.
TEST_F(ShiftReportBackOfficeTest, TodaysSeededRowsStayOnTodayAtAnyStartHour) {
  const QDate day(2026, 12, 31);
  const auto datedToday = [&](const QTime& start) {
    const QDateTime now(day, start);
    clock->setNow(now);
    BackOfficePayments::seedDemo(*account, now);
    BackOfficePayments::seedDemoExtras(*account, now);
    BackOfficePayments::seedDemoShifts(*account, now);
    const std::string today = day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    std::set<std::string> dated;
    for (const char* table : {"d_order", "t_order", "t_order_price_type", "d_urv_transactions"}) {
      for (const Json& row : account->rows(QString::fromLatin1(table), QStringLiteral("1 = 1"))) {
        for (const char* key : {"creationdt", "dtclose", "dt"}) {
          if (row.value(key, "").rfind(today, 0) == 0)
            dated.insert(std::string(table) + " " + row.value("id", "") + " " + key);
        }
      }
    }
    return dated;
  };
  // Started late, nothing moves: these are the day's own rows.
  const std::set<std::string> own = datedToday(QTime(23, 50));
  ASSERT_GE(own.size(), 20u);
  for (const QTime& start : {QTime(0, 30), QTime(3, 0), QTime(5, 59), QTime(8, 15), QTime(12, 0)}) {
    SCOPED_TRACE(start.toString().toStdString());
    const std::set<std::string> dated = datedToday(start);
    for (const std::string& row : own) EXPECT_TRUE(dated.contains(row)) << row;
    for (const std::string& row : dated) EXPECT_TRUE(own.contains(row)) << row;
  }
}

}  // namespace
