// The order-ready board's report on the venue server's SQLite: 5,000 closed
// orders of the last hours with 50,000 lines (a tenth of them modifiers, a
// few voided) and 100,000 cooking rows, two per line, read as the server runs
// a client's report (now() as local time). The tables are those of the
// simulated back office's schema with the indexes the terminal adds. Goal:
// under 200 ms per report (median of five runs; the program fails when it
// misses); the plan is printed.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <qcoro/qcorotask.h>

#include "core/paths.h"
#include "data/db/local_db.h"
#include "data/sources/local/local_indexes.h"
#include "domain/usecases/orders/order_ready_query.h"

namespace {

constexpr int kOrders = 5'000;
constexpr int kLinesPerOrder = 10;
constexpr double kGoalMs = 200;

// Every value is stored as text, numbers and flags included, so a row built here holds no JSON
// numbers.
Json boardBenchRow(std::initializer_list<std::pair<const char*, std::string>> values) {
  Json r = Json::object();
  for (const auto& [key, value] : values) r[key] = value;
  return r;
}

// SQLite has no built-in now(), so the text is swapped for a local-time expression, matching the
// local closing times written below.
QString boardBenchQuery() {
  QString sql = OrderReadyQuery::build(QStringLiteral("1"), 3 * 3600, ConnectionType::remoteSqlite);
  return sql.replace(QLatin1String("now()"), QLatin1String("datetime('now','localtime')"));
}

struct BoardBenchData {
  QTemporaryDir dir;

  // The order matters: the directory override precedes opening the database, and the schema
  // precedes the indexes, which need its tables. A missing schema throws, so nothing is timed on
  // an empty database.
  BoardBenchData() {
    Paths::setDocumentsDirOverride(dir.path());
    QCoro::waitFor(LocalDB::instance().init(QStringLiteral("bench")));
    QFile file(QStringLiteral(VELMAR_DEMO_SCHEMA));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("schema fixture missing");
    for (const Json& statement : Json::parse(file.readAll().toStdString()))
      QCoro::waitFor(
          LocalDB::instance().rawUpdate(QString::fromStdString(statement["request"].get<std::string>())));
    QCoro::waitFor(LocalIndexes::ensure(LocalDB::instance()));
    Rows orders, lines, cooking;
    // Read once, so that all closing times count back from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    for (int o = 0; o < kOrders; ++o) {
      const std::string id = std::to_string(1'000'000 + o);
      // Closing times spread over 0 to 299 minutes back: order 301 closed one minute ago, like
      // order 1. The format is that of SQLite's datetime(), so comparing the texts compares the
      // times.
      const std::string closed =
          now.addSecs(-(o % 300) * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
      orders.push_back(boardBenchRow({{"id", id},
                                      {"idautomated_point", o % 10 ? "1" : "2"},
                                      {"closed", "1"},
                                      {"totalsum", "25.5"},
                                      {"idout", std::to_string(o)},
                                      {"order_type", "1"},
                                      {"dtclose", closed}}));
      for (int l = 0; l < kLinesPerOrder; ++l) {
        const std::string line = id + std::to_string(l);
        const bool modifier = l == 9;
        const bool voiding = l == 8 && o % 7 == 0;
        lines.push_back(boardBenchRow({{"id", line},
                                       {"orderid", id},
                                       {"parentid", modifier ? id + "0" : "0"},
                                       {"refuse_id", voiding ? id + "1" : "0"}}));
        for (int c = 0; c < 2; ++c) {
          // The two rows of a line carry neighbouring statuses that wrap at 4: o=1, l=2 gives 3,
          // then 0. The first 17 characters of the closing time end at the minute's colon, so only
          // the seconds are replaced, by 10 or 30.
          cooking.push_back(boardBenchRow({{"id", line + std::to_string(c)},
                                           {"d_order_id", id},
                                           {"t_order_id", line},
                                           {"cooking_status", std::to_string((o + l + c) % 4)},
                                           {"dt", closed.substr(0, 17) + (c ? "30" : "10")}}));
        }
      }
    }
    QCoro::waitFor(LocalDB::instance().insertManyBatch(QStringLiteral("d_order"), orders));
    QCoro::waitFor(LocalDB::instance().insertManyBatch(QStringLiteral("t_order"), lines));
    QCoro::waitFor(LocalDB::instance().insertManyBatch(QStringLiteral("t_order_cookingtime"), cooking));
  }
};

// The first call fills the database and later calls return at once, so main's call keeps the
// filling out of the timing.
BoardBenchData& boardBenchData() {
  static BoardBenchData data;
  return data;
}

// Stays 0 when no median is reported, for example when a filter leaves the benchmark out; main
// counts that as a failure.
double boardBenchMedianMs = 0;

void BM_OrderReadyBoardReport(benchmark::State& state) {
  boardBenchData();
  const QString sql = boardBenchQuery();
  std::size_t rows = 0;
  for (auto _ : state) rows = QCoro::waitFor(LocalDB::instance().rawQuery(sql)).size();
  state.counters["orders"] = static_cast<double>(rows);
}

class BoardBenchReporter : public benchmark::ConsoleReporter {
 public:
  // The adjusted time is in the unit the benchmark is registered with, so it compares with kGoalMs
  // only while that unit is milliseconds.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") boardBenchMedianMs = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

// Wall time is what counts, as the query is awaited; the repetitions are what make the library
// report a median.
BENCHMARK(BM_OrderReadyBoardReport)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

int main(int argc, char** argv) {
  // Must exist before the first waitFor, which runs an event loop.
  QCoreApplication app(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  boardBenchData();
  for (const Row& step : QCoro::waitFor(
           LocalDB::instance().rawQuery(QStringLiteral("EXPLAIN QUERY PLAN ") + boardBenchQuery())))
    std::printf("plan: %s\n", json::text(step, "detail").toUtf8().constData());
  BoardBenchReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("median %.1f ms, goal under %.0f ms\n", boardBenchMedianMs, kGoalMs);
  return boardBenchMedianMs > 0 && boardBenchMedianMs < kGoalMs ? 0 : 1;
}
