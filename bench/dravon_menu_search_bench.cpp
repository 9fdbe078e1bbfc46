// The Dravon menu's search as one keystroke runs it: the catalogue's search
// over 5,000 items in a real SQLite file, then the result list with the
// day's custom items, beside the bare sqlite3 step of the same statement
// with the same bound values (every column of every row). Texts: a common
// prefix (a thousand rows), a rare one, and a text holding a quote. The goal
// is a keystroke under 30 ms (median of seven runs) for each text; the ratio
// to the bare read is printed. The program fails when a goal is missed.
// Run it from the build tree, pinned to two cores of its own:
//   taskset -c 2-3 bench/dravon_menu_search_bench
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "core/paths.h"
#include "data/db/local_db.h"
#include "data/sources/local/catalogue_statements.h"
#include "data/sources/local/local_indexes.h"
#include "display/order/dravon/menu/dravon_menu_rules.h"
#include "domain/usecases/catalogue/s_item_operations.h"

namespace {

constexpr int kSearchItems = 5'000;
constexpr int kSearchCategories = 100;
constexpr int kSearchCustomItems = 40;
constexpr int kSearchRuns = 7;
constexpr double kKeystrokeGoalMs = 30;

Json dravonSearchRow(std::initializer_list<std::pair<const char*, std::string>> values) {
  Json r = Json::object();
  for (const auto& [key, value] : values) r[key] = value;
  return r;
}

void dravonSearchSchema() {
  QFile file(QStringLiteral(VELMAR_DEMO_SCHEMA));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("schema fixture missing");
  const Json schema = Json::parse(file.readAll().toStdString());
  for (const Json& statement : schema) {
    QCoro::waitFor(
        LocalDB::instance().rawUpdate(QString::fromStdString(statement["request"].get<std::string>())));
  }
}

void dravonSearchCatalogue() {
  Rows items;
  for (int n = 0; n < kSearchCategories; ++n) {
    items.push_back(dravonSearchRow({{"id", "c" + std::to_string(n)},
                                     {"isgroup", "1"},
                                     {"parentid", "0"},
                                     {"name", "Category " + std::to_string(n)},
                                     {"mark_deleted", "0"},
                                     {"i_useInMenu", "1"},
                                     {"price", "0"},
                                     {"sortindex", std::to_string(n)}}));
  }
  for (int i = 0; i < kSearchItems; ++i) {
    items.push_back(dravonSearchRow({{"id", std::to_string(100000 + i)},
                                     {"isgroup", "0"},
                                     {"parentid", "c" + std::to_string(i % kSearchCategories)},
                                     {"name", "Item " + std::to_string(i)},
                                     {"mark_deleted", "0"},
                                     {"i_useInMenu", "1"},
                                     {"price", std::to_string(1 + i % 40) + ".5"},
                                     {"sortindex", std::to_string(i % 7)},
                                     {"product_type", "0"}}));
  }
  QCoro::waitFor(LocalDB::instance().insertManyBatch(QStringLiteral("s_items"), items));
  QCoro::waitFor(LocalDB::instance().insertManyBatch(
      QStringLiteral("s_automated_point"),
      {dravonSearchRow({{"id", "0"}, {"name", "Bench point"}, {"askCount", "0"}, {"mark_deleted", "0"}})}));
}

double dravonSearchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The statement's bound values as the catalogue binds them for `text`.
std::vector<std::string> dravonSearchArgs(const QString& text) {
  const std::string now =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  const std::string plain = text.toStdString();
  const std::string pattern = "%" + text.toUpper().toStdString() + "%";
  return {"0", "0", now, now, now, plain, pattern, pattern, plain};
}

// Every column of every row of the search with `values` bound, in milliseconds.
double dravonSearchBareMs(sqlite3* db, const std::vector<std::string>& values, int& rows) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, CatalogueStatements::search(), -1, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  QElapsedTimer timer;
  timer.start();
  for (size_t i = 0; i < values.size(); ++i) {
    sqlite3_bind_text(stmt, static_cast<int>(i + 1), values[i].data(), static_cast<int>(values[i].size()),
                      SQLITE_TRANSIENT);
  }
  const int columns = sqlite3_column_count(stmt);
  size_t bytes = 0;
  rows = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++rows;
    for (int c = 0; c < columns; ++c) bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, c));
  }
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  sqlite3_finalize(stmt);
  return bytes == 0 && rows > 0 ? 0 : ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  QTemporaryDir dir;
  Paths::setDocumentsDirOverride(dir.path());
  QCoro::waitFor(LocalDB::instance().init(QStringLiteral("bench")));
  dravonSearchSchema();
  QCoro::waitFor(LocalIndexes::ensure(LocalDB::instance()));
  dravonSearchCatalogue();
  registerServices();
  const std::shared_ptr<SItemOperations> catalogue = sl<SItemOperations>();

  std::vector<SItem> customItems;
  for (int i = 0; i < kSearchCustomItems; ++i) {
    SItem custom;
    custom.id = QStringLiteral("custom%1").arg(i);
    custom.name = QStringLiteral("Custom dish %1").arg(i);
    custom.isgroup = QStringLiteral("0");
    customItems.push_back(custom);
  }

  sqlite3* db = nullptr;
  sqlite3_open_v2(LocalDB::instance().openPath().toStdString().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  bool missed = false;
  for (const QString& text :
       {QStringLiteral("Item 1"), QStringLiteral("Item 4999"), QStringLiteral("It'em")}) {
    std::vector<double> keystroke, bare;
    size_t shown = 0;
    int bareRows = 0;
    for (int run = 0; run < kSearchRuns; ++run) {
      QElapsedTimer timer;
      timer.start();
      const std::vector<SItem> found = QCoro::waitFor(catalogue->getItemsWithSeacrh(text));
      const std::vector<DravonMenuRules::SearchRow> rows =
          DravonMenuRules::searchRows(text, false, false, ModificationProduct::off, found, customItems);
      keystroke.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
      shown = rows.size();
      bare.push_back(dravonSearchBareMs(db, dravonSearchArgs(text), bareRows));
    }
    const double ms = dravonSearchMedian(keystroke);
    const double bareMs = dravonSearchMedian(bare);
    const bool ok = ms < kKeystrokeGoalMs;
    missed = missed || !ok;
    std::printf(
        "search \"%s\": %zu rows (bare %d): %.2f ms, bare read %.2f ms, ratio %.2f; goal under %.0f ms  %s\n",
        qPrintable(text), shown, bareRows, ms, bareMs, bareMs > 0 ? ms / bareMs : 0.0, kKeystrokeGoalMs,
        ok ? "met" : "MISSED");
  }
  sqlite3_close(db);
  return missed ? 1 : 0;
}
