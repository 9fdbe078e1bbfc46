// Reading a large catalogue workbook: the four sheet decodes of a sheets map
// of 10,000 items with two modifier groups each, 500 categories, 2,000
// modifiers in 400 groups and 50 tax rates, as the conversion service
// answers it (every cell a text); then the import's checks on it (the title
// and repeat checks of the four sheets and the check of the names between
// them). Goals, as the median of five rounds after a warm-up: the decodes
// under 500 ms, the checks under 200 ms (the program fails when one is
// missed). The readers give way to the event loop every 1000 rows, which the
// decode time includes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/exchange/import_candidates_validator.h"
#include "data/models/exchange/imported_table_validator.h"
#include "data/models/exchange/inventory_exchange_codec.h"
#include "data/models/exchange/inventory_workbook.h"

namespace {

using namespace InventoryExchangeModel;

// Builds a catalogue in memory, encodes it into sheets, then times reading the sheets back and
// checking them. The codecs, the sheets and one decoded copy are function-local statics, each made
// at first use from the one before it and shared by the benchmarks and the goal check. The
// registered benchmarks only report figures, while workbookGoalsMet times its own rounds of the
// same coroutines and decides the exit code. A QCoreApplication must exist before the first
// decode, because QCoro::waitFor spins an event loop until the task ends.
constexpr int kWorkbookItems = 10'000;
constexpr int kWorkbookCategories = 500;
constexpr int kWorkbookGroups = 400;
constexpr int kWorkbookModifiersPerGroup = 5;
constexpr int kWorkbookTaxRates = 50;

// The same codec writes a sheet and reads it back, so a change to a codec's format moves both
// sides of the benchmark together.
struct WorkbookBenchCodecs {
  InventoryExchangeCodec::Item items{1000};
  InventoryExchangeCodec::Modifier modifiers{1000};
  InventoryExchangeCodec::Category categories{1000};
  InventoryExchangeCodec::TaxRates taxRates{1000};
};

// Lives until the program ends, so the reference that decodeWorkbook keeps across its suspensions
// stays valid.
const WorkbookBenchCodecs& workbookCodecs() {
  static const WorkbookBenchCodecs codecs;
  return codecs;
}

const ExcelSheets& workbookSheets() {
  static const ExcelSheets sheets = [] {
    QList<Item> items;
    for (int i = 0; i < kWorkbookItems; ++i) {
      Item item;
      item.id = QStringLiteral("x%1").arg(i);
      item.name = QStringLiteral("Item %1").arg(i);
      item.alternativeName = QStringLiteral("Description of item %1").arg(i);
      item.price = 1.25 + i % 300;
      item.priceType = QStringLiteral("Fixed");
      item.taxRates = QStringLiteral("Tax %1").arg(i % kWorkbookTaxRates);
      item.cost = 0.5 + i % 100;
      // The number is padded to eight digits, so item 42 gets 4600000042 and no two items share a
      // code.
      item.sku = QStringLiteral("46%1").arg(i, 8, 10, QLatin1Char('0'));
      // The second group wraps round: item 399 names Group 399 and Group 0. An item's two names
      // differ, and both exist among the modifiers built below.
      item.modifierGroups = {QStringLiteral("Group %1").arg(i % kWorkbookGroups),
                             QStringLiteral("Group %1").arg((i + 1) % kWorkbookGroups)};
      items.append(item);
    }
    QList<Category> categories;
    for (int c = 0; c < kWorkbookCategories; ++c) {
      Category category{QStringLiteral("Category %1").arg(c), {}};
      // Category 3 takes items 3, 503 and so on up to 9503. Each category gets 20 items, and each
      // item belongs to exactly one category.
      for (int i = c; i < kWorkbookItems; i += kWorkbookCategories) category.items.append(items.at(i).name);
      categories.append(category);
    }
    QList<Modifier> modifiers;
    for (int g = 0; g < kWorkbookGroups; ++g) {
      const QString group = QStringLiteral("Group %1").arg(g);
      // A group's row comes directly before its five modifiers, which refer to it by name, so the
      // list holds 400 * 6 = 2400 entries.
      modifiers.append(Modifier::Group{group, 0, 3, g % 2 == 0});
      for (int m = 0; m < kWorkbookModifiersPerGroup; ++m) {
        modifiers.append(Modifier::Item{QStringLiteral("Modifier %1.%2").arg(g).arg(m), 0.25 * m, group});
      }
    }
    QList<TaxRate> rates;
    for (int t = 0; t < kWorkbookTaxRates; ++t) rates.append(TaxRate{QStringLiteral("Tax %1").arg(t), 0.5 * t, t == 0});

    const WorkbookBenchCodecs& codecs = workbookCodecs();
    ExcelSheets out;
    // The export writes the import's own titles.
    out.insert(InventoryWorkbook::kItemsSheet, codecs.items.encode(items));
    out.insert(InventoryWorkbook::kCategoriesSheet, codecs.categories.encode(categories));
    out.insert(InventoryWorkbook::kModifiersSheet, codecs.modifiers.encode(modifiers));
    out.insert(InventoryWorkbook::kTaxRatesSheet, codecs.taxRates.encode(rates));
    return out;
  }();
  return sheets;
}

struct DecodedWorkbook {
  QList<Item> items;
  QList<Category> categories;
  QList<Modifier> modifiers;
  QList<TaxRate> taxRates;
};

// The sheets are read one after another, so the measured time is the sum of the four decodes. Both
// references point at statics and therefore outlive every suspension.
QCoro::Task<DecodedWorkbook> decodeWorkbook() {
  const WorkbookBenchCodecs& codecs = workbookCodecs();
  const ExcelSheets& sheets = workbookSheets();
  DecodedWorkbook decoded;
  decoded.items = co_await codecs.items.decode(sheets.sheet(InventoryWorkbook::kItemsSheet));
  decoded.categories = co_await codecs.categories.decode(sheets.sheet(InventoryWorkbook::kCategoriesSheet));
  decoded.modifiers = co_await codecs.modifiers.decode(sheets.sheet(InventoryWorkbook::kModifiersSheet));
  decoded.taxRates = co_await codecs.taxRates.decode(sheets.sheet(InventoryWorkbook::kTaxRatesSheet));
  co_return decoded;
}

const DecodedWorkbook& decodedWorkbook() {
  static const DecodedWorkbook decoded = QCoro::waitFor(decodeWorkbook());
  return decoded;
}

// The four sheet checks work on the raw cells, the last one on decoded lists. Those come from the
// shared decoded copy, so a decode is part of the time only if this is the first use of that copy.
QCoro::Task<> checkWorkbook() {
  const ExcelSheets& sheets = workbookSheets();
  ImportSheetChecks::items().validate(sheets.sheet(InventoryWorkbook::kItemsSheet));
  ImportSheetChecks::modifiers().validate(sheets.sheet(InventoryWorkbook::kModifiersSheet));
  ImportSheetChecks::categories().validate(sheets.sheet(InventoryWorkbook::kCategoriesSheet));
  ImportSheetChecks::taxRates().validate(sheets.sheet(InventoryWorkbook::kTaxRatesSheet));
  const DecodedWorkbook& d = decodedWorkbook();
  co_await ImportCandidatesValidatorImpl().validate(d.categories, d.items, d.modifiers, d.taxRates);
}

void BM_DecodeWorkbook(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(QCoro::waitFor(decodeWorkbook()).items.size());
}

void BM_CheckWorkbook(benchmark::State& state) {
  // Makes the shared decoded copy before the timed loop, which would otherwise pay for it in its
  // first iteration.
  decodedWorkbook();
  for (auto _ : state) QCoro::waitFor(checkWorkbook());
}

template <typename Body>
qint64 workbookMedianMs(Body body) {
  std::vector<qint64> rounds;
  // Round -1 runs the body but is not recorded, which leaves five figures. The middle one is at
  // index 2 after sorting, so the index must follow any change to the number of rounds.
  for (int round = -1; round < 5; ++round) {  // the first warms up
    QElapsedTimer timer;
    timer.start();
    body();
    if (round >= 0) rounds.push_back(timer.elapsed());
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[2];
}

bool workbookGoalsMet() {
  const DecodedWorkbook& d = decodedWorkbook();
  // Proves that the decode gave back what was built before any time is trusted, as a decode that
  // lost rows would look fast. The size test comes first so that first() is never called on an
  // empty list.
  if (d.items.size() != kWorkbookItems || d.items.first().modifierGroups.size() != 2 ||
      d.categories.size() != kWorkbookCategories ||
      d.modifiers.size() != kWorkbookGroups * (kWorkbookModifiersPerGroup + 1) || d.taxRates.size() != kWorkbookTaxRates) {
    std::printf("the decoded workbook is not the one built  MISSED\n");
    return false;
  }
  const qint64 decode = workbookMedianMs([] { QCoro::waitFor(decodeWorkbook()); });
  const qint64 check = workbookMedianMs([] { QCoro::waitFor(checkWorkbook()); });
  std::printf("four decodes %lld ms (goal under 500)%s; checks %lld ms (goal under 200)%s\n",
              static_cast<long long>(decode), decode < 500 ? "" : "  MISSED", static_cast<long long>(check),
              check < 200 ? "" : "  MISSED");
  return decode < 500 && check < 200;
}

}  // namespace

BENCHMARK(BM_DecodeWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckWorkbook)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Runs after the benchmarks and does not use their figures, so a filter on the command line
  // cannot skip the goals.
  return workbookGoalsMet() ? 0 : 1;
}
