// The modifier group editor's load through its machine, as the editor page
// sends it: a group of 200 modifiers offered on 3,000 items and categories,
// with 5,000 live pictures in the local SQLite database, timed to the loaded
// state. Goal: under 150 ms (median of five runs; the program fails when it
// is missed).
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <qcoro/qcorotask.h>

#include "core/paths.h"
#include "data/db/local_db.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/local/local_indexes.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/catalogue/add_edit_modifier_group_bloc.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/s_item_operations.h"

namespace {

constexpr int kModifiers = 200;
// Of these, 300 become categories (i = 0, 10, 20 and so on) and 2,700 items.
constexpr int kLinked = 3'000;  // one in ten a category
constexpr int kPictures = 5'000;
// In milliseconds, so the benchmark must keep that unit: the reporter compares its median with
// this number unconverted.
constexpr double kGoalMs = 150;

// Every value goes in as text, numbers and flags included. A key given twice keeps its last value.
Json benchRow(std::initializer_list<std::pair<const char*, std::string>> values) {
  Json r = Json::object();
  for (const auto& [key, value] : values) r[key] = value;
  return r;
}

// Builds the whole database once. The order matters: the folder override comes before init, so
// that the database opens under the temporary folder, and the schema comes before the indexes and
// rows that need its tables.
void fillGroup(const QString& folder) {
  Paths::setDocumentsDirOverride(folder);
  QCoro::waitFor(LocalDB::instance().init(QStringLiteral("bench")));
  QFile file(QStringLiteral(VELMAR_DEMO_SCHEMA));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("schema fixture missing");
  // The fixture is a JSON array whose entries each hold one SQL statement under "request"; they
  // run one by one in file order.
  for (const Json& statement : Json::parse(file.readAll().toStdString())) {
    QCoro::waitFor(
        LocalDB::instance().rawUpdate(QString::fromStdString(statement["request"].get<std::string>())));
  }
  QCoro::waitFor(LocalIndexes::ensure(LocalDB::instance()));
  // The group and its modifiers share one table: the group is the row with isgroup 1 and parentid
  // 0, and each modifier points back to it through parentid g1. One batch inserts all 201 rows.
  Rows modifiers{benchRow({{"id", "g1"},
                           {"isgroup", "1"},
                           {"parentid", "0"},
                           {"name", "Big group"},
                           {"mark_deleted", "0"},
                           {"price", "0"},
                           {"sortindex", "1"}})};
  // The sort index runs against the insertion order: m0 gets 200 and m199 gets 1, so rows read in
  // insertion order are not already sorted by it. Prices cycle from 0.5 to 4.5.
  for (int m = 0; m < kModifiers; ++m) {
    modifiers.push_back(benchRow({{"id", "m" + std::to_string(m)},
                                  {"isgroup", "0"},
                                  {"parentid", "g1"},
                                  {"name", "Modifier " + std::to_string(m)},
                                  {"mark_deleted", "0"},
                                  {"price", std::to_string(m % 5) + ".5"},
                                  {"sortindex", std::to_string(kModifiers - m)},
                                  {"modifier_id", "mi" + std::to_string(m)}}));
  }
  QCoro::waitFor(LocalDB::instance().insertManyBatch(QStringLiteral("s_modifier"), modifiers));
  Rows items;
  Rows links;
  for (int i = 0; i < kLinked; ++i) {
    const std::string id = std::to_string(100000 + i);
    items.push_back(benchRow({{"id", id},
                              {"isgroup", i % 10 == 0 ? "1" : "0"},
                              {"parentid", "0"},
                              {"name", "Row " + std::to_string(i)},
                              {"mark_deleted", "0"},
                              {"i_useInMenu", "1"},
                              {"price", "3.5"},
                              {"sortindex", std::to_string(i)},
                              {"product_type", "0"}}));
    // One link per row, all to g1, so the load has to gather every item and category made here.
    links.push_back(benchRow({{"id", "l" + std::to_string(i)},
                              {"itemid", id},
                              {"modifier_id", "g1"},
                              {"mark_deleted", "0"},
                              {"sortindex", "0"},
                              {"dtedit", "2026-01-10 09:00:00"}}));
  }
  QCoro::waitFor(LocalDB::instance().insertManyBatch(QStringLiteral("s_items"), items));
  QCoro::waitFor(LocalDB::instance().insertManyBatch(QStringLiteral("s_modificator_s_items"), links));
  Rows pictures;
  for (int p = 0; p < kPictures; ++p) {
    pictures.push_back(benchRow({{"id", "p" + std::to_string(p)},
                                 {"name", "picture" + std::to_string(p) + ".png"},
                                 {"items_id", std::to_string(100000 + p % (2 * kLinked))},
                                 {"isgroup", "0"},
                                 {"status", "1"},
                                 {"mark_deleted", "0"},
                                 {"dtedit", "2026-01-10 09:00:00"}}));
  }
  QCoro::waitFor(LocalDB::instance().insertManyBatch(QStringLiteral("s_pictures"), pictures));
}

// The library calls this function several times, to settle the iteration count and for each
// repetition, so the folder and the filled flag are static; a second fill would insert the same
// ids again.
void BM_GroupEditorLoad(benchmark::State& state) {
  static QTemporaryDir dir;
  static bool filled = false;
  if (!filled) {
    fillGroup(dir.path());
    filled = true;
  }
  // Built outside the timed loop, so only loads are measured. All four services share this one
  // repository.
  const auto catalogue = std::make_shared<CatalogueRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                                   std::make_shared<DBRemoteSourceImpl>());
  AddEditModifierGroupBloc::Services s;
  s.modifiers = std::make_shared<GetLocalModifiers>(catalogue);
  s.pictures = std::make_shared<GetLocalPictures>(catalogue);
  s.items = std::make_shared<SItemOperations>(catalogue);
  // The load reads the group's change time first, as the editor's save sends it.
  s.groups = std::make_shared<ModifierGroupWrites>(catalogue);
  AddEditModifierGroupBloc bloc(std::move(s));
  for (auto _ : state) {
    // One bloc serves all iterations, so later rounds load again over an already loaded state. The
    // load finishes through the event loop, which is pumped here until the bloc is idle; that wait
    // is part of the measured time.
    bloc.add(EdifierModifierFormDataLoadEvent{QStringLiteral("g1"), true});
    while (!bloc.isIdle()) QCoreApplication::processEvents();
  }
  // Checked once, after the last iteration, so a load that ended in another state is reported as
  // an error instead of a timing.
  if (bloc.state().status != AddEditModifierGroupStatus::loaded)
    state.SkipWithError("the load did not end loaded");
  state.counters["modifiers"] = static_cast<double>(bloc.state().modifiers.size());
  // Linked rows arrive split into two lists, so their sizes are added to compare with kLinked.
  state.counters["linked"] = static_cast<double>(bloc.state().items.size() + bloc.state().categories.size());
}

// Prints the usual console table and also picks out the median to judge it against the goal.
class GroupGoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Single repetitions are passed over; the median comes as a separate aggregate run, already
      // divided by its iterations and in the benchmark's own unit.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        median_ = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // The verdict is set only here, so missed() has its final value once the benchmarks have run.
    missed_ = median_ < 0 || median_ > kGoalMs;
    std::printf("\ngroup editor load %10.2f ms, goal %.0f ms%s\n", median_, kGoalMs,
                missed_ ? "  MISSED" : "");
  }
  bool missed() const { return missed_; }

 private:
  // Negative until a median is seen, so a run that yields none, as with a single repetition,
  // counts as missed.
  double median_ = -1;
  bool missed_ = false;
};

}  // namespace

// Repetitions make the library compute the median that the reporter waits for.
BENCHMARK(BM_GroupEditorLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

int main(int argc, char** argv) {
  // Must exist before the benchmark runs, since the load is driven by this application's event
  // loop.
  QCoreApplication app(argc, argv);
  // Keeps debug logging out of the measured time.
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  GroupGoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.missed() ? 1 : 0;
}
