#include <gtest/gtest.h>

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
  GetRemoteTransactions cards(
      std::make_shared<DBRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>()));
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

}  // namespace
