// "Done" of the Vantor order list over 5,000 loaded entries: each of the
// four sorts with a two-kind filter, beside a plain std::sort of the same
// keys read beforehand. Goal: each "Done" under 16 ms, so that the panel's
// answer never costs a frame.
#include <QCoreApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "core/l10n/app_localizations.h"
#include "display/order_list/vantor/vantor_order_list_rules.h"

namespace {

constexpr int kVantorBenchEntries = 5000;

std::vector<SOrderList> vantorBenchEntries() {
  const DOrderType kinds[] = {DOrderType::tableService, DOrderType::togo, DOrderType::delivery,
                              DOrderType::pickUp, DOrderType::quickOrder, DOrderType::kiosk};
  const QDateTime start(QDate(2026, 12, 1), QTime(8, 0));
  std::vector<SOrderList> entries(kVantorBenchEntries);
  for (int i = 0; i < kVantorBenchEntries; ++i) {
    DOrder& header = entries[static_cast<size_t>(i)].aOrder.dOrder;
    header.id = QString::number(i);
    // Every hundredth check number and creation time is unreadable.
    header.idout = i % 100 == 7 ? QStringLiteral("n/a") : QString::number((i * 7919) % 100000);
    header.creationdt = i % 100 == 13 ? QStringLiteral("-")
                                      : start.addSecs((i * 104729) % 2'000'000).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    header.totalsum = ((i * 31) % 10000) / 100.0;
    header.order_type = kinds[i % 6];
  }
  return entries;
}

void BM_VantorDone(benchmark::State& run) {
  const std::vector<SOrderList> entries = vantorBenchEntries();
  std::vector<size_t> shown(entries.size());
  for (size_t i = 0; i < shown.size(); ++i) shown[i] = i;
  const auto sort = static_cast<VantorOrderListRules::Sort>(run.range(0));
  const QStringList kinds{QStringLiteral("to_go"), QStringLiteral("delivery")};
  size_t kept = 0;
  for (auto _ : run) {
    const std::vector<size_t> result = VantorOrderListRules::applySortAndFilter(entries, shown, sort, kinds);
    kept = result.size();
    benchmark::DoNotOptimize(result.data());
  }
  run.counters["kept"] = static_cast<double>(kept);
}

// The same number of keys, read beforehand, sorted by std::sort.
void BM_PlainSortOfTheKeys(benchmark::State& run) {
  const std::vector<SOrderList> entries = vantorBenchEntries();
  std::vector<double> keys;
  for (const SOrderList& entry : entries) keys.push_back(entry.aOrder.dOrder.totalsum);
  for (auto _ : run) {
    std::vector<double> copy = keys;
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
}

}  // namespace

// 1 check number, 2 most recent, 3 oldest, 4 amount due.
BENCHMARK(BM_VantorDone)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainSortOfTheKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  AppLocalizations::instance().load(QStringLiteral("en"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
