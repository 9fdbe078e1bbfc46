// The catalogue import of a large workbook against the simulated back office:
// 10,000 items with two modifier groups each, 400 groups with 2,000
// modifiers, 50 tax rates and 500 categories of 20 items, into an account
// (and its local copy) that already holds the first half of each kind. The
// workbook is parsed (uploaded to "/excelToJSON", checked, split) and then
// imported kind by kind, each kind's tables pulled whole (as the terminal
// pulls them) when written. A
// timer ticking every 5 ms measures how long the event loop went unserved;
// the simulated back office answers from a thread of its own meanwhile, so
// that its work is not counted as the terminal's.
// Beside the import, the bare side: the same write bodies sent straight to
// the back office one after another, with nothing built or checked.
// Goals: the parse under 5 s, the import under 30 s, the loop served at
// least every 100 ms throughout, every request at most 1,000 rows of one
// table, and no more than twice the requests the rows need at 1,000 a
// request (an item batch carries its links, so two links a new item end it
// at 500 items).
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include <QScopeGuard>

#include "data/models/exchange/inventory_workbook.h"
#include "data/repositories/inventory_import_repository.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/repositories/sync_repository.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/local/sync_local_source.h"
#include "data/sources/remote/upload_remote_source.h"
#include "data/sources/exchange/excel_file_converting_strategy.h"
#include "data/sources/exchange/inventory_saving_fixture.h"
#include "data/sources/remote/remote_db.h"

namespace {

namespace Workbook = InventoryWorkbook;

constexpr int kItems = 10'000;
constexpr int kGroups = 400;
constexpr int kModifiersPerGroup = 5;
constexpr int kTaxes = 50;
constexpr int kCategories = 500;
constexpr int kItemsPerCategory = kItems / kCategories;
constexpr int kBatch = 1000;

// Watches the event loop through a run: the longest time between two ticks.
class LoopGaps {
 public:
  LoopGaps() {
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
      const qint64 gap = sinceTick_.restart();
      if (qEnvironmentVariableIsSet("BENCH_STALLS") && gap > 50) std::printf("stall %lld ms at %lld\n", static_cast<long long>(gap), static_cast<long long>(QDateTime::currentMSecsSinceEpoch() % 100000));
      longest_ = std::max(longest_, gap);
    });
  }
  void start() {
    longest_ = 0;
    sinceTick_.start();
    ticker_.start(5);
  }
  qint64 stop() {
    ticker_.stop();
    return std::max(longest_, sinceTick_.elapsed());
  }

 private:
  QTimer ticker_;
  QElapsedTimer sinceTick_;
  qint64 longest_ = 0;
};

std::string n(int value) { return std::to_string(value); }

class InventoryImportBenchmark : public InventorySavingFixture {
 protected:
  void SetUp() override {
    InventorySavingFixture::SetUp();
    // The terminal's pull of a whole table: every page, then the table
    // replaced.
    context.chunkSize = kBatch;
    context.syncTables = [this](QStringList tables, bool) -> QCoro::Task<> {
      for (const QString& table : tables) {
        GetTableOptions options;
        options.limit = kBatch;
        options.sort = "dtedit asc, id asc";
        options.inSync = true;
        options.returnAllPages = true;
        RowBatch rows = co_await pulls->getRemoteRows(table, options);
        co_await sync->replaceTable(table, std::move(rows));
      }
    };
    repository = std::make_unique<InventoryImportRepositoryImpl>(importParts(converter, kBatch));
  }

  // The first half of every kind, live in the account and locally.
  void seedHalf() {
    Json taxes = Json::array(), groups = Json::array(), items = Json::array(), links = Json::array();
    for (int t = 0; t < kTaxes / 2; ++t) {
      taxes.push_back({{"id", "bt" + n(t)}, {"name", "Bench tax " + n(t)}, {"value", "5"}, {"mark_deleted", "0"}});
    }
    for (int g = 0; g < kGroups / 2; ++g) {
      groups.push_back({{"id", "bg" + n(g)}, {"name", "Bench group " + n(g)}, {"isgroup", "1"}, {"parentid", "0"},
                        {"mark_deleted", "0"}, {"mincount", "0"}, {"maxcount", "2"}});
      for (int m = 0; m < kModifiersPerGroup; ++m) {
        groups.push_back({{"id", "bg" + n(g) + "m" + n(m)}, {"name", "Bench modifier " + n(m)}, {"isgroup", "0"},
                          {"parentid", "bg" + n(g)}, {"mark_deleted", "0"}, {"price", "0.5"}});
      }
    }
    for (int c = 0; c < kCategories / 2; ++c) {
      items.push_back({{"id", "bc" + n(c)}, {"name", "Bench category " + n(c)}, {"isgroup", "1"},
                       {"parentid", "0"}, {"mark_deleted", "0"}, {"product_type", "0"}});
    }
    for (int i = 0; i < kItems / 2; ++i) {
      items.push_back({{"id", "bi" + n(i)}, {"name", "Bench item " + n(i)}, {"idlink", "e" + n(i)},
                       {"isgroup", "0"}, {"parentid", "0"}, {"mark_deleted", "0"}, {"product_type", "0"},
                       {"i_useInMenu", "1"}, {"price", "1"}});
      links.push_back({{"id", "bl" + n(i)}, {"itemid", "bi" + n(i)}, {"modifier_id", "bg" + n(i % (kGroups / 2))},
                       {"mark_deleted", "0"}});
    }
    const std::pair<const char*, const Json*> tables[] = {
        {"s_nds_type", &taxes}, {"s_modifier", &groups}, {"s_items", &items}, {"s_modificator_s_items", &links}};
    for (const auto& [table, rows] : tables) {
      account->putRows(table, *rows);
      run(LocalDB::instance().insertManyBatch(table, Rows(rows->begin(), rows->end())));
    }
  }

