// The order lists' local sorts over 5,000 shaped entries: each of the
// Quenda album table's ten sorts and the Dravon header's two sorts in both
// directions, beside a plain std::sort of the same keys (whole numbers and
// texts already read) in the same run. Goal: each under 16 ms, so that a tap
// on a header never drops a frame; the program fails when one is missed.
#include <QCoreApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "domain/order_list/dravon_order_rules.h"
#include "display/order_list/quenda/quenda_order_list_rules.h"
#include "goal_reporter.h"

namespace {

constexpr int kSortsBenchEntries = 5000;

// Entries as the list machine shapes them: a creation time over a week, an
// order number (one in fifty missing, one in a hundred not numeric), a
// table for two thirds, a client for half, one of forty waiters, a total.
const std::vector<SOrderList>& sortsBenchEntries() {
  static const std::vector<SOrderList> entries = [] {
    std::vector<SOrderList> out;
    out.reserve(kSortsBenchEntries);
    const QDateTime start(QDate(2026, 12, 10), QTime(8, 0));
    for (int i = 0; i < kSortsBenchEntries; ++i) {
      const int shuffled = (i * 7919) % kSortsBenchEntries;
      SOrderList e;
      DOrder& h = e.aOrder.dOrder;
      h.id = QString::number(100000 + i);
      h.creationdt = start.addSecs(shuffled * 113).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (i % 50 != 0) h.idout = i % 100 == 1 ? QStringLiteral("A%1").arg(shuffled) : QString::number(shuffled);
      h.totalsum = (shuffled % 997) * 1.25;
      if (i % 3 != 0) e.tableName = QStringLiteral("T%1").arg(shuffled % 60);
      if (i % 2 == 0) e.clientName = QStringLiteral("Client %1").arg(shuffled % 700);
      e.employee.fio = QStringLiteral("Waiter %1").arg(shuffled % 40);
      out.push_back(std::move(e));
    }
    return out;
  }();
  return entries;
}

void BM_QuendaSort(benchmark::State& run) {
  const auto sort = static_cast<QuendaOrdersListSort>(run.range(0));
  const std::vector<SOrderList>& entries = sortsBenchEntries();
  for (auto _ : run) benchmark::DoNotOptimize(QuendaOrderListRules::sorted(entries, sort).data());
}

void BM_DravonSort(benchmark::State& run) {
  const auto field = run.range(0) == 0 ? OrderListSortField::time : OrderListSortField::total;
  const auto direction = run.range(1) == 0 ? OrderListSortDirection::asc : OrderListSortDirection::desc;
  const std::vector<SOrderList>& entries = sortsBenchEntries();
  for (auto _ : run) benchmark::DoNotOptimize(DravonOrderRules::sorted(entries, field, direction).data());
}

// The baseline: the keys read beforehand, only the sort of the positions.
void BM_PlainSortOfWholeNumbers(benchmark::State& run) {
  const std::vector<SOrderList>& entries = sortsBenchEntries();
  std::vector<qint64> keys;
  for (const SOrderList& e : entries) keys.push_back(e.aOrder.dOrder.idout.value_or(QString()).toLongLong());
  for (auto _ : run) {
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    benchmark::DoNotOptimize(order.data());
  }
}

void BM_PlainSortOfTexts(benchmark::State& run) {
  const std::vector<SOrderList>& entries = sortsBenchEntries();
  std::vector<QString> keys;
  for (const SOrderList& e : entries) keys.push_back(e.employee.fio);
  for (auto _ : run) {
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    benchmark::DoNotOptimize(order.data());
  }
}

}  // namespace

BENCHMARK(BM_QuendaSort)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DravonSort)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainSortOfWholeNumbers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainSortOfTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Every sort of both lists; the plain sorts are their floor, with no goal.
  std::map<std::string, double> goals;
  for (int sort = 0; sort <= 9; ++sort) goals["BM_QuendaSort/" + std::to_string(sort)] = 16;
  for (const char* args : {"0/0", "0/1", "1/0", "1/1"}) goals[std::string("BM_DravonSort/") + args] = 16;
  GoalReporter reporter(std::move(goals));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.missed() ? 1 : 0;
}
