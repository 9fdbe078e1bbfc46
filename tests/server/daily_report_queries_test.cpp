/*
 * Fills the order tables with one day of sales and checks what the report queries and the sales
 * overview make of it. The first fixture posts query texts to the server's report route and
 * compares the rows that come back as text. The second builds on the same data and lets the
 * repository send its queries through the terminal's transport, with a wrapper that records each
 * request and can change the answer before it is evaluated. The expected sums all follow from the
 * rows inserted in SetUp, so a changed row there usually means changed numbers in several tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/errors/exceptions.h"
#include "data/db/shared_db.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/reports_repository_impl.h"
#include "domain/reports/report_sql_queries.h"
#include "domain/reports/sales_overview_bloc.h"
#include "server/order_tables_fixture.h"
#include "server/sales_overview_services.h"

namespace {

// Condition fragments for the alias d of d_order. kPoint starts with " AND", so it can only follow
// a period. BETWEEN includes both ends and compares text, which works because the stored times
// have the same fixed-width form.
const QString kDay = QStringLiteral("d.dtclose BETWEEN \"2025-03-10 00:00:00\" AND \"2025-03-10 23:59:59\"");
const QString kPoint = QStringLiteral(" AND d.closed = 1 AND d.idautomated_point = 'sp-9'");
// No order is closed and no payment made on this day; the nearest one, o-4, closes on the 11th.
const QString kEmptyDay = QStringLiteral("d.dtclose BETWEEN \"2025-03-12 00:00:00\" AND \"2025-03-12 23:59:59\"");

// Amounts are passed and stored as text. The total also fills the subtotal, and the discount is
// stored beside them without being subtracted, so a caller gives the total it wants to see. Every
// order shares the shift sh-1 and the creation time.
Json order(const char* id, const char* closed, const char* dtclose, const char* total, const char* employee,
           const char* point = "sp-9", const char* discount = "0") {
  return Json{{"id", id},           {"closed", closed},     {"dtclose", dtclose}, {"creationdt", "2025-03-10 08:00:00"},
              {"totalsum", total},  {"subtotal", total},    {"discountsum", discount},
              {"servicesum", "0"},  {"guestcount", "2"},    {"employeeid", employee},
              {"idautomated_point", point}, {"changeid", "sh-1"}, {"mark_deleted", "0"}};
}

// A refund is a payment of its own with a negative sum and tip, whose parent is the id of the
// payment it returns; parent "0" marks an original payment.
Json payment(const char* id, const char* orderId, const char* type, const char* sum, const char* dt,
             const char* device = "dev-1", const char* parent = "0", const char* tip = "0",
             const char* card = nullptr) {
  Json row{{"id", id}, {"orderid", orderId}, {"pricetypeid", type}, {"sum", sum}, {"dt", dt},
           {"payment_device_id", device}, {"parentid", parent}, {"tip_amount", tip}, {"tip_id", "0"},
           {"mark_deleted", "0"}};
  // Set apart from the list above because a JSON value must not be built from a null char pointer;
  // without a card the column is null.
  row["type_card"] = card ? Json(card) : Json();
  return row;
}

// Sales point "sp-9" on 2025-03-10: two closed orders of Ann (one with a
// card payment refunded and a compliment), one of Bob with a discount, one
// closed the next day; an open order here and one at another point.
class DailyReportQueriesTest : public OrderTablesFixture {
 protected:
  void SetUp() override {
    // Has to come first, since the inserts below need the tables and the server of the base
    // fixture.
    OrderTablesFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    insert(QStringLiteral("s_types_of_payment"),
           Json::array({Json{{"id", "pt-cash"}, {"name", "Cash"}, {"mark_deleted", "0"}},
                        Json{{"id", "pt-card"}, {"name", "Card"}, {"mark_deleted", "0"}}}));
    insert(QStringLiteral("s_employee"), Json::array({Json{{"id", "e-ann"}, {"fio", "Ann"}, {"mark_deleted", "0"}},
                                                      Json{{"id", "e-bob"}, {"fio", "Bob"}, {"mark_deleted", "0"}}}));
    insert(QStringLiteral("s_payment_devices"),
           Json::array({Json{{"id", "dev-1"}, {"name", "Valor"}, {"type_provider", "valor"}},
                        Json{{"id", "dev-2"}, {"name", "Kaspi"}, {"type_provider", "kaspi"}},
                        Json{{"id", "dev-0"}, {"name", "None"}, {"type_provider", "noDevice"}}}));
    // Type "0" is used for taxes and "1" for fees: the rows of t_order_tax below fill tax_amount
    // for the one and fee_amount for the other.
    insert(QStringLiteral("s_nds_type"), Json::array({Json{{"id", "tx-vat"}, {"name", "VAT"}, {"type", "0"}},
                                                      Json{{"id", "tx-fee"}, {"name", "Service"}, {"type", "1"}}}));
    // o-1, o-2 and o-3 are the day's closed orders, 22 + 30 + 10 = 62. The others must stay out of
    // the day's sales: o-4 closes a day later, o-5 is open, and o-6 is open at another point,
    // where its 100 would stand out in a sum of open orders.
    insert(QStringLiteral("d_order"),
           Json::array({order("o-1", "1", "2025-03-10 10:00:00", "22", "e-ann"),
                        order("o-2", "1", "2025-03-10 11:00:00", "30", "e-ann"),
                        order("o-3", "1", "2025-03-10 12:00:00", "10", "e-bob", "sp-9", "2"),
                        order("o-4", "1", "2025-03-11 09:00:00", "99", "e-bob"),
                        order("o-5", "0", "", "7", "e-bob"), order("o-6", "0", "", "100", "e-bob", "sp-other")}));
    // order() gives each row the same creation time, so this makes o-5 the newest order; the
    // overview's last order sum of 7 depends on it.
    exec(QStringLiteral("UPDATE d_order SET creationdt = '2030-01-01 00:00:00' WHERE id = 'o-5'"));
    // Each tax and fee has a second row marked deleted. Counting those would give 7 instead of 2
    // for the tax and 5.5 instead of 1.5 for the fee.
    insert(QStringLiteral("t_order_tax"),
           Json::array({Json{{"id", "ot-1"}, {"d_order_id", "o-1"}, {"tax_id", "tx-vat"}, {"tax_amount", "2"},
                             {"fee_amount", "0"}, {"mark_deleted", "0"}},
                        Json{{"id", "ot-2"}, {"d_order_id", "o-1"}, {"tax_id", "tx-vat"}, {"tax_amount", "5"},
                             {"fee_amount", "0"}, {"mark_deleted", "1"}},
                        Json{{"id", "ot-3"}, {"d_order_id", "o-1"}, {"tax_id", "tx-fee"}, {"tax_amount", "0"},
                             {"fee_amount", "1.5"}, {"mark_deleted", "0"}},
                        Json{{"id", "ot-4"}, {"d_order_id", "o-1"}, {"tax_id", "tx-fee"}, {"tax_amount", "0"},
                             {"fee_amount", "4"}, {"mark_deleted", "1"}}}));
    // Payments of the day's closed orders come to 22 + 30 + 30 + 10 = 92, with -30 refunded. p-6
    // and p-7 belong to o-x, which has no row in d_order, so they matter to the batch totals per
    // device but not to the reports on closed orders.
    insert(QStringLiteral("t_order_price_type"),
           Json::array({payment("p-1", "o-1", "pt-cash", "22", "2025-03-10 10:00:00", "dev-0"),
                        payment("p-2", "o-2", "pt-card", "30", "2025-03-10 11:00:00", "dev-1", "0", "5", "Visa"),
                        payment("p-3", "o-2", "pt-card", "-30", "2025-03-10 11:05:00", "dev-1", "p-2", "-5", "Visa"),
                        payment("p-4", "o-2", "pt-cash", "30", "2025-03-10 11:06:00", "dev-0"),
                        payment("p-5", "o-3", "pt-card", "10", "2025-03-10 12:00:00", "dev-2", "0", "1", "MC"),
                        // a payment before the last close of dev-1, refunded after it
                        payment("p-6", "o-x", "pt-card", "8", "2025-03-10 07:00:00", "dev-1"),
                        payment("p-7", "o-x", "pt-card", "-8", "2025-03-10 12:30:00", "dev-1", "p-6")}));
    // l-2 is a removed line: it carries a refuse_id, and its quantity and sum are negative. The
    // quantity is a fraction to show how it is passed on.
    insert(QStringLiteral("t_order"),
           Json::array({Json{{"id", "l-1"}, {"orderid", "o-1"}, {"parentid", "0"}, {"refuse_id", "0"},
                             {"quantity", "1"}, {"salesum", "20"}},
                        Json{{"id", "l-2"}, {"orderid", "o-1"}, {"parentid", "0"}, {"refuse_id", "r-1"},
                             {"quantity", "-1.5"}, {"salesum", "-6"}}}));
    // What table_row_id points to depends on key_name: here a device for close_batch, an order
    // line for compliment and an order for tax_exempt. The time of the close_batch row is where
    // the open batch of dev-1 begins.
    insert(QStringLiteral("r_table_details"),
           Json::array({Json{{"id", "rt-1"}, {"table_row_id", "dev-1"}, {"key_name", "close_batch"},
                             {"dtcreate", "2025-03-10 09:00:00"}, {"mark_deleted", "0"}},
                        Json{{"id", "rt-2"}, {"table_row_id", "l-1"}, {"key_name", "compliment"},
                             {"key_value", "{\"price\":\"12.5\"}"}, {"mark_deleted", "0"}},
                        Json{{"id", "rt-3"}, {"table_row_id", "o-3"}, {"key_name", "tax_exempt"},
                             {"key_value", "{}"}, {"mark_deleted", "0"}}}));
  }

  // The queries through the venue server's report route, word filter included.
  Json reports(const Json& queries) {
    const Answer answer = call("POST", QStringLiteral("/api/v1.9/getReports"),
                               QByteArray::fromStdString(queries.dump()), bearer());
    return answer.json();
  }
  // Sends one text under the key "q" and returns its rows. A failed answer is reported here
  // together with the text and gives null, so callers check the shape or size before reading a
  // row.
  Json rows(const QString& text) {
    const Json answer = reports(Json{{"q", json::utf8(text)}});
    EXPECT_TRUE(answer.is_object() && answer.contains("q")) << answer.dump() << "\n" << text.toStdString();
    return answer.is_object() ? answer.value("q", Json()) : Json();
  }
};

TEST_F(DailyReportQueriesTest, EveryTextPassesTheWordFilterAndReadsTheDay) {
  const QString clause = kDay + kPoint;
  struct Case {
    // Used as the label of a failure.
    const char* name;
    QString text;
    Json expected;  // the first row's values that matter
    size_t rowCount;
  };
  // A null expectation checks just the number of rows. Values are compared as exact text, so "7.0"
  // and "7" differ. The audit case shows the filters at work: its open order sum is 7.0, from o-5
  // without the 100 of o-6, and its five transactions are p-1 to p-5. The three employee payment
  // rows are e-ann with cash, e-ann with card and e-bob with card.
  const Case cases[] = {
      {"payments per type", CommonReportSQLQueries::getPymentDetailsReportQuery(clause), Json(), 2},
      {"payment total", CommonReportSQLQueries::getPymentDetailsReportQuery(clause, true),
       Json{{"payment_name", "Total"}, {"total_sum", "92"}, {"refund_sum", "-30"}}, 1},
      {"sales totals", CommonReportSQLQueries::getSalesTotalSumAndNetQuery(clause),
       Json{{"total_net", "60"}, {"tax_sum", "2"}, {"tips_sum", "6.0"}, {"refund_sum", "-30.0"}}, 1},
      {"taxes then fees, live rows only", CommonReportSQLQueries::getTaxesFeesReportQuery(clause),
       Json{{"nds_type_name", "VAT"}, {"nds_type_sum", "2"}}, 2},
      {"voids and discounts", CommonReportSQLQueries::getVoidsAndDicountsReportQuery(clause),
       Json{{"refund_quantity", "1"}, {"refund_sum", "-30"}, {"remove_quantity", "-1.5"}, {"discount_quantity", "1"},
            {"discount_sum", "2"}},
       1},
      {"employees", CommonReportSQLQueries::getEmployeesReport(clause),
       Json{{"fio", "Ann"}, {"count_orders", "2"}, {"gross_sum", "54"}}, 2},
      {"employee payments", CommonReportSQLQueries::getEmployeesPaymentMethodsReport(clause), Json(), 3},
      {"audit: open orders of this point only", CommonReportSQLQueries::getAuditSummaryQuery(clause, "sp-9"),
       Json{{"open_order_sum", "7.0"}, {"open_order_count", "1"}, {"order_count", "3"}, {"transaction_count", "5"}},
       1},
      {"card types", CommonReportSQLQueries::getCardTypeReportQuery(clause, QStringLiteral("pt-card")), Json(), 2},
      {"tax exemptions", CommonReportSQLQueries::getTaxExemptreportQuery(clause), Json{{"tax_exempt_count", "1"}}, 1},
      {"compliments", CommonReportSQLQueries::getComplimentRTableDetailsQuery(clause),
       Json{{"t_order_id", "l-1"}, {"value", "{\"price\":\"12.5\"}"}}, 1},
      {"open orders", CommonReportSQLQueries::getOpenOrdersCountAndSumQuery(QStringLiteral("d.idautomated_point = 'sp-9'")),
       Json{{"count", "1"}, {"sum", "7.0"}}, 1},
      {"taxes of the live rows", CommonReportSQLQueries::getTaxesReportQuery(clause),
       Json{{"tax_name", "VAT"}, {"tax_sum", "2"}}, 1},
      {"fees of the live rows", CommonReportSQLQueries::getFeesReportQuery(clause),
       Json{{"fee_name", "Service"}, {"fee_sum", "1.5"}}, 1},
      {"clock rows", CommonReportSQLQueries::getTransactionsQuery(QStringLiteral("dut.id_employee = 'e-ann'")), Json(),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json answer = rows(c.text);
    ASSERT_TRUE(answer.is_array()) << answer.dump();
    EXPECT_EQ(answer.size(), c.rowCount) << answer.dump();
    // An empty answer has no first row to compare; if rows were expected, the size check above has
    // already failed.
    if (c.expected.is_null() || answer.empty()) continue;
    for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
      EXPECT_EQ(answer[0].value(it.key(), Json()), *it) << it.key() << " in " << answer[0].dump();
  }
}

TEST_F(DailyReportQueriesTest, TheTotalRowNetsTheRefundsOfEveryPaymentType) {
  // A cash refund of 2 joins the card refund of 30, so the total must be -32. A total that took
  // the refunds of a single type would show -30 or -2.
  insert(QStringLiteral("t_order_price_type"),
         Json::array({payment("p-8", "o-1", "pt-cash", "-2", "2025-03-10 10:30:00", "dev-0", "p-1")}));
  const Json total = rows(CommonReportSQLQueries::getPymentDetailsReportQuery(kDay + kPoint, true));
  ASSERT_EQ(total.size(), 1u);
  EXPECT_EQ(total[0]["refund_sum"], "-32");
}

TEST_F(DailyReportQueriesTest, PeriodWithoutClosedOrdersGivesOneRowOfZeros) {
  const QString clause = kEmptyDay + kPoint;
  EXPECT_TRUE(rows(CommonReportSQLQueries::getPymentDetailsReportQuery(clause)).empty());
  const Json total = rows(CommonReportSQLQueries::getPymentDetailsReportQuery(clause, true));
  ASSERT_EQ(total.size(), 1u);
  // Over no rows the plain sums are null, while the refund sums are "0"; code reading this row has
  // to accept both.
  EXPECT_EQ(total[0], (Json{{"payment_id", "0"}, {"payment_name", "Total"}, {"total_sum", nullptr},
                            {"total_tips_sum", nullptr}, {"refund_sum", "0"}, {"refund_tips_sum", "0"}}));
  for (const QString& text : {CommonReportSQLQueries::getSalesTotalSumAndNetQuery(clause),
                              CommonReportSQLQueries::getVoidsAndDicountsReportQuery(clause)}) {
    const Json row = rows(text);
    ASSERT_EQ(row.size(), 1u);
    // Each column is checked, so one added to these queries must also give "0" and not null for an
    // empty period.
    for (auto it = row[0].begin(); it != row[0].end(); ++it) EXPECT_EQ(*it, "0") << it.key();
  }
  const Json audit = rows(CommonReportSQLQueries::getAuditSummaryQuery(clause, "sp-9"));
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0]["order_count"], "0");
  // With no orders there is nothing to average, so the value is null and not zero.
  EXPECT_TRUE(audit[0]["average_check_sum"].is_null());
  const Json exempt = rows(CommonReportSQLQueries::getTaxExemptreportQuery(clause));
  ASSERT_EQ(exempt.size(), 1u);
  EXPECT_EQ(exempt[0]["tax_exempt_count"], "0");
  EXPECT_TRUE(exempt[0]["tax_exempt_sum"].is_null());
}

TEST_F(DailyReportQueriesTest, OpenBatchTotalsDropRefundPairsOfTheirWindow) {
  // dev-1 closed at 09:00: p-2 and its refund p-3 drop out, p-6 lies before
  // the close and its refund p-7 counts. dev-2 never closed: from 1900.
  // dev-0 is the placeholder device.
  const Json perDevice = rows(CommonReportSQLQueries::getRemoteShiftSumQuery());
  ASSERT_EQ(perDevice.size(), 2u) << perDevice.dump();
  // Keyed by device because the query's row order is not part of what is checked.
  std::map<std::string, Json> byDevice;
  for (const Json& row : perDevice) byDevice[row["payment_device_id"].get<std::string>()] = row;
  EXPECT_EQ(byDevice["dev-1"]["count"], "1");
  // This is the refund p-7 alone. Its original lies before the close, so the pair is not dropped
  // and the batch goes negative.
  EXPECT_EQ(byDevice["dev-1"]["sum"], "-8");
  EXPECT_EQ(byDevice["dev-2"]["count"], "1");
  // The payment of 10 plus its tip of 1; the sum without the tip is checked below.
  EXPECT_EQ(byDevice["dev-2"]["total"], "11");

  const Json one = rows(CommonReportSQLQueries::getRemoteShiftSumQuery(QStringLiteral("dev-2")));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0]["sum"], "10");
  // Asking for one device gives a row even when it has no payments, with a count of 0 and a null
  // sum, unlike the list of devices, which leaves such a device out.
  const Json none = rows(CommonReportSQLQueries::getRemoteShiftSumQuery(QStringLiteral("dev-9")));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0]["count"], "0");
  EXPECT_TRUE(none[0]["sum"].is_null());
  // The id becomes part of the query text, so one that is not a plain id is rejected while the
  // text is built, before anything is sent.
  EXPECT_THROW(CommonReportSQLQueries::getRemoteShiftSumQuery(QStringLiteral("1 OR 1")), std::invalid_argument);
}

// --- the sales overview, through the terminal's report transport -----------

class SalesOverviewTest : public DailyReportQueriesTest {
 protected:
  void SetUp() override {
    // The base rows must be in place before this terminal is switched over to the server that
    // holds them.
    DailyReportQueriesTest::SetUp();
    becomeItsClient();
    // The sales point is taken from this stored setting and ends up in the queries as
    // d.idautomated_point.
    setPref(QStringLiteral("apid"), QStringLiteral("sp-9"));
  }

  SalesOverviewRepository::Services services() {
    // The clock stands in the middle of the day on purpose: the period must still cover it from
    // 00:00:00 to 23:59:59.
    SalesOverviewRepository::Services s = salesOverviewOfTheTestPoint(QDateTime(QDate(2025, 3, 10), QTime(14, 22, 5)));
    // Both callbacks read the members when called, so a test may change them between two
    // overviews.
    s.clause.shiftMode = [this] { return shiftMode; };
    s.clause.shiftId = [this] { return shiftId; };
    // The original function is captured before the assignment replaces it. The captures live in
    // the lambda object and not in the coroutine's frame, so the services holding it must last
    // until the task ends; overview() sees to that by running it to the end.
    s.getReports = [this, reports = s.getReports](Json queries) -> QCoro::Task<std::optional<Json>> {
      // Copied before the queries are moved on, and recorded even when the request fails.
      sent.push_back(queries);
      std::optional<Json> answer = co_await reports(std::move(queries));
      // Changes a real answer of the server, so a test can spoil one part and leave the rest as it
      // would arrive.
      if (answer && alter) alter(*answer);
      co_return answer;
    };
    return s;
  }

  // Without dates the period comes from the clock or, in shift mode, from the shift. The
  // repository is new for each call, so no state carries over from an earlier overview.
  SalesOverviewResponse overview() {
    SalesOverviewRepository repository(services());
    return run(repository.getSalesOverview(std::nullopt, std::nullopt));
  }

  bool shiftMode = false;
  std::optional<QString> shiftId;
  // Grows by one entry per request and is not cleared between overviews.
  std::vector<Json> sent;
  std::function<void(Json&)> alter;
};

TEST_F(SalesOverviewTest, TwelveQueriesOfThePointAndTheirBlocks) {
  const SalesOverviewResponse r = overview();
  // The twelve queries travel in one request and are told apart by their keys.
  ASSERT_EQ(sent.size(), 1u);
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(sent[0].contains("query" + std::to_string(n))) << n;
  EXPECT_TRUE(QString::fromStdString(sent[0]["query6"].get<std::string>())
                  .contains(kDay + QStringLiteral("  AND d.closed = 1 AND d.idautomated_point = 'sp-9'")));
  ASSERT_EQ(r.paymentMethods.size(), 2u);
  ASSERT_TRUE(r.paymentTotal);
  // Payments of 92 less the refund of 30, whereas the query's total row lists the two separately.
  EXPECT_DOUBLE_EQ(r.paymentTotal->amount, 62);
  ASSERT_TRUE(r.sales);
  EXPECT_DOUBLE_EQ(r.sales->netSales, 60);
  ASSERT_EQ(r.employees.size(), 2u);
  const auto ann = std::find_if(r.employees.begin(), r.employees.end(),
                                [](const EmployeeSummaryModel& e) { return e.fio == QStringLiteral("Ann"); });
  // Must stop the test on failure, as the iterator is dereferenced next.
  ASSERT_NE(ann, r.employees.end());
  EXPECT_EQ(ann->orderCount, 2);
  EXPECT_DOUBLE_EQ(ann->cashDrop, 52);  // cash 22 + 30; the tip of 5 was refunded with its payment
  ASSERT_TRUE(r.audit);
  EXPECT_EQ(r.audit->compsCount, 1);
  // Taken from the price text inside the compliment's JSON value.
  EXPECT_DOUBLE_EQ(r.audit->compedAmount, 12.5);
  EXPECT_EQ(r.audit->openOrdersCount, 1);
  ASSERT_TRUE(r.taxesFees);
  EXPECT_EQ(r.taxesFees->taxExemptCount, 1);
  EXPECT_EQ(r.cardTypes.size(), 2u);
  ASSERT_TRUE(r.voidsDiscounts);
  // The stored quantity is -1.5: the sign is dropped and the fraction cut off.
  EXPECT_EQ(r.voidsDiscounts->removedItems, 1);
  // The total of o-5, the newest order, although it is still open.
  EXPECT_DOUBLE_EQ(r.lastOrderSum, 7);
  EXPECT_EQ(r.fromDate, QDateTime(QDate(2025, 3, 10), QTime(0, 0)));
}

TEST_F(SalesOverviewTest, AnswersThatCannotBeShownFail) {
  struct Case {
    const char* name;
    std::function<void(Json&)> alter;
  };
  // Each change must make the whole overview fail instead of showing a block as empty. In the last
  // one the price is a JSON number where a text is expected.
  const Case cases[] = {
      {"error answer", [](Json& a) { a = Json{{"error", "500"}, {"message", "boom"}}; }},
      {"a query missing", [](Json& a) { a.erase("query12"); }},
      {"a query not a list", [](Json& a) { a["query4"] = false; }},
      {"a compliment without a price text", [](Json& a) { a["query11"][0]["value"] = "{\"price\":12.5}"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    alter = c.alter;
    EXPECT_ANY_THROW(overview());
  }
  // The loop above shows that such an answer throws; this looks at what the exception carries,
  // namely the server's message and the route.
  alter = [](Json& a) { a = Json{{"error", "500"}, {"message", "boom"}}; };
  try {
    overview();
  } catch (const RemoteException& e) {
    EXPECT_EQ(e.message(), QStringLiteral("boom"));
    EXPECT_EQ(e.http(), QStringLiteral("/getReports"));
  }
}

TEST_F(SalesOverviewTest, ComplimentPricesThatAreNoNumberCountAsNothing) {
  alter = [](Json& a) {
    // Unlike a price of the wrong JSON type, a text that is no number does not fail the overview:
    // the compliment is counted, making 2, but adds nothing to the 12.5.
    a["query11"] = Json::array({Json{{"value", "{\"price\":\"12.5\"}"}}, Json{{"value", "{\"price\":\"abc\"}"}}});
  };
  const SalesOverviewResponse r = overview();
  ASSERT_TRUE(r.audit);
  EXPECT_EQ(r.audit->compsCount, 2);
  EXPECT_DOUBLE_EQ(r.audit->compedAmount, 12.5);
}

TEST_F(SalesOverviewTest, NoSalesPointOrShiftStoredAsksNothing) {
  // Shift mode without a stored shift is refused, and so is a stored shift without a sales point.
  // The empty list of requests shows that both are noticed before anything is sent.
  shiftMode = true;
  EXPECT_THROW(overview(), SalesOverviewRefused);
  shiftId = QStringLiteral("sh-1");
  setPref(QStringLiteral("apid"), QString());
  EXPECT_THROW(overview(), SalesOverviewRefused);
  EXPECT_TRUE(sent.empty());
  setPref(QStringLiteral("apid"), QStringLiteral("sp-9"));
  const SalesOverviewResponse shift = overview();
  ASSERT_EQ(sent.size(), 1u);
  // In shift mode the orders are chosen by their shift instead of by the period. As every order
  // carries sh-1, o-4 of the next day now belongs to it too, but it is e-bob's, so there are still
  // two employees.
  EXPECT_TRUE(QString::fromStdString(sent[0]["query1"].get<std::string>()).contains(QStringLiteral("d.changeid = 'sh-1'")));
  EXPECT_EQ(shift.employees.size(), 2u);
}

}  // namespace
