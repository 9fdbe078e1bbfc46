// The catalogue export from a real local database to workbook bytes: 10,000
// items with two modifier groups and a tax each, 500 categories, 2,000
// modifiers in 400 groups and 50 tax rates, through the export machine as
// the items dashboard starts it; a timer ticking every 5 ms measures how long
// the event loop went unserved meanwhile. Then the simulated back office's
// workbook reader on the exported file. Goals, as medians of three runs after
// a warm-up: the export under 3 s with the loop served at least every 50 ms,
// the reader under 1 s (the program fails when one is missed).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/paths.h"
#include "data/db/local_db.h"
#include "app/registry/register_exchange_services.h"
#include "data/models/exchange/inventory_exchange_codec.h"
#include "data/repositories/inventory_exchange_container.h"
#include "data/repositories/inventory_export_repository.h"
#include "data/sources/exchange/excel_file_converting_strategy.h"
#include "data/sources/exchange/exchange_read_sources.h"
#include "data/sources/remote/remote_db.h"
#include "domain/exchange/inventory_export_bloc.h"
#include "support/xlsx_test_reader.h"

namespace {

constexpr int kExportItems = 10'000;
constexpr int kExportCategories = 500;
constexpr int kExportGroups = 400;
constexpr int kExportModifiersPerGroup = 5;
constexpr int kExportTaxes = 50;

Json exportRow(std::initializer_list<std::pair<const char*, std::string>> values) {
  Json r = Json::object();
  for (const auto& [key, value] : values) r[key] = value;
  return r;
}

struct ExportCatalogue {
  QTemporaryDir dir;

  ExportCatalogue() {
    Paths::setDocumentsDirOverride(dir.path());
    QCoro::waitFor(LocalDB::instance().init(QStringLiteral("bench")));
    QFile file(QStringLiteral(VELMAR_DEMO_SCHEMA));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("schema fixture missing");
    for (const Json& statement : Json::parse(file.readAll().toStdString())) {
      QCoro::waitFor(LocalDB::instance().rawUpdate(QString::fromStdString(statement["request"].get<std::string>())));
    }
    Rows items, groups, links, taxes, taxLinks;
    for (int c = 0; c < kExportCategories; ++c) {
      items.push_back(exportRow({{"id", "c" + std::to_string(c)}, {"isgroup", "1"}, {"parentid", "0"},
                                 {"name", "Category " + std::to_string(c)}, {"mark_deleted", "0"},
                                 {"product_type", "0"}}));
    }
    for (int i = 0; i < kExportItems; ++i) {
      const std::string id = std::to_string(100000 + i);
      items.push_back(exportRow({{"id", id}, {"isgroup", "0"}, {"parentid", "c" + std::to_string(i % kExportCategories)},
                                 {"name", "Item " + std::to_string(i)}, {"mark_deleted", "0"}, {"i_useInMenu", "1"},
                                 {"price", std::to_string(1 + i % 40) + ".5"}, {"description", "About item " + id},
                                 {"mainShtrih", std::to_string(4600000000LL + i)}, {"cost_price", "0.75"},
                                 {"product_type", "0"}}));
      for (int g = 0; g < 2; ++g) {
        links.push_back(exportRow({{"id", id + "-" + std::to_string(g)}, {"itemid", id},
                                   {"modifier_id", "g" + std::to_string((i + g) % kExportGroups)},
                                   {"mark_deleted", "0"}, {"sortindex", std::to_string(g)}}));
      }
      taxLinks.push_back(exportRow({{"id", id}, {"itemid", id}, {"idtax", "t" + std::to_string(i % kExportTaxes)},
                                    {"mark_deleted", "0"}}));
    }
    for (int g = 0; g < kExportGroups; ++g) {
      const std::string group = "g" + std::to_string(g);
      groups.push_back(exportRow({{"id", group}, {"isgroup", "1"}, {"parentid", "0"},
                                  {"name", "Group " + std::to_string(g)}, {"mark_deleted", "0"}, {"mincount", "0"},
                                  {"maxcount", "3"}}));
      for (int m = 0; m < kExportModifiersPerGroup; ++m) {
        groups.push_back(exportRow({{"id", group + "m" + std::to_string(m)}, {"isgroup", "0"}, {"parentid", group},
                                    {"name", "Modifier " + std::to_string(g) + "." + std::to_string(m)},
                                    {"mark_deleted", "0"}, {"price", "0.25"}, {"sortindex", std::to_string(m)}}));
      }
    }
    for (int t = 0; t < kExportTaxes; ++t) {
      taxes.push_back(exportRow({{"id", "t" + std::to_string(t)}, {"name", "Tax " + std::to_string(t)},
                                 {"value", std::to_string(t % 20)}, {"type", "0"}, {"is_default", t == 0 ? "1" : "0"},
                                 {"mark_deleted", "0"}}));
    }
    LocalDB& db = LocalDB::instance();
    QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_items"), items));
    QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_modifier"), groups));
    QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_modificator_s_items"), links));
    QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_nds_type"), taxes));
    QCoro::waitFor(db.insertManyBatch(QStringLiteral("t_tax"), taxLinks));
  }
};

ExportCatalogue& exportCatalogue() {
  static ExportCatalogue catalogue;
  return catalogue;
}

std::shared_ptr<InventoryExportRepository> benchExportRepository() {
  return makeInventoryExportRepository();
}

struct ExportRun {
  qint64 ms = 0;
  qint64 longestGapMs = 0;
  QByteArray bytes;
};

ExportRun runExport() {
  exportCatalogue();
  InventoryExportBloc bloc(benchExportRepository());
  ExportRun result;
  bool done = false;
  const Subscription watch = bloc.onState([&](const InventoryExportState& state) {
    if (state.file && state.file->bytes) result.bytes = *state.file->bytes;
    if (state.status == InventoryExportStatus::idle) done = true;
  });
  QElapsedTimer clock;
  QElapsedTimer sinceTick;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    result.longestGapMs = std::max(result.longestGapMs, sinceTick.restart());
  });
  clock.start();
  sinceTick.start();
  ticker.start(5);
  bloc.add(InventoryExportInitiate{});
  if (!QTest::qWaitFor([&] { return done; }, 60'000)) result.bytes.clear();
  result.longestGapMs = std::max(result.longestGapMs, sinceTick.elapsed());
  result.ms = clock.elapsed();
  return result;
}

void BM_ExportCatalogue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(runExport().bytes.size());
}

