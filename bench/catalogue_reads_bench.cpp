// The menu grid of one category, a name search and a main-barcode lookup on
// a catalogue of 20,000 items in 2,000 categories with 50,000 modifier
// links, each through the terminal's read (LocalDB, records, prices) beside
// a bare sqlite3 prepared statement that reads every column of every row:
// the search and the barcode beside the terminal's own statement, the menu
// grid beside the quickest statement written by hand for the same rows
// (each joined row looked up by the category's items), so that a slow plan
// of the terminal's statement shows in the ratio. The goal is within 1.5
// times the bare time (medians of five runs, the two sides in turns; the
// program fails when a read misses it), and the grid under 1 ms; the plan of the grid's
// statement is printed. The tables and indexes are those of the simulated back office's
// schema, as the terminal receives them, with the indexes the terminal adds.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include <qcoro/qcorotask.h>

#include "core/paths.h"
#include "data/db/local_db.h"
#include "data/models/s_item.h"
#include "data/sources/local/catalogue_statements.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/local/local_indexes.h"

namespace {

constexpr int kItems = 20'000;
constexpr int kCategories = 2'000;
constexpr int kModifierLinks = 50'000;
constexpr int kRuns = 5;
// The category measured: a top category with sub-categories and items.
const QString kCategory = QStringLiteral("c1");
const QString kSearchText = QStringLiteral("latte 7");
const QString kBarcode = QStringLiteral("4600012341");

// The grid's rows by hand: on this catalogue every item has at most one
// stop-list row and one time price, so each joined value is one look-up by
// the item. Its values: sales point, now, category id.
const char* kHandMenuGrid =
    "SELECT si.*,"
    " (SELECT p.name FROM s_pictures p WHERE p.items_id = si.id AND p.status = 1 AND p.mark_deleted = 0 LIMIT 1)"
    "   AS picture,"
    " (SELECT ttpi.price FROM t_time_price_items ttpi"
    "   JOIN t_time_price_ap ttpa ON ttpa.timepriceid = ttpi.timepriceid AND ttpa.idautomatedpoint = ?1"
    "   JOIN s_time_price stp ON stp.id = ttpi.timepriceid"
    "  WHERE ttpi.itemid = si.id"
    "   AND CAST(CASE strftime('%w', ?2) WHEN '0' THEN stp.one WHEN '1' THEN stp.two WHEN '2' THEN stp.three"
    "    WHEN '3' THEN stp.four WHEN '4' THEN stp.five WHEN '5' THEN stp.six WHEN '6' THEN stp.seven END AS INTEGER) = 1"
    "   AND DATETIME(?2) BETWEEN DATE(stp.datebegin) AND DATE(stp.dateend)"
    "   AND TIME(?2) BETWEEN TIME(stp.timestart) AND TIME(stp.timeend) LIMIT 1) AS temp_price,"
    " ssl.id AS s_stop_list_id, ssl.mark_deleted AS s_stop_list_mark_deleted, ssl.stock_quantity,"
    " (SELECT GROUP_CONCAT(h.shtrih) FROM s_shtrih h WHERE h.itemid = si.id AND h.mark_deleted = 0) AS shtrih"
    " FROM s_items si"
    " LEFT JOIN s_stop_list ssl ON ssl.menu_item_id = si.id AND ssl.apid = ?1"
    " WHERE si.parentid = ?3 AND si.i_useInMenu = 1 AND si.mark_deleted = 0"
    " ORDER BY si.isgroup DESC, COALESCE(CAST(si.sortindex AS INTEGER), 0), UPPER(si.name)"
    " LIMIT 3000";

Json row(std::initializer_list<std::pair<const char*, std::string>> values) {
  Json r = Json::object();
  for (const auto& [key, value] : values) r[key] = value;
  return r;
}

void createSchema() {
  QFile file(QStringLiteral(VELMAR_DEMO_SCHEMA));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("schema fixture missing");
  const Json schema = Json::parse(file.readAll().toStdString());
  for (const Json& statement : schema) {
    QCoro::waitFor(LocalDB::instance().rawUpdate(QString::fromStdString(statement["request"].get<std::string>())));
  }
}

// Ten items per category; 100 top categories hold the other 1,900.
void fillCatalogue() {
  Rows items;
  for (int c = 0; c < kCategories; ++c) {
    const std::string parent = c < 100 ? "0" : "c" + std::to_string(c % 100);
    items.push_back(row({{"id", "c" + std::to_string(c)}, {"isgroup", "1"}, {"parentid", parent},
                         {"name", "Category " + std::to_string(c)}, {"mark_deleted", "0"}, {"i_useInMenu", "1"},
                         {"price", "0"}, {"sortindex", std::to_string(c)}}));
  }
  const char* names[] = {"Latte", "Soup", "Burger", "Salad", "Tea", "Cake", "Pizza", "Juice", "Wrap", "Pasta"};
  Rows barcodes, stops, prices, links, pictures;
  for (int i = 0; i < kItems; ++i) {
    const std::string id = std::to_string(100000 + i);
    items.push_back(row({{"id", id}, {"isgroup", "0"}, {"parentid", "c" + std::to_string(i % kCategories)},
                         {"name", std::string(names[i % 10]) + " " + std::to_string(i)}, {"mark_deleted", "0"},
                         {"i_useInMenu", "1"}, {"price", std::to_string(1 + i % 40) + ".5"},
                         {"sortindex", std::to_string(i / kCategories)},
                         {"mainShtrih", std::to_string(4600000000LL + i * 7)}, {"product_type", "0"}}));
    barcodes.push_back(row({{"id", id}, {"itemid", id}, {"shtrih", std::to_string(4600000000LL + i * 7)},
                            {"mark_deleted", "0"}}));
    if (i % 10 == 0) {
      stops.push_back(row({{"id", id}, {"apid", "0"}, {"menu_item_id", id}, {"mark_deleted", "0"},
                           {"stock_quantity", "5"}}));
    }
    if (i % 20 == 0) {
      prices.push_back(row({{"id", id}, {"timepriceid", "1"}, {"itemid", id}, {"price", "0.99"}, {"mark_deleted", "0"}}));
    }
    if (i % 4 == 0) pictures.push_back(row({{"id", id}, {"items_id", id}, {"name", id + ".png"}, {"status", "1"},
                                            {"mark_deleted", "0"}}));
  }
  for (int l = 0; l < kModifierLinks; ++l) {
    links.push_back(row({{"id", std::to_string(l)}, {"itemid", std::to_string(100000 + l % kItems)},
                         {"modifier_id", "g" + std::to_string(l % 50)}, {"mark_deleted", "0"},
                         {"sortindex", std::to_string(l % 5)}}));
  }
  LocalDB& db = LocalDB::instance();
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_items"), items));
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_shtrih"), barcodes));
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_stop_list"), stops));
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("t_time_price_items"), prices));
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_pictures"), pictures));
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_modificator_s_items"), links));
  Rows timePrice = {row({{"id", "1"}, {"name", "All day"}, {"timestart", "00:00:00"}, {"timeend", "23:59:59"},
                         {"datebegin", "2000-01-01 00:00:00"}, {"dateend", "2100-01-01 00:00:00"}, {"one", "1"},
                         {"two", "1"}, {"three", "1"}, {"four", "1"}, {"five", "1"}, {"six", "1"}, {"seven", "1"},
                         {"mark_deleted", "0"}})};
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_time_price"), timePrice));
  Rows assigned = {row({{"id", "1"}, {"timepriceid", "1"}, {"idautomatedpoint", "0"}, {"mark_deleted", "0"}})};
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("t_time_price_ap"), assigned));
}

