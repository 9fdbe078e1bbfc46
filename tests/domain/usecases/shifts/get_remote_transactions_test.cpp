/*
 * Reads clock-in and clock-out rows from the back office through the table repository, checking
 * filter, order and limit, and that a failed read reaches both the log and the caller.
 */
#include <gtest/gtest.h>

#include "data/repositories/db_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/usecases/shifts/get_remote_transactions.h"
#include "support/orders_back_office_fixture.h"

namespace {

class GetRemoteTransactionsTest : public OrdersBackOfficeTest {
 protected:
  GetRemoteTransactions transactions{std::make_shared<DBRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                                        std::make_shared<DBRemoteSourceImpl>())};
};

TEST_F(GetRemoteTransactionsTest, ClockRowsComeNewestFirstWithinTheLimit) {
  // The rows are not stored in time order, so the order of the result must come from the read.
  account->putRows("d_urv_transactions",
                   Json::array({Json{{"id", "1"}, {"id_employee", "7"}, {"dt", "2026-03-02 08:00:00"}, {"event", "in"}},
                                Json{{"id", "2"}, {"id_employee", "7"}, {"dt", "2026-03-02 17:00:00"}, {"event", "out"}},
                                Json{{"id", "3"}, {"id_employee", "8"}, {"dt", "2026-03-02 18:00:00"}, {"event", "in"}},
                                Json{{"id", "4"}, {"id_employee", "7"}, {"dt", "2026-03-01 08:00:00"}, {"event", "in"}}}));
  // The condition leaves rows 1, 2 and 4. Newest first that is 2, 1, 4, and the limit of 2 cuts
  // off row 4.
  const std::vector<DURVTransaction> rows = run(transactions.handle(QStringLiteral("id_employee = 7"), 2));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, "2");
  EXPECT_EQ(rows[0].event, "out");
  EXPECT_TRUE(rows[0].dateTime.has_value());
  EXPECT_EQ(rows[1].id, "1");
}

TEST_F(GetRemoteTransactionsTest, AFailedReadIsLoggedAndPassedOn) {
  server.reply("/api/v1.9/get", Json{{"error", {{"code", "500"}, {"message", "table is locked"}}}}, 500);
  EXPECT_ANY_THROW(run(transactions.handle()));
  ASSERT_FALSE(log->entries.isEmpty());
  // The last entry is checked, not the number of entries, so other layers may log the same failure
  // before it.
  EXPECT_TRUE(log->entries.last().startsWith(QStringLiteral("GetRemoteTransactions/handle: ")))
      << log->entries.last().toStdString();
}

}  // namespace
