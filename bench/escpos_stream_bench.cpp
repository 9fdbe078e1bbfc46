// The ESC/POS stream of the 100-line payment receipt: built alone, and
// built and written to a network printer on loopback (the fake printer of
// the tests) through the driver, beside a bare QTcpSocket write of the same
// bytes in the same run. Goals: under 1 ms to build; end to end within 1.5
// times the bare write.
#include <QCoreApplication>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include "core/status/bottom_status_bar_stream.h"
#include "hardware/printer/esc_pos_stream.h"
#include "hardware/printer/printer_lan.h"
#include "payment_receipt_profile.h"
#include "support/fake_network_printer.h"

namespace {

const QStringList& receiptLines() {
  static const QStringList lines = [] {
    ReceiptTemplateProfile profile;
    return profile.lines();
  }();
  return lines;
}

EscPosStream::TextJob job() {
  return {.codePage = 17,
          .lines = receiptLines(),
          .fontSize = QStringLiteral("1"),
          .paperSize = AppPrinterPaperSize::mm80,
          .printedDateTime = [] { return QStringLiteral("03/05/2025 02:07:09 PM"); }};
}

void BM_EscPosBuild(benchmark::State& state) {
  const EscPosStream::TextJob receipt = job();
  qsizetype bytes = 0;
  for (auto _ : state) {
    const QByteArray stream = EscPosStream::textJob(receipt);
    bytes = stream.size();
    benchmark::DoNotOptimize(stream);
  }
  state.counters["lines"] = double(receipt.lines.size());
  state.counters["bytes"] = double(bytes);
}

void BM_EscPosToNetworkPrinter(benchmark::State& state) {
  FakeNetworkPrinter printer;
  PrinterLan lan(BottomStatusBarStream::instance(), {});
  const EscPosStream::TextJob receipt = job();
  int jobs = 0;
  for (auto _ : state) {
    const LanConnection connection = QCoro::waitFor(lan.connectLan(QStringLiteral("127.0.0.1"), printer.port(), false));
    if (!connection || !QCoro::waitFor(lan.printLan(receipt.codePage, std::nullopt, receipt.lines, receipt.fontSize,
                                                     receipt.paperSize, connection)) ||
        !printer.waitForClosedConnections(++jobs)) {
      state.SkipWithError("the fake printer did not get the job");
      break;
    }
  }
}

void BM_BareSocketWrite(benchmark::State& state) {
  FakeNetworkPrinter printer;
  const QByteArray stream = EscPosStream::textJob(job());
  int jobs = 0;
  for (auto _ : state) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), printer.port());
    if (!socket.waitForConnected(5000) || socket.write(stream) != stream.size() || !socket.waitForBytesWritten(5000)) {
      state.SkipWithError("the fake printer did not take the bytes");
      break;
    }
    socket.disconnectFromHost();
    if (!printer.waitForClosedConnections(++jobs)) {
      state.SkipWithError("the fake printer did not see the end");
      break;
    }
  }
}

}  // namespace

BENCHMARK(BM_EscPosBuild)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BareSocketWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EscPosToNetworkPrinter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareSocketWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
