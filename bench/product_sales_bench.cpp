// The item sales of one day over 10,000 closed orders of 50,000 lines: the
// twelve queries through the venue server's "/getReports" on its SQLite
// database, the answer read into the lists, the report's text expanded at
// 45 characters and its preview lines, beside the bare run of the same
// twelve queries on the database. Run it from the build tree:
//   bench/product_sales_bench
// Medians of five runs after one warm-up. The goal: the whole road under 1.5 s.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/l10n/app_localizations.h"
#include "display/reports/common/report_preview.h"
#include "hardware/printer/generator_text.h"
#include "hardware/printer/template_text.h"
#include "hardware/printing/reports/product_report_data.h"
#include "server/order_tables_fixture.h"
#include "server/product_sales_seed.h"

namespace {

// The expected sizes in the test rest on these: 12 categories of 10 give 120 items, and 24 orders
// of 5 lines sell each item once, so far fewer orders would leave items unsold.
constexpr int kOrders = 10'000;
constexpr int kLinesPerOrder = 5;
constexpr int kCategories = 12;
constexpr int kItemsPerCategory = 10;
constexpr int kRuns = 5;

// Used by the bare queries only; the day and the point must match the seeded orders, or the
// baseline finds no rows.
const QString kClause = QStringLiteral(
    "d.dtclose BETWEEN \"2025-03-10 00:00:00\" AND \"2025-03-10 23:59:59\" AND d.closed = 1 AND "
    "d.idautomated_point = 'sp-9'");

class ProductSalesBenchmark : public OrderTablesFixture {
 protected:
  // Fills a three-level item tree (groups, categories, items) and the orders, lines and taxes that
  // refer to it by id. The values are fixed by the loop counters, so each run of the program
  // measures the same data.
  void seed() {
    Json items = Json::array();
    for (int top = 0; top < 3; ++top)
      items.push_back(Json{{"id", "top-" + std::to_string(top)}, {"name", "Group " + std::to_string(top)},
                           {"parentid", "0"}, {"sortindex", std::to_string(top)}, {"mark_deleted", "0"}});
    for (int c = 0; c < kCategories; ++c) {
      const std::string category = "c-" + std::to_string(c);
      items.push_back(Json{{"id", category}, {"name", "Category " + std::to_string(c)},
                           {"parentid", "top-" + std::to_string(c % 3)}, {"sortindex", std::to_string(c)},
                           {"mark_deleted", "0"}});
      for (int i = 0; i < kItemsPerCategory; ++i)
        items.push_back(Json{{"id", category + "-" + std::to_string(i)},
                             {"name", "Item " + std::to_string(c) + "." + std::to_string(i)},
                             {"parentid", category}, {"sortindex", "0"}, {"mark_deleted", "0"}});
    }
    insert(QStringLiteral("s_items"), items);
    Json orders = Json::array(), lines = Json::array(), taxes = Json::array();
    for (int o = 0; o < kOrders; ++o) {
      const std::string id = "o-" + std::to_string(o);
      char close[32];
      // One order closes each second from 08:00:00; the last, o = 9999, closes at 10:46:39. The
      // zero padding lets the times compare correctly as text, and % 14 keeps the hour at 21 or
      // below if kOrders grows.
      std::snprintf(close, sizeof close, "2025-03-10 %02d:%02d:%02d", 8 + (o / 3600) % 14, (o / 60) % 60, o % 60);
      orders.push_back(Json{{"id", id}, {"closed", "1"}, {"dtclose", close}, {"creationdt", close},
                            {"idautomated_point", "sp-9"}, {"mark_deleted", "0"}});
      for (int l = 0; l < kLinesPerOrder; ++l) {
        const std::string line = id + "-" + std::to_string(l);
        const int item = (o * kLinesPerOrder + l) % (kCategories * kItemsPerCategory);
        const std::string itemId =
            "c-" + std::to_string(item / kItemsPerCategory) + "-" + std::to_string(item % kItemsPerCategory);
        // The fifth line of every seventh order gets a refuse_id. Those lines fall on items 4 and
        // 9 of each category, so all twelve categories have some; with fewer than five lines per
        // order there would be none.
        lines.push_back(Json{{"id", line},        {"orderid", id},     {"itemid", itemId},
                             {"name", "Item"},    {"quantity", "1"},   {"salesum", "5.00"},
                             {"parentid", "0"},   {"mark_deleted", "0"},
                             {"refuse_id", l == 4 && o % 7 == 0 ? "r" : "0"}});
        // One tax row per order, on its first line, so a taxed line is never one with a refuse_id.
        if (l == 0)
          taxes.push_back(Json{{"id", "tx-" + line}, {"t_order_id", line}, {"d_order_id", id}, {"tax_amount", "0.50"},
                               {"fee_amount", "0.10"}, {"mark_deleted", "0"}});
      }
    }
    insert(QStringLiteral("d_order"), orders);
    insert(QStringLiteral("t_order"), lines);
    insert(QStringLiteral("t_order_tax"), taxes);
  }
};

// Sorts its own copy and takes the middle, index 2 of 5. The list must not be empty; an even count
// gives the upper of the two middle values.
qint64 medianOf(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

TEST_F(ProductSalesBenchmark, TwelveQueriesToPreviewLines) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  seed();
  becomeItsClient();
  setPref(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
  // The same point id as in the seeded orders and in kClause.
  setPref(QStringLiteral("apid"), QStringLiteral("sp-9"));
  // Built once outside the timers, so the baseline holds only the running of the queries.
  const Json queries = ProductSalesRepository::queries(ConnectionType::remoteSqlite, kClause);

  std::vector<qint64> bare, whole;
  size_t previewLines = 0;
  // Six passes, of which run 0 is checked like the others but not recorded.
  for (int run = 0; run <= kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    size_t rows = 0;
    for (auto it = queries.begin(); it != queries.end(); ++it)
      rows += query(QString::fromStdString(it->get<std::string>())).size();
    const qint64 bareUs = timer.nsecsElapsed() / 1000;
    // Guards the baseline: queries that match nothing would look fast and make the ratio
    // meaningless.
    EXPECT_GT(rows, 0u);

    timer.restart();
    ProductSalesRepository repository(productSalesOfTheTestPoint(QDateTime(QDate(2025, 3, 10), QTime(23, 0, 0))));
    // The leading :: is needed because the loop counter run hides the function of that name.
    const ProductSalesReport r = ::run(repository.getProductSales(std::nullopt, std::nullopt));
    const Json data = ProductReportData(productSalesLoadedOf(r), ReportEnvironment()).toJson();
    const QStringList lines = GeneratorText(45).templateToList(TemplateText::productSalesReportText(), data);
    const std::vector<ReportPreviewRow> preview = ReportPreview::rowsOf(lines, QStringLiteral("now"));
    const qint64 wholeUs = timer.nsecsElapsed() / 1000;
    previewLines = preview.size();
    // The checks come after the clock is read, so they cost the figures nothing; a failed ASSERT
    // ends the test before any timing is printed.
    ASSERT_EQ(r.products.size(), size_t(kCategories * kItemsPerCategory));
    ASSERT_TRUE(r.productsTotal);
    EXPECT_EQ(r.categoriesWithVoid.size(), size_t(kCategories));
    if (run == 0) continue;  // the warm-up
    bare.push_back(bareUs);
    whole.push_back(wholeUs);
  }
  const qint64 bareMedian = medianOf(bare), wholeMedian = medianOf(whole);
  // Medians are in microseconds, hence the division by 1000 for milliseconds; the max keeps a
  // baseline below 1 us from dividing by zero.
  std::printf("item sales of %d orders, %d lines: bare SQLite %.1f ms, end to end %.1f ms (%.2fx), "
              "%zu preview lines\n",
              kOrders, kOrders * kLinesPerOrder, bareMedian / 1000.0, wholeMedian / 1000.0,
              double(wholeMedian) / double(std::max<qint64>(bareMedian, 1)), previewLines);
  EXPECT_LT(wholeMedian, 1'500'000);
}

}  // namespace
