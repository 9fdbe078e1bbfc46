// One payment receipt of 100 item lines, 3 taxes and tip suggestions, made
// into printed lines at 45 columns by the template service, with its
// override looked up in a real local settings table (an empty override row,
// so the built-in template applies after the read). The goal is under 2 ms
// per receipt, so a print server rendering a burst of receipts stays far
// below the printers' own time; the program fails when it is missed.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "goal_reporter.h"
#include "payment_receipt_profile.h"

namespace {

void BM_PaymentReceiptText(benchmark::State& state) {
  ReceiptTemplateProfile profile;
  const Json data = receipt();
  std::size_t lines = 0;
  for (auto _ : state) {
    const QStringList printed =
        QCoro::waitFor(profile.templates().receiptText(data, std::nullopt, TemplateType::paymentReceipt, 45));
    lines = std::size_t(printed.size());
    benchmark::DoNotOptimize(printed);
  }
  state.counters["lines"] = double(lines);
}

}  // namespace
BENCHMARK(BM_PaymentReceiptText)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter({{"BM_PaymentReceiptText", 2000}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.missed() ? 1 : 0;
}
