/*
 * Seeds the simulated account with one payment type, one employee, one closed order and its
 * payment, then asks a SalesOverviewRepository for the report and checks its figures. The rows
 * hang together by their ids, so changing an id in one row means changing it in the rows that
 * refer to it.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "server/sales_overview_services.h"
#include "support/orders_back_office_fixture.h"

namespace {

// The sales overview asked of the simulated back office, which answers its
// report values as texts, as the back office does.
class SalesOverviewBackOfficeTest : public OrdersBackOfficeTest {};

TEST_F(SalesOverviewBackOfficeTest, TheBackOfficesAnswerReadsIntoTheReport) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // The order below carries the same sp-9 in idautomated_point, which ties it to this point.
  setPref(QStringLiteral("apid"), QStringLiteral("sp-9"));
  account->putRows(QStringLiteral("s_types_of_payment"), Json::array({Json{{"id", "pt-cash"}, {"name", "Cash"}}}));
  account->putRows(QStringLiteral("s_employee"), Json::array({Json{{"id", "e-ann"}, {"fio", "Ann"}}}));
  // Numbers are stored as texts here, so the report's 12.5 also shows that "12.5" was parsed.
  account->putRows(QStringLiteral("d_order"),
                   Json::array({Json{{"id", "o-1"},        {"closed", "1"},          {"dtclose", "2025-03-10 10:00:00"},
                                     {"totalsum", "12.5"}, {"subtotal", "12.5"},     {"discountsum", "0"},
                                     {"servicesum", "0"},  {"guestcount", "2"},      {"employeeid", "e-ann"},
                                     {"idautomated_point", "sp-9"}, {"mark_deleted", "0"}}}));
  // The payment points at the order by orderid and at Cash by pricetypeid. It pays the full 12.5
  // without a tip, so the employee's cash drop equals the net sales.
  account->putRows(QStringLiteral("t_order_price_type"),
                   Json::array({Json{{"id", "p-1"}, {"orderid", "o-1"}, {"pricetypeid", "pt-cash"}, {"sum", "12.5"},
                                     {"tip_amount", "0"}, {"parentid", "0"}, {"dt", "2025-03-10 10:00:00"},
                                     {"mark_deleted", "0"}}}));
  // The clock reads 14:00 on the day the order closed at 10:00, and the request below gives no
  // range of its own.
  SalesOverviewRepository repository(salesOverviewOfTheTestPoint(QDateTime(QDate(2025, 3, 10), QTime(14, 0))));
  const SalesOverviewResponse r = run(repository.getSalesOverview(std::nullopt, std::nullopt));
  ASSERT_TRUE(r.sales);
  EXPECT_DOUBLE_EQ(r.sales->netSales, 12.5);
  // Stops the test here on a wrong size, before the element is read.
  ASSERT_EQ(r.employees.size(), 1u);
  EXPECT_EQ(r.employees[0].orderCount, 1);
  EXPECT_DOUBLE_EQ(r.employees[0].cashDrop, 12.5);
  ASSERT_TRUE(r.audit);
  EXPECT_EQ(r.audit->orderCount, 1);
}

}  // namespace