void BM_ReadExportedWorkbook(benchmark::State& state) {
  const QByteArray bytes = runExport().bytes;
  for (auto _ : state) benchmark::DoNotOptimize(readXlsxSheets(bytes).size());
}

bool exportGoalsMet() {
  std::vector<qint64> times, gaps, reads;
  QByteArray bytes;
  for (int round = -1; round < 3; ++round) {  // the first warms up
    const ExportRun run = runExport();
    if (run.bytes.isEmpty()) {
      std::printf("the export gave no workbook  MISSED\n");
      return false;
    }
    QElapsedTimer reader;
    reader.start();
    const Json sheets = readXlsxSheets(run.bytes);
    const qint64 read = reader.elapsed();
    if (sheets["Items"].size() != kExportItems * 2 + 1) {
      std::printf("the workbook holds %zu item rows  MISSED\n", sheets["Items"].size());
      return false;
    }
    if (round < 0) continue;
    times.push_back(run.ms);
    gaps.push_back(run.longestGapMs);
    reads.push_back(read);
  }
  std::sort(times.begin(), times.end());
  std::sort(gaps.begin(), gaps.end());
  std::sort(reads.begin(), reads.end());
  const bool met = times[1] < 3000 && gaps[1] <= 50 && reads[1] < 1000;
  std::printf("export %lld ms (goal under 3000), longest unserved loop %lld ms (goal at most 50), "
              "reader %lld ms (goal under 1000)%s\n",
              static_cast<long long>(times[1]), static_cast<long long>(gaps[1]), static_cast<long long>(reads[1]),
              met ? "" : "  MISSED");
  return met;
}

}  // namespace

BENCHMARK(BM_ExportCatalogue)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadExportedWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return exportGoalsMet() ? 0 : 1;
}
