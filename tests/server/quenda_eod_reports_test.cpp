/*
 * Seeds orders and payments, fetches a shift's card payments through the server's report route and
 * checks the list that the shift report builds from the answer. The query text comes from the
 * report rules, travels through the reports repository and returns as rows that fillPayments turns
 * into the shift's payments. It runs once for a closed shift and once for an open one.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "data/repositories/reports_repository_impl.h"
#include "data/sources/remote/reports_remote_source.h"
#include "domain/reports/shift_report_bloc.h"
#include "server/order_tables_fixture.h"

namespace {

// The end of day's payment query through the venue server's "/getReports"
// on its SQLite database, its word filter on the way.
class QuendaEodReportsTest : public OrderTablesFixture {
 protected:
  // Payment rows carry no time of their own, so the order's creationdt places them in a shift. For
  // employee 1 from 09:00 to 17:00 that leaves orders 41 and 42; 42 counts although it is not
  // closed.
  void seed() {
    insert(QStringLiteral("d_order"),
           Json::array({Json{{"id", "41"}, {"idout", "412"}, {"employeeid", "1"}, {"creationdt", "2026-03-02 10:00:00"},
                             {"closed", "1"}, {"mark_deleted", "0"}},
                        Json{{"id", "42"}, {"idout", "413"}, {"employeeid", "1"}, {"creationdt", "2026-03-02 11:00:00"},
                             {"closed", "0"}, {"mark_deleted", "0"}},
                        // Another employee's and one after the shift.
                        Json{{"id", "43"}, {"idout", "414"}, {"employeeid", "2"}, {"creationdt", "2026-03-02 10:30:00"},
                             {"closed", "1"}, {"mark_deleted", "0"}},
                        Json{{"id", "44"}, {"idout", "415"}, {"employeeid", "1"}, {"creationdt", "2026-03-02 18:00:00"},
                             {"closed", "1"}, {"mark_deleted", "0"}}}));
    // A parent other than "0" makes the row a correction of that payment. Row 702 takes back 12.00
    // from 701, its 10.00 plus the 2.00 tip.
    const auto pay = [](const char* id, const char* order, const char* type, const char* sum, const char* tip,
                        const char* parent, Json typeCard) {
      return Json{{"id", id},        {"orderid", order},      {"pricetypeid", type}, {"sum", sum},
                  {"tip_amount", tip}, {"tip_id", "0"},        {"parentid", parent},  {"type_card", typeCard},
                  {"payment_data", R"({"sale":{"pan":"****1234"}})"}, {"mark_deleted", "0"}};
    };
    insert(QStringLiteral("t_order_price_type"),
           Json::array({pay("701", "41", "2", "10.00", "2.00", "0", "Visa"),
                        pay("702", "41", "2", "-12.00", "0.00", "701", Json()),
                        pay("703", "42", "2", "20.00", "0.00", "0", Json()),
                        pay("704", "42", "1", "5.00", "0.00", "0", Json()),  // cash
                        pay("705", "43", "2", "8.00", "0.00", "0", Json()),
                        pay("706", "44", "2", "9.00", "0.00", "0", Json())}));
  }
};

TEST_F(QuendaEodReportsTest, AShiftsCardPaymentsComeBackInItsTimeWithTheirCorrectionsMerged) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  seed();
  becomeItsClient();
  WorkShift shift;
  shift.employeeId = QStringLiteral("1");
  shift.clockIn = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
  shift.clockOut = QDateTime(QDate(2026, 3, 2), QTime(17, 0));
  Json queries = Json::object();
  queries["query0"] = json::utf8(ShiftReportRules::paymentQuery(shift, QStringLiteral("2"), QDateTime()));
  ReportsRepositoryImpl reports(std::make_shared<ReportsRemoteSource>());
  const std::optional<Json> answer = run(reports.getReports(queries));
  ASSERT_TRUE(answer);
  std::vector<WorkShift> shifts{shift};
  ShiftReportBloc::fillPayments(shifts, answer, QString());
  const std::vector<ShiftPayment>& p = shifts[0].payments;
  // Four rows belong to the two orders: 704 falls out by its payment type and 702 is merged into
  // 701, which leaves 703 and 701.
  ASSERT_EQ(p.size(), 2u);
  // Newest first.
  EXPECT_EQ(p[0].orderidout, "413");
  // The stored card type is null and arrives as an empty text.
  EXPECT_EQ(p[0].typeCard, "");
  EXPECT_EQ(p[1].orderidout, "412");
  EXPECT_EQ(p[1].typeCard, "Visa");
  EXPECT_TRUE(p[1].isVoided);
  EXPECT_EQ(p[1].sum, "0.0");
  EXPECT_EQ(p[1].tip, "0.0");
  EXPECT_EQ(ShiftReportRules::cardNumberOfText(p[1].payment), "****1234");

  // An open shift reads up to the moment given.
  shift.clockOut.reset();
  // With the end at 10:30, order 41 from 10:00 is in and order 42 from 11:00 is out.
  queries["query0"] = json::utf8(
      ShiftReportRules::paymentQuery(shift, QStringLiteral("2"), QDateTime(QDate(2026, 3, 2), QTime(10, 30))));
  // The vector held a copy, so shift itself has no payments from the first round and the list
  // starts empty.
  shifts = {shift};
  ShiftReportBloc::fillPayments(shifts, run(reports.getReports(queries)), QString());
  ASSERT_EQ(shifts[0].payments.size(), 1u);
  EXPECT_EQ(shifts[0].payments[0].orderidout, "412");
}

}  // namespace
