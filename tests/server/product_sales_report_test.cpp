#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "server/core/core_server_functions.h"
#include "server/order_tables_fixture.h"
#include "server/product_sales_seed.h"

namespace {

using Sales = std::map<QString, std::pair<double, double>>;

// The item sales asked of this terminal's venue server, whose database is
// SQLite, so the report goes out in the SQLite form.
class ProductSalesVenueServerTest : public OrderTablesFixture {
 protected:
  void SetUp() override {
    OrderTablesFixture::SetUp();
    // In a language whose name of a line without category differs from the
    // server's "No Category".
    AppLocalizations::instance().load(QStringLiteral("ru"));
    for (const auto& [table, rows] : productSalesDay()) insert(table, rows);
    becomeItsClient();
    setPref(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
    setPref(QStringLiteral("apid"), QStringLiteral("sp-9"));
  }

  ProductSalesReport report() {
    ProductSalesRepository repository(productSalesOfTheTestPoint(QDateTime(QDate(2025, 3, 10), QTime(18, 0))));
    return run(repository.getProductSales(std::nullopt, std::nullopt));
  }
};

TEST_F(ProductSalesVenueServerTest, ListsCountTheClosedOrdersOfThisSalesPointAndSortVoidsApart) {
  const ProductSalesReport r = report();
  const QString none = AppLocalizations::instance().text(QStringLiteral("noCategory"));
  ASSERT_NE(none, QStringLiteral("No Category"));
  // Open orders, other sales points and other days count nowhere.
  EXPECT_EQ(byName(r.products), (Sales{{"Cola", {2, 6.70}}, {"Pie", {1, 4}}}));
  EXPECT_EQ(byName(r.voidProducts), (Sales{{"Tea", {-1, -3}}, {"Cake", {0, 5}}}));
  EXPECT_EQ(byName(r.categoriesWithoutVoid), (Sales{{"Drinks", {2, 6.70}}, {none, {1, 4}}}));
  // With the voids, a void takes its units back and the category voided at
  // quantity 0 is dropped; among the voids only, it stays.
  EXPECT_EQ(byName(r.categoriesWithVoid), (Sales{{"Drinks", {1, 3.70}}, {none, {1, 4}}}));
  EXPECT_EQ(byName(r.voidOnlyCategories), (Sales{{"Drinks", {-1, -3}}, {"Desserts", {0, 5}}}));
  ASSERT_EQ(r.topCategories.size(), 3u);
  EXPECT_EQ(r.topCategories[0].name, QStringLiteral("Beverages"));  // the higher sort index first
  EXPECT_EQ(r.topCategories[1].name, QStringLiteral("Sweets"));
  EXPECT_EQ(r.topCategories[2].name, none);

  const std::pair<const std::optional<ReportProductSalesModel>*, std::pair<double, double>> totals[] = {
      {&r.productsTotal, {3, 10.70}},           {&r.voidProductsTotal, {-1, 2}},
      {&r.categoriesWithVoidTotal, {2, 12.70}}, {&r.categoriesWithoutVoidTotal, {3, 10.70}},
      {&r.voidOnlyCategoriesTotal, {-1, 2}},    {&r.topCategoriesTotal, {2, 12.70}},
  };
  for (const auto& [total, expected] : totals) {
    ASSERT_TRUE(total->has_value());
    EXPECT_DOUBLE_EQ((*total)->total_quantity, expected.first);
    EXPECT_NEAR((*total)->total_sum, expected.second, 1e-9);
  }
  EXPECT_EQ(r.fromDate, QDateTime(QDate(2025, 3, 10), QTime(0, 0)));
}

TEST_F(ProductSalesVenueServerTest, ADayWithoutSalesGivesEmptyListsAndZeroTotals) {
  ProductSalesRepository repository(productSalesOfTheTestPoint(QDateTime(QDate(2025, 3, 10), QTime(18, 0))));
  const QDateTime from(QDate(2025, 3, 11), QTime(0, 0)), to(QDate(2025, 3, 11), QTime(23, 59));
  const ProductSalesReport r = run(repository.getProductSales(from, to));
  EXPECT_TRUE(r.products.empty());
  EXPECT_TRUE(r.categoriesWithVoid.empty());
  ASSERT_TRUE(r.productsTotal);
  EXPECT_DOUBLE_EQ(r.productsTotal->total_quantity, 0);
  EXPECT_EQ(r.toDate, to);
}

TEST_F(ProductSalesVenueServerTest, NeitherDialectHoldsAWordTheVenueServerRefuses) {
  for (ConnectionType dialect : {ConnectionType::remoteMysql, ConnectionType::remoteSqlite}) {
    const Json queries = ProductSalesRepository::queries(
        dialect, QStringLiteral("d.dtclose BETWEEN \"2025-03-10 00:00:00\" AND NOW()"));
    QStringList texts;
    for (auto it = queries.begin(); it != queries.end(); ++it) texts << json::qs(it->get<std::string>());
    EXPECT_EQ(CoreServerFunctions::requestInjection(texts.join(QLatin1Char('\n'))), QStringList());
  }
}

}  // namespace