struct Catalogue {
  QTemporaryDir dir;
  std::string path;

  Catalogue() {
    Paths::setDocumentsDirOverride(dir.path());
    QCoro::waitFor(LocalDB::instance().init(QStringLiteral("bench")));
    createSchema();
    QCoro::waitFor(LocalIndexes::ensure(LocalDB::instance()));
    fillCatalogue();
    path = LocalDB::instance().openPath().toStdString();
  }
};

Catalogue& catalogue() {
  static Catalogue c;
  return c;
}

QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

std::vector<std::string> args(const char* which) {
  const std::string ap = "0";
  const std::string t = now().toStdString();
  if (std::string(which) == "grid") return {ap, kCategory.toStdString(), ap, t, t, t, kCategory.toStdString()};
  if (std::string(which) == "hand grid") return {ap, t, kCategory.toStdString()};
  if (std::string(which) == "search") {
    const std::string text = kSearchText.toStdString();
    const std::string pattern = "%" + kSearchText.toUpper().toStdString() + "%";
    return {ap, ap, t, t, t, text, pattern, pattern, text};
  }
  return {kBarcode.toStdString(), kBarcode.toStdString()};
}

// Binds, steps through every row reading every column, resets.
size_t bareRun(sqlite3_stmt* stmt, const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    sqlite3_bind_text(stmt, static_cast<int>(i + 1), values[i].data(), static_cast<int>(values[i].size()),
                      SQLITE_TRANSIENT);
  }
  size_t rows = 0;
  const int columns = sqlite3_column_count(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
    ++rows;
  }
  sqlite3_reset(stmt);
  return rows;
}

