// "Done" of the Vantor order list over 5,000 loaded entries: each of the
// four sorts with a two-kind filter (1,667 entries kept), beside the limit:
// a plain std::stable_sort of the same kept entries' keys, read beforehand.
// Medians of 51 runs. Run it from the build tree, pinned to two cores:
//   taskset -c 2-3 bench/vantor_order_list_bench
// Goal: each "Done" under 16 ms, so that the panel's answer never costs a
// frame; its ratio to the plain sort is printed.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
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

constexpr int kVantorBenchRuns = 51;

template <typename Work>
double vantorMedianUs(Work work) {
  std::vector<double> us;
  for (int i = 0; i < kVantorBenchRuns; ++i) {
    QElapsedTimer timer;
    timer.start();
    work();
    us.push_back(timer.nsecsElapsed() / 1e3);
  }
  std::sort(us.begin(), us.end());
  return us[us.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  AppLocalizations::instance().load(QStringLiteral("en"));
  const std::vector<SOrderList> entries = vantorBenchEntries();
  std::vector<size_t> shown(entries.size());
  for (size_t i = 0; i < shown.size(); ++i) shown[i] = i;
  const QStringList kinds{QStringLiteral("to_go"), QStringLiteral("delivery")};
  bool met = true;
  const char* const names[] = {"", "check number", "most recent", "oldest", "amount due"};
  for (int sortIndex = 1; sortIndex <= 4; ++sortIndex) {
    const auto sort = static_cast<VantorOrderListRules::Sort>(sortIndex);
    size_t kept = 0;
    const double done = vantorMedianUs([&] {
      const std::vector<size_t> result =
          VantorOrderListRules::applySortAndFilter(entries, shown, sort, kinds);
      kept = result.size();
    });
    // The kept entries' keys, read beforehand as the rule reads them.
    const std::vector<size_t> keptPositions =
        VantorOrderListRules::applySortAndFilter(entries, shown, VantorOrderListRules::Sort::none, kinds);
    std::vector<std::pair<double, size_t>> keys;
    for (size_t position : keptPositions) {
      const DOrder& header = entries[position].aOrder.dOrder;
      double key = header.totalsum;
      if (sort == VantorOrderListRules::Sort::checkNumber) key = header.idout.value_or(QString()).toDouble();
      if (sort == VantorOrderListRules::Sort::mostRecent || sort == VantorOrderListRules::Sort::oldest) {
        const double at = static_cast<double>(
            QDateTime::fromString(header.creationdt, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                .toMSecsSinceEpoch());
        key = sort == VantorOrderListRules::Sort::mostRecent ? -at : at;
      }
      keys.emplace_back(key, position);
    }
    size_t sortedKeys = 0;
    const double plain = vantorMedianUs([&] {
      std::vector<std::pair<double, size_t>> copy = keys;
      std::stable_sort(copy.begin(), copy.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      sortedKeys = copy.size();
    });
    std::printf(
        "Done by %s: %zu of %d kept, %.0f us; a plain sort of the same %zu keys %.1f us; ratio %.1f "
        "(goal: Done < 16000 us)\n",
        names[sortIndex], kept, kVantorBenchEntries, done, sortedKeys, plain, done / plain);
    met = met && done < 16'000 && kept == sortedKeys;
  }
  return met ? 0 : 1;
}
