// The operations log of one day over 100,000 audit rows: the range query
// through the venue server's "/getReports" on its SQLite database, the
// answer read into the log's entries and their shown rows, beside the bare
// run of the same query on the database. Run it from the build tree:
//   bench/operations_log_bench
// Medians of five runs after one warm-up. The goal: the whole road under 1.5 s.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/l10n/app_localizations.h"
#include "data/sources/remote/reports_remote_source.h"
#include "display/log_report_row.h"
#include "domain/reports/log_operations_report_bloc.h"
#include "server/order_tables_fixture.h"

namespace {

constexpr int kRows = 100'000;
constexpr int kDayRows = 2'000;  // of them on the day asked for
constexpr int kRuns = 5;

const char* const kKeys[] = {"remove_item", "compliment", "tax_exempt", "order_reopen", "payment.signature"};

class OperationsLogBenchmark : public OrderTablesFixture {
 protected:
  void seed() {
    Json orders = Json::array(), lines = Json::array(), audit = Json::array();
    for (int o = 0; o < 1000; ++o) {
      const std::string id = std::to_string(900000 + o);
      orders.push_back(Json{{"id", id}, {"idout", std::to_string(o)}, {"mark_deleted", "0"}});
      lines.push_back(Json{{"id", id + "1"}, {"orderid", id}, {"name", "Soup"}, {"quantity", "1"},
                           {"price", "4.50"}, {"mark_deleted", "0"}});
    }
    for (int r = 0; r < kRows; ++r) {
      const char* key = kKeys[r % 5];
      const bool line = r % 5 < 2;
      const std::string order = std::to_string(900000 + r % 1000);
      char when[32];
      // The day's rows first, then the months before.
      if (r < kDayRows)
        std::snprintf(when, sizeof when, "2025-03-10 %02d:%02d:%02d", 8 + r / 200, (r / 4) % 60, r % 60);
      else
        std::snprintf(when, sizeof when, "2025-%02d-%02d 12:00:00", 1 + r % 2, 1 + r % 28);
      audit.push_back(Json{{"id", "a-" + std::to_string(r)},
                           {"table_name", line ? "t_order" : "d_order"},
                           {"table_row_id", line ? order + "1" : order},
                           {"key_name", key},
                           {"key_value", r % 5 == 4 ? "https://demo.example/s.png"
                                                    : "{\"reason\":\"guest asked\",\"wp_id\":\"1\",\"employee_id\":\"1\"}"},
                           {"dtcreate", when},
                           {"mark_deleted", "0"}});
    }
    insert(QStringLiteral("d_order"), orders);
    insert(QStringLiteral("t_order"), lines);
    insert(QStringLiteral("r_table_details"), audit);
  }
};

qint64 middleOf(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

TEST_F(OperationsLogBenchmark, RangeQueryToShownRows) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  seed();
  becomeItsClient();
  setPref(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
  OperationsLogQuery span;
  span.from = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
  span.to = QDateTime(QDate(2025, 3, 10), QTime(23, 59, 59));
  const QString text = ReportsRemoteSource::operationsLogQuery(span, ConnectionType::remoteSqlite);
  LogReportRow::Formats formats;
  formats.when = [](const QDateTime& t) { return t.toString(QStringLiteral(" MM/dd/yyyy hh:mm AP")); };
  formats.money = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 2); };
  formats.now = [] { return QDateTime(QDate(2025, 3, 10), QTime(18, 0)); };

  std::vector<qint64> bare, whole;
  size_t shown = 0;
  for (int run = 0; run <= kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    const size_t rows = query(text).size();
    const qint64 bareUs = timer.nsecsElapsed() / 1000;
    EXPECT_EQ(rows, size_t(kDayRows));

    timer.restart();
    ReportsRemoteSource source;
    const Json data = ::run(source.getOperationsLog(span));
    const std::vector<LogOperation> entries = LogOperationsReportBloc::entriesOf(data, RTableDetailType::all);
    std::vector<LogReportRow> rowsShown;
    rowsShown.reserve(entries.size());
    for (const LogOperation& entry : entries) rowsShown.push_back(LogReportRow::of(entry, formats));
    const qint64 wholeUs = timer.nsecsElapsed() / 1000;
    shown = rowsShown.size();
    // The signature rows have a key the log does not know.
    ASSERT_EQ(shown, size_t(kDayRows * 4 / 5));
    if (run == 0) continue;  // the warm-up
    bare.push_back(bareUs);
    whole.push_back(wholeUs);
  }
  const qint64 bareMedian = middleOf(bare), wholeMedian = middleOf(whole);
  std::printf("operations log of %d audit rows, %zu shown: bare SQLite %.1f ms, end to end %.1f ms (%.2fx)\n", kRows,
              shown, bareMedian / 1000.0, wholeMedian / 1000.0,
              double(wholeMedian) / double(std::max<qint64>(bareMedian, 1)));
  EXPECT_LT(wholeMedian, 1'500'000);
}

}  // namespace