  static ExcelRow texts(std::initializer_list<QString> values) { return ExcelRow(values.begin(), values.end()); }

  static ExcelSheets workbook() {
    ExcelSheets sheets;
    ExcelSheet items{ExcelRow(Workbook::kItemTitles.begin(), Workbook::kItemTitles.end())};
    for (int i = 0; i < kItems; ++i) {
      const QString first = QStringLiteral("Bench group %1").arg(i % kGroups);
      const QString second = QStringLiteral("Bench group %1").arg((i + 1) % kGroups);
      items.append(texts({QStringLiteral("e%1").arg(i), QStringLiteral("Bench item %1").arg(i), "", "2.50", "Fixed",
                          "", QStringLiteral("Bench tax %1").arg(i % kTaxes), "1.00", "", "", first, "", "", "No",
                          "No"}));
      ExcelRow more(Workbook::kItemColumns, ExcelCell(QString()));
      more[Workbook::kItemGroupsColumn] = second;
      items.append(std::move(more));
    }
    ExcelSheet groups{ExcelRow(Workbook::kModifierTitles.begin(), Workbook::kModifierTitles.end())};
    for (int g = 0; g < kGroups; ++g) {
      for (int m = 0; m < kModifiersPerGroup; ++m) {
        groups.append(texts({m == 0 ? QStringLiteral("Bench group %1").arg(g) : QString(), m == 0 ? "No" : "",
                             QStringLiteral("Bench modifier %1").arg(m), "0.50", "", m == 0 ? "2" : ""}));
      }
    }
    ExcelSheet taxes{ExcelRow(Workbook::kTaxRateTitles.begin(), Workbook::kTaxRateTitles.end())};
    for (int t = 0; t < kTaxes; ++t) taxes.append(texts({QStringLiteral("Bench tax %1").arg(t), "5%", "No"}));
    // One column per category, its items down the column.
    ExcelSheet categories(kItemsPerCategory + 1, ExcelRow(kCategories + 1, ExcelCell(QString())));
    categories[0][0] = Workbook::kCategoryNameTitle;
    for (int c = 0; c < kCategories; ++c) {
      categories[0][c + 1] = QStringLiteral("Bench category %1").arg(c);
      for (int k = 0; k < kItemsPerCategory; ++k) {
        categories[k + 1][c + 1] = QStringLiteral("Bench item %1").arg(c * kItemsPerCategory + k);
      }
    }
    sheets.insert(Workbook::kItemsSheet, items);
    sheets.insert(Workbook::kCategoriesSheet, categories);
    sheets.insert(Workbook::kModifiersSheet, groups);
    sheets.insert(Workbook::kTaxRatesSheet, taxes);
    return sheets;
  }