void bare(benchmark::State& state, const char* sql, const char* which) {
  catalogue();
  sqlite3* db = nullptr;
  sqlite3_open_v2(catalogue().path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    return;
  }
  const std::vector<std::string> values = args(which);
  size_t rows = 0;
  for (auto _ : state) rows = bareRun(stmt, values);
  state.counters["rows"] = static_cast<double>(rows);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

void BM_Bare_MenuGrid(benchmark::State& state) { bare(state, kHandMenuGrid, "hand grid"); }
void BM_Bare_Search(benchmark::State& state) { bare(state, CatalogueStatements::search(), "search"); }
void BM_Bare_Barcode(benchmark::State& state) { bare(state, CatalogueStatements::byMainBarcode(), "barcode"); }
// The terminal's own grid statement, bare: what of the grid's gap is the
// statement's plan and what is the reading of its rows.
void BM_Bare_TerminalsGridStatement(benchmark::State& state) {
  bare(state, CatalogueStatements::menuGrid(), "grid");
}

// The query plan of the terminal's grid statement: its first line, and the
// line that reads the category's items.
void printGridPlan() {
  catalogue();
  sqlite3* db = nullptr;
  sqlite3_open_v2(catalogue().path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const std::string sql = std::string("EXPLAIN QUERY PLAN ") + CatalogueStatements::menuGrid();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    const std::vector<std::string> values = args("grid");
    for (size_t i = 0; i < values.size(); ++i) {
      sqlite3_bind_text(stmt, static_cast<int>(i + 1), values[i].data(), static_cast<int>(values[i].size()),
                        SQLITE_TRANSIENT);
    }
    bool first = true;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
      const bool items = detail.find(" s_items ") != std::string::npos ||
                         detail.size() >= 8 && detail.compare(detail.size() - 8, 8, " s_items") == 0;
      if (first || items) std::printf("grid plan%s: %s\n", first ? " (first line)" : ", the items", detail.c_str());
      first = false;
    }
  } else {
    std::printf("grid plan: %s\n", sqlite3_errmsg(db));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// The terminal awaits its reads inside its own coroutines on the running
// event loop; the whole measured loop is one such coroutine, so that no
// event loop is built per read.
template <typename Reader>
QCoro::Task<size_t> readLoop(benchmark::State& state, Reader reader) {
  size_t rows = 0;
  for (auto _ : state) {
    const std::vector<SItem> items = co_await reader();
    rows = items.size();
  }
  co_return rows;
}

template <typename Reader>
void terminal(benchmark::State& state, Reader reader) {
  catalogue();
  state.counters["rows"] = static_cast<double>(QCoro::waitFor(readLoop(state, reader)));
}

void BM_Terminal_MenuGrid(benchmark::State& state) {
  DBLocalSourceImpl source;
  terminal(state, [&source]() { return source.getItemsWithPictureJoin(kCategory); });
}

void BM_Terminal_Search(benchmark::State& state) {
  DBLocalSourceImpl source;
  terminal(state, [&source]() { return source.getItemsWithSeacrh(kSearchText); });
}

void BM_Terminal_Barcode(benchmark::State& state) {
  DBLocalSourceImpl source;
  terminal(state, [&source]() { return source.getItemsWithShtrih(kBarcode); });
}

// Prints each read's median time beside the bare statement's, and their
// ratio; the run fails when a read misses its goal.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      const auto split = name.find('_', 3);
      if (split == std::string::npos) continue;
      // The benchmarks time in microseconds.
      (name.rfind("BM_Bare", 0) == 0 ? bare_ : terminal_)[name.substr(split + 1)].push_back(
          run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-10s %12s %12s %8s %6s (medians of %d runs, the two sides taking turns)\n", "read",
                "bare us", "terminal us", "ratio", "goal", kRuns);
    for (auto& [name, bareTimes] : bare_) {
      const auto t = terminal_.find(name);
      const double bareTime = median(bareTimes);
      if (t == terminal_.end() || bareTime <= 0) continue;
      const double terminalTime = median(t->second);
      const double ratio = terminalTime / bareTime;
      std::printf("%-10s %12.1f %12.1f %8.2f %6.2f%s\n", name.c_str(), bareTime, terminalTime, ratio, kGoal,
                  ratio <= kGoal ? "" : "  MISSED");
      if (ratio > kGoal) missed_ = true;
      if (name == "MenuGrid" && terminalTime > 1000) {
        std::printf("MenuGrid   %.1f us, goal under 1000 us  MISSED\n", terminalTime);
        missed_ = true;
      }
    }
    // A read that did not run cannot meet its goal.
    if (terminal_.size() < 3) missed_ = true;
  }
  bool missed() const { return missed_; }

 private:
  static double median(std::vector<double>& times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  }
  static constexpr double kGoal = 1.5;
  std::map<std::string, std::vector<double>> bare_;
  std::map<std::string, std::vector<double>> terminal_;
  bool missed_ = false;
};

