// The money and quantity texts that every visible row and printed line asks
// the interface state for: formatPrice, formatPriceText and formatQuantityInt
// over 100,000 mixed values, beside a bare QString::number of the same
// values. "per_call" is the mean time of one call; the goals: under 1 us, and
// formatPrice at most three times the bare QString::number, as the median of
// five rounds of each taken in turns after the runs (the program fails when
// it is missed).
// The currency-position row is read once by a load before the runs; the
// "setting_reads" counter shows that no call reads it again.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/money/money_settings.h"
#include "domain/settings/ui_bloc.h"

namespace {

constexpr int kPriceBenchValues = 100'000;

// Whole numbers, halves, long fractions, negatives and big amounts mixed.
const std::vector<double>& priceBenchNumbers() {
  static const std::vector<double> numbers = [] {
    std::vector<double> out;
    out.reserve(kPriceBenchValues);
    for (int i = 0; i < kPriceBenchValues; ++i) {
      switch (i % 5) {
        case 0:
          out.push_back(i % 997);
          break;
        case 1:
          out.push_back((i % 400) + 0.5);
          break;
        case 2:
          out.push_back((i % 300) / 7.0);
          break;
        case 3:
          out.push_back(-((i % 250) * 0.125));
          break;
        default:
          out.push_back(12'345.675 + i);
          break;
      }
    }
    return out;
  }();
  return numbers;
}

// The same values as the texts the screens hand in, one in fifty not a number.
const std::vector<QString>& priceBenchTexts() {
  static const std::vector<QString> texts = [] {
    std::vector<QString> out;
    out.reserve(kPriceBenchValues);
    const std::vector<double>& numbers = priceBenchNumbers();
    for (int i = 0; i < kPriceBenchValues; ++i) {
      out.push_back(i % 50 == 0 ? QStringLiteral("n/a") : QString::number(numbers[i], 'f', 3));
    }
    return out;
  }();
  return texts;
}

struct PriceBenchInterface {
  int settingReads = 0;
  std::unique_ptr<UIBloc> ui;

  PriceBenchInterface() {
    MoneySettings::current().decimalDigits = 2;
    MoneySettings::current().currencySymbol = QStringLiteral("₸");
    UIBloc::Services services;
    services.salesPointSetting = [this](QString key) -> QCoro::Task<std::optional<CBaseConfig>> {
      ++settingReads;
      CBaseConfig row;
      row.keyName = key;
      row.keyValue = QStringLiteral("1");
      co_return row;
    };
    ui = std::make_unique<UIBloc>(std::move(services));
    ui->add(UIEventLoaded{QStringLiteral("0"), std::nullopt, true});
    QCoreApplication::processEvents();
  }
};

PriceBenchInterface& priceBenchInterface() {
  static PriceBenchInterface held;
  return held;
}

void priceBenchCounters(benchmark::State& state, int readsBefore) {
  state.counters["per_call"] = benchmark::Counter(
      kPriceBenchValues, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["setting_reads"] = priceBenchInterface().settingReads - readsBefore;
}

void BM_FormatPrice(benchmark::State& state) {
  PriceBenchInterface& bench = priceBenchInterface();
  const int before = bench.settingReads;
  for (auto _ : state) {
    for (const QString& text : priceBenchTexts()) benchmark::DoNotOptimize(bench.ui->formatPrice(text));
  }
  priceBenchCounters(state, before);
}

void BM_FormatPriceText(benchmark::State& state) {
  PriceBenchInterface& bench = priceBenchInterface();
  const int before = bench.settingReads;
  for (auto _ : state) {
    for (const double x : priceBenchNumbers()) benchmark::DoNotOptimize(bench.ui->formatPriceText(x));
  }
  priceBenchCounters(state, before);
}

void BM_FormatQuantityInt(benchmark::State& state) {
  PriceBenchInterface& bench = priceBenchInterface();
  const int before = bench.settingReads;
  for (auto _ : state) {
    for (const double x : priceBenchNumbers()) benchmark::DoNotOptimize(bench.ui->formatQuantityInt(x));
  }
  priceBenchCounters(state, before);
}

// The floor: the number alone, with two decimals.
void BM_BareQStringNumber(benchmark::State& state) {
  const int before = priceBenchInterface().settingReads;
  for (auto _ : state) {
    for (const double x : priceBenchNumbers()) benchmark::DoNotOptimize(QString::number(x, 'f', 2));
  }
  priceBenchCounters(state, before);
}

template <typename Body>
qint64 priceBenchRoundNs(Body body) {
  QElapsedTimer timer;
  timer.start();
  body();
  return timer.nsecsElapsed();
}

// formatPrice against QString::number, both over the same values.
bool priceBenchGoalMet() {
  PriceBenchInterface& bench = priceBenchInterface();
  std::vector<qint64> formatted, bare;
  for (int round = -1; round < 5; ++round) {  // the first warms up
    const qint64 f = priceBenchRoundNs([&] {
      for (const QString& text : priceBenchTexts()) benchmark::DoNotOptimize(bench.ui->formatPrice(text));
    });
    const qint64 b = priceBenchRoundNs([&] {
      for (const double x : priceBenchNumbers()) benchmark::DoNotOptimize(QString::number(x, 'f', 2));
    });
    if (round < 0) continue;
    formatted.push_back(f);
    bare.push_back(b);
  }
  std::sort(formatted.begin(), formatted.end());
  std::sort(bare.begin(), bare.end());
  const double ratio = double(formatted[2]) / double(bare[2]);
  std::printf("formatPrice %.0f ns a call, QString::number %.0f ns: ratio %.2f (goal at most 3.00)%s\n",
              double(formatted[2]) / kPriceBenchValues, double(bare[2]) / kPriceBenchValues, ratio,
              ratio <= 3.0 ? "" : "  MISSED");
  return ratio <= 3.0;
}

}  // namespace

BENCHMARK(BM_FormatPrice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatPriceText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatQuantityInt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQStringNumber)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return priceBenchGoalMet() ? 0 : 1;
}
