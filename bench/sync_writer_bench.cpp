// The sync writer (DBLocalSourceImpl::updateTable) against a bare sqlite3
// loop with one reused prepared statement, both writing 100,000 rows of a
// 20-column table in one transaction. The goal is at least 70 % of the bare
// loop's rows per second; the program fails when it is missed. The bare loop
// opens its file as LocalDB opens the account's (no mutex, WAL), so that the
// two write the same journal.
//
// Both sides consume their input: the writer owns the pulled rows and
// releases them when it is done, so the bare loop releases its rows inside
// the timed part too; otherwise the comparison would charge only one side
// for freeing two million strings.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include <qcoro/qcorotask.h>

#include "core/paths.h"
#include "data/db/local_db.h"
#include "data/sources/local/db_local_source_impl.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 20;

std::string createTableSql() {
  std::string sql = "CREATE TABLE s_items (id TEXT PRIMARY KEY";
  for (int c = 1; c < kColumns; ++c) sql += ", c" + std::to_string(c) + " TEXT";
  return sql + ")";
}

std::string value(int row, int column) { return "value-" + std::to_string(row) + "-" + std::to_string(column); }

Rows makeRows() {
  Rows rows;
  rows.reserve(kRows);
  for (int r = 0; r < kRows; ++r) {
    Row row = Json::object();
    row["id"] = std::to_string(r);
    for (int c = 1; c < kColumns; ++c) row["c" + std::to_string(c)] = value(r, c);
    rows.push_back(std::move(row));
  }
  return rows;
}

void BM_BareSqliteLoop(benchmark::State& state) {
  QTemporaryDir dir;
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = std::make_unique<Rows>(makeRows());
    const std::string path = (dir.path() + QStringLiteral("/bare.db")).toStdString();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, createTableSql().c_str(), nullptr, nullptr, nullptr);
    std::string insert = "INSERT OR REPLACE INTO s_items VALUES (?";
    for (int c = 1; c < kColumns; ++c) insert += ", ?";
    insert += ")";
    state.ResumeTiming();

    sqlite3_stmt* stmt = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr);
    for (const Row& row : *rows) {
      int index = 1;
      for (auto it = row.begin(); it != row.end(); ++it) {
        const auto& s = it->get_ref<const std::string&>();
        sqlite3_bind_text(stmt, index++, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    rows.reset();

    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SyncWriter(benchmark::State& state) {
  QTemporaryDir dir;
  Paths::setDocumentsDirOverride(dir.path());
  DBLocalSourceImpl source;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LocalDB& db = LocalDB::instance();
    db.closeForTests();
    const QString login = QStringLiteral("bench%1").arg(round++);
    QCoro::waitFor(db.init(login));
    QCoro::waitFor(db.rawUpdate(QString::fromStdString(createTableSql())));
    Rows rows = makeRows();
    state.ResumeTiming();

    QCoro::waitFor(source.updateTable(QStringLiteral("s_items"), std::move(rows)));
  }
  LocalDB::instance().closeForTests();
  state.SetItemsProcessed(state.iterations() * kRows);
}

class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double seconds = run.real_accumulated_time;
      const double rate = seconds > 0 ? static_cast<double>(kRows) * run.iterations / seconds : 0;
      if (run.benchmark_name().find("Bare") != std::string::npos) bare_ = rate;
      if (run.benchmark_name().find("SyncWriter") != std::string::npos) writer_ = rate;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    met_ = bare_ > 0 && writer_ > 0 && writer_ / bare_ >= kGoal;
    if (bare_ > 0 && writer_ > 0) {
      std::printf("\nbare sqlite3 loop: %.0f rows/s\nsync writer:       %.0f rows/s\nratio:             %.1f %% (goal: at least 70 %%)%s\n",
                  bare_, writer_, 100.0 * writer_ / bare_, met_ ? "" : "  MISSED");
    }
  }
  bool met() const { return met_; }

 private:
  static constexpr double kGoal = 0.70;
  bool met_ = false;
  double bare_ = 0;
  double writer_ = 0;
};

}  // namespace

BENCHMARK(BM_BareSqliteLoop)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SyncWriter)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.met() ? 0 : 1;
}
