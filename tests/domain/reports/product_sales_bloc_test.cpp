/*
 * Checks the product sales report from the query texts to the state shown on screen. The query and
 * reading tests call static functions of ProductSalesRepository on plain Json and need no server.
 * The bloc tests drive ProductSalesBloc over a stubbed report whose loads finish only once the
 * test raises a counter. The last test sends the queries to the simulated back office and checks
 * both the report read back and the text that was sent.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "domain/reports/product_sales_bloc.h"
#include "server/product_sales_seed.h"
#include "support/orders_back_office_fixture.h"
#include "support/wait_bound.h"

namespace {

// Both dialects get this same text, so a difference between their queries comes from the
// connection type alone. It holds no WHERE, which the builders refuse.
const QString kClause = QStringLiteral("d.dtclose BETWEEN \"2025-03-10 00:00:00\" AND \"2025-03-10 23:59:59\"");

// The key must be present, here n from 0 to 11, because reading through a const Json adds nothing.
QString queryText(const Json& queries, int n) {
  return json::qs(queries["query" + std::to_string(n)].get<std::string>());
}

// Queries 0 to 3 read items and differ by dialect; 4 to 11 must be the same text for both servers.
TEST(ProductSalesQueriesTest, TheItemQueriesFollowTheServersDialectAndTheCategoryQueriesDoNot) {
  const Json mysql = ProductSalesRepository::queries(ConnectionType::remoteMysql, kClause);
  const Json sqlite = ProductSalesRepository::queries(ConnectionType::remoteSqlite, kClause);
  // Stops the test here if the count is wrong, before the loops below read keys up to query11.
  ASSERT_EQ(mysql.size(), 12u);
  struct Case {
    const Json* queries;
    const char* quantity;
    const char* having;
  };
  // The MySQL form filters by the alias total_quantity, while the other form repeats the whole
  // aggregate.
  const Case cases[] = {
      {&mysql, "IFNULL(sum( t.quantity ), 0 ) AS total_quantity", " HAVING total_quantity > 0"},
      {&sqlite, "COALESCE(SUM(t.quantity), 0) AS total_quantity", " HAVING COALESCE(SUM(t.quantity), 0) > 0"},
  };
  for (const Case& c : cases) {
    for (int n = 0; n < 4; ++n) {
      const QString q = queryText(*c.queries, n);
      EXPECT_TRUE(q.contains(QLatin1String(c.quantity))) << n << " " << q.toStdString();
      // Queries 0 and 2 give one row per item; 1 and 3 have no grouping and so give a single
      // total.
      const bool grouped = n == 0 || n == 2;
      EXPECT_EQ(q.contains(QLatin1String(" GROUP BY t.itemid")), grouped) << n;
      // Only the list of items sold drops groups; the voided keep theirs.
      EXPECT_EQ(q.endsWith(QLatin1String(c.having)), n == 0) << n;
      // The first pair takes sold lines and the second takes voided ones, told apart by refuse_id:
      // n = 1 expects = 0, n = 2 expects != 0.
      EXPECT_TRUE(q.contains(n < 2 ? QLatin1String("t.refuse_id = 0") : QLatin1String("t.refuse_id != 0"))) << n;
    }
  }
  for (int n = 4; n < 12; ++n) EXPECT_EQ(queryText(mysql, n), queryText(sqlite, n)) << n;
  EXPECT_TRUE(queryText(mysql, 8).endsWith(QLatin1String("GROUP BY paretnt_si2.id ORDER BY paretnt_si2.sortindex DESC")));
  EXPECT_TRUE(queryText(mysql, 10).contains(QLatin1String("HAVING COALESCE(SUM(t.salesum), 0) > 0")));
}

TEST(ProductSalesQueriesTest, EveryBuilderRefusesAClauseHoldingWhere) {
  using Q = CommonReportSQLQueries;
  // The keyword is found in any letter case and inside other words or quoted text, so 'nowhere' is
  // refused as well.
  const QString clauses[] = {QStringLiteral("1 = 1) WHERE (1 = 1"), QStringLiteral("d.note = 'nowhere'"),
                             QStringLiteral("d.id IN (SELECT id FROM d_order wHeRe 1)")};
  for (const QString& clause : clauses) {
    // These lambdas hold the clause by reference, so they are made and called within the same pass
    // of the loop.
    const std::function<QString()> builders[] = {
        [&] { return Q::getProductSalesReportQuery(ConnectionType::remoteMysql, clause); },
        [&] { return Q::getProductSalesReportQuery(ConnectionType::remoteSqlite, clause, true, true); },
        [&] { return Q::getCategorySalesReportQuery(CategorySalesReportType::voidOnly, clause); },
        [&] { return Q::getTopCategorySalesReportQuery(clause, true); },
    };
    for (const auto& build : builders) {
      try {
        build();
        // A non-fatal failure lets the remaining builders and clauses still be tried.
        ADD_FAILURE() << "built over " << clause.toStdString();
      } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "DO NOT USE 'WHERE' KEYWORD");
      }
    }
  }
}

TEST(ProductSalesQueriesTest, AnAnswerWithoutEveryListReadsAsEmptyAndARowOfNumbersIsRefused) {
  Json answer = Json::object();
  for (int n = 0; n < 12; ++n) answer["query" + std::to_string(n)] = Json::array();
  // Numbers arrive as texts, such as "2" for the quantity. This row must read well first, or the
  // empty reports below would prove nothing.
  answer["query0"].push_back(Json{{"name", "Cola"}, {"total_quantity", "2"}, {"total_net", "6"}, {"tax_sum", "0"},
                                  {"fee_sum", "0"}, {"total_sum", "6"}});
  EXPECT_EQ(ProductSalesRepository::read(answer).products.size(), 1u);

  // query0 still holds the Cola row in both variants, so an empty report shows that one bad list
  // discards the whole answer and not just its own part.
  Json lacking = answer;
  lacking.erase("query11");
  Json falseList = answer;
  falseList["query7"] = false;
  for (const Json& broken : {lacking, falseList, Json(), Json::array()}) {
    const ProductSalesReport r = ProductSalesRepository::read(broken);
    EXPECT_TRUE(r.products.empty());
    EXPECT_FALSE(r.productsTotal);
  }

  // A wrong type inside a row is treated more strictly than a missing list: the number 2 in place
  // of the text "2" throws.
  Json numbers = answer;
  numbers["query0"][0]["total_quantity"] = 2;
  EXPECT_THROW(ProductSalesRepository::read(numbers), std::invalid_argument);
}

// Answers each load when the test releases it, so loads can overlap.
class ProductSalesBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The error test compares an English message, so the language is fixed before the bloc is
    // made.
    AppLocalizations::instance().load(QStringLiteral("en"));
    ProductSalesBloc::Services s;
    s.report = [this](std::optional<QDateTime> from, std::optional<QDateTime>) -> QCoro::Task<ProductSalesReport> {
      // The load takes its number before it first suspends, so numbers follow the order in which
      // loads start.
      const int mine = ++started;
      while (mine > released) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
      // Looked at only after the release, so a test can set or clear the failure while a load is
      // still waiting.
      if (failure) std::rethrow_exception(failure);
      ProductSalesReport r;
      r.fromDate = from;
      r.products.push_back({QStringLiteral("load %1").arg(mine), 1, 1});
      co_return r;
    };
    s.textTemplate = []() -> QCoro::Task<QString> { co_return QStringLiteral("[template]"); };
    bloc = std::make_unique<ProductSalesBloc>(std::move(s));
  }

  // The default location is taken at the caller, which lets a failed wait point to the test line
  // and not to this helper.
  void settle(ProductSalesStatus status, std::source_location where = std::source_location::current()) {
    waitUntilHolds([&] { return bloc->state().status == status; }, where);
  }

  std::unique_ptr<ProductSalesBloc> bloc;
  // released is the highest load number allowed to finish, not a count of permits: 2 frees loads 1
  // and 2 together.
  int started = 0, released = 0;
  std::exception_ptr failure;
};

TEST_F(ProductSalesBlocTest, OnlyTheNewestLoadIsShown) {
  bloc->add(ProductSalesLoad{});
  // The second load is added only after the first has taken number 1; otherwise "load 2" might not
  // mean the newer one.
  waitUntilHolds([&] { return started == 1; });
  const QDateTime picked(QDate(2025, 3, 1), QTime(0, 0));
  bloc->add(ProductSalesLoad{picked, picked.addDays(1)});
  waitUntilHolds([&] { return started == 2; });
  released = 2;
  settle(ProductSalesStatus::loaded);
  // The older load wakes within about 5 ms of its release. This wait gives it time to finish, so a
  // late overwrite would show up as "load 1" below.
  QTest::qWait(30);
  ASSERT_EQ(bloc->state().status, ProductSalesStatus::loaded);
  ASSERT_EQ(bloc->state().report.products.size(), 1u);
  EXPECT_EQ(bloc->state().report.products[0].name, QStringLiteral("load 2"));
  EXPECT_EQ(bloc->state().report.fromDate, picked);
  EXPECT_EQ(bloc->state().textTemplate, QStringLiteral("[template]"));
}

TEST_F(ProductSalesBlocTest, AFailedLoadEndsInTheErrorWithItsText) {
  // Lets both loads of this test pass without waiting.
  released = 100;
  failure = std::make_exception_ptr(std::invalid_argument("the report value \"total_sum\" is not a text"));
  bloc->add(ProductSalesLoad{});
  settle(ProductSalesStatus::error);
  // The user sees the general message; the exception's own text does not reach the state.
  EXPECT_EQ(bloc->state().message, QStringLiteral("Something went wrong, please try again later."));
  // A failed load must not block the next one.
  failure = nullptr;
  bloc->add(ProductSalesLoad{});
  settle(ProductSalesStatus::loaded);
  EXPECT_EQ(bloc->state().status, ProductSalesStatus::loaded);
}

// The back office answers in MySQL form; its answer reads the same.
class ProductSalesBackOfficeTest : public OrdersBackOfficeTest {};

TEST_F(ProductSalesBackOfficeTest, TheBackOfficeGetsTheMysqlFormAndItsAnswerReadsIntoTheReport) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (const auto& [table, rows] : productSalesDay()) account->putRows(table, rows);
  ProductSalesRepository repository(productSalesOfTheTestPoint(QDateTime(QDate(2025, 3, 10), QTime(18, 0))));

  // With an empty point id the call must throw before anything is sent, which the empty request
  // list confirms.
  setPref(QStringLiteral("apid"), QString());
  EXPECT_THROW(run(repository.getProductSales(std::nullopt, std::nullopt)), std::runtime_error);
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/getReports")).isEmpty());

  setPref(QStringLiteral("apid"), QStringLiteral("sp-9"));
  setPref(QStringLiteral("hostDBType"), QStringLiteral("mysql"));
  const ProductSalesReport r = run(repository.getProductSales(std::nullopt, std::nullopt));
  // The maps are keyed by name, so the order of the rows is not checked here.
  EXPECT_EQ(byName(r.products), (std::map<QString, std::pair<double, double>>{{"Cola", {2, 6.70}}, {"Pie", {1, 4}}}));
  EXPECT_EQ(byName(r.voidOnlyCategories),
            (std::map<QString, std::pair<double, double>>{{"Drinks", {-1, -3}}, {"Desserts", {0, 5}}}));
  const QList<RecordedRequest> sent = server.requestsTo(QStringLiteral("/api/v1.9/getReports"));
  // One request in all: the queries travel together in a single body, and the refused call added
  // none.
  ASSERT_EQ(sent.size(), 1);
  const Json body = sent[0].json();
  EXPECT_TRUE(queryText(body, 0).contains(QLatin1String("IFNULL(sum( t.quantity ), 0 ) AS total_quantity")));
  EXPECT_TRUE(queryText(body, 0).endsWith(QLatin1String(" HAVING total_quantity > 0")));
  EXPECT_TRUE(queryText(body, 0).contains(QLatin1String("AND d.closed = 1 AND d.idautomated_point = 'sp-9'")));
}

}  // namespace