// Each read's bare statement and the terminal's read run in turns, the one
// that goes first changing every run, so that a change of the machine's
// load falls on both sides alike.
void registerInTurns() {
  using Fn = void (*)(benchmark::State&);
  const std::pair<std::pair<const char*, Fn>, std::pair<const char*, Fn>> pairs[] = {
      {{"BM_Bare_MenuGrid", BM_Bare_MenuGrid}, {"BM_Terminal_MenuGrid", BM_Terminal_MenuGrid}},
      {{"BM_Bare_Search", BM_Bare_Search}, {"BM_Terminal_Search", BM_Terminal_Search}},
      {{"BM_Bare_Barcode", BM_Bare_Barcode}, {"BM_Terminal_Barcode", BM_Terminal_Barcode}},
  };
  const auto add = [](const char* name, Fn fn) {
    benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond)->UseRealTime();
  };
  for (int run = 0; run < kRuns; ++run) {
    for (const auto& [bare, terminal] : pairs) {
      const auto& first = run % 2 == 0 ? bare : terminal;
      const auto& second = run % 2 == 0 ? terminal : bare;
      add(first.first, first.second);
      add(second.first, second.second);
    }
    add("BM_Bare_TerminalsGridStatement", BM_Bare_TerminalsGridStatement);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The barcode lookup writes its row count to the debug console; the
  // console's speed is not the read's.
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  printGridPlan();
  registerInTurns();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.missed() ? 1 : 0;
}