  std::shared_ptr<ExcelFileConvertingStrategy::Remote> converter =
      std::make_shared<ExcelFileConvertingStrategy::Remote>(RemoteDB::shared());
  std::unique_ptr<InventoryImportRepositoryImpl> repository;
  std::shared_ptr<LocalSettingsRepository> pulls = std::make_shared<LocalSettingsRepositoryImpl>(
      std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
  std::shared_ptr<SyncRepository> sync = std::make_shared<SyncRepositoryImpl>(
      std::make_shared<SyncLocalSource>(LocalDB::instance()), std::make_shared<UploadRemoteSource>());
};

struct TableWrites {
  int requests = 0;
  int rows = 0;
  int largest = 0;
};

TEST_F(InventoryImportBenchmark, ALargeWorkbookIntoAHalfFilledCatalogue) {
  seedHalf();
  const ExchangeFile file = run(converter->makeFile(workbook(), "inventory"));
  ASSERT_LT(file.size, InventoryImportRepositoryImpl::kMaxFileSize) << "the workbook must pass the size limit";
  server.clearRequests();
  // The back office answers from its own thread while the import runs.
  QThread serverThread;
  serverThread.start();
  server.moveToThread(&serverThread);
  QThread* const loopThread = QThread::currentThread();
  const auto backHome = qScopeGuard([&] {
    QMetaObject::invokeMethod(&server, [&] { server.moveToThread(loopThread); }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
  });
  LoopGaps gaps;

  QElapsedTimer clock;
  gaps.start();
  clock.start();
  std::optional<ImportDraft> draft;
  run(repository->parseFile(file, [&](ImportParseState state) {
    if (qEnvironmentVariableIsSet("BENCH_STALLS") && state.asProgress()) {
      std::printf("parse %.4f at %lld\n", state.asProgress()->progress,
                  static_cast<long long>(QDateTime::currentMSecsSinceEpoch() % 100000));
    }
    if (const auto* completed = state.asCompleted()) draft = completed->result;
    return true;
  }));
  const qint64 parseMs = clock.elapsed();
  const qint64 parseGap = gaps.stop();
  ASSERT_TRUE(draft.has_value());
  EXPECT_EQ(draft->items.updateCandidates.size(), kItems / 2);
  EXPECT_EQ(draft->items.createCandidates.size(), kItems / 2);
  server.clearRequests();

  std::optional<ImportProgressStage> last;
  gaps.start();
  clock.restart();
  run(repository->importData(*draft, [&](ImportProgressStage stage) {
    if (qEnvironmentVariableIsSet("BENCH_STALLS")) {
      std::printf("stage at %lld: taxes %.2f modifiers %.2f items %.2f categories %.2f\n",
                  static_cast<long long>(QDateTime::currentMSecsSinceEpoch() % 100000), stage.taxRates.progress(),
                  stage.modifiers.progress(), stage.items.progress(), stage.categories.progress());
    }
    last = stage;
    return true;
  }));
  const qint64 importMs = clock.elapsed();
  const qint64 importGap = gaps.stop();
  ASSERT_TRUE(last.has_value());
  EXPECT_DOUBLE_EQ(last->progress(), 1);

  std::map<QString, TableWrites> byTable;
  std::vector<std::pair<QString, Json>> bodies;
  for (const RecordedRequest& request : server.requests()) {
    if (!request.path.endsWith("/create") && !request.path.endsWith("/update")) continue;
    const Json body = request.json();
    const QString table = json::text(body, "table");
    TableWrites& writes = byTable[request.method + " " + table];
    const int rows = body["data"].is_array() ? static_cast<int>(body["data"].size()) : 1;
    ++writes.requests;
    writes.rows += rows;
    writes.largest = std::max(writes.largest, rows);
    bodies.emplace_back(table, body["data"]);
  }
  int requests = 0;
  int largest = 0;
  int atFullSlices = 0;  // the requests each table's rows need at 1,000 a request
  for (const auto& [table, writes] : byTable) {
    requests += writes.requests;
    largest = std::max(largest, writes.largest);
    atFullSlices += (writes.rows + kBatch - 1) / kBatch;
    std::printf("  %-28s %3d requests, %6d rows, largest %4d\n", qPrintable(table), writes.requests, writes.rows,
                writes.largest);
  }
  // An item batch ends at 1,000 rows of any of its tables: two links a new
  // item end it at 500 items, so the item tables may take twice as many.
  const bool fewest = requests <= 2 * atFullSlices;

  // The bare side: the same bodies sent one after another as updates of the
  // rows they wrote.
  clock.restart();
  for (const auto& [table, rows] : bodies) {
    run(remote->updateMultipleRows(Rows(rows.begin(), rows.end()), table));
  }
  const qint64 bareMs = clock.elapsed();

  const bool met = parseMs < 5000 && importMs < 30'000 && std::max(parseGap, importGap) <= 100 && largest <= kBatch &&
                   fewest;
  std::printf("parse %lld ms (goal under 5000), import %lld ms (goal under 30000), bare writes %lld ms, "
              "%d write requests (goal at most %d) of at most %d rows (goal 1000), longest unserved loop %lld ms while parsing and "
              "%lld ms while importing (goal at most 100)%s\n",
              static_cast<long long>(parseMs), static_cast<long long>(importMs), static_cast<long long>(bareMs),
              requests, 2 * atFullSlices, largest, static_cast<long long>(parseGap), static_cast<long long>(importGap),
              met ? "" : "  MISSED");
  EXPECT_TRUE(met);
}

}  // namespace
