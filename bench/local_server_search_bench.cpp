// The local-server search over loopback: the 255 hosts of 127.0.0.0/24 in
// the sweep's parallel groups, each probed with the real connection attempt,
// while one listener answers on 127.0.0.5. Goal: the whole sweep within
// 10 s (the "limit_ms" counter beside the measured time), so the operator
// sees the servers of the venue without a long wait.
#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>

#include <benchmark/benchmark.h>

#include <qcoro/qcorotask.h>

#include "display/settings/local_server/local_server_network.h"

namespace {

void BM_LoopbackSweep(benchmark::State& run) {
  QTcpServer listener;
  if (!listener.listen(QHostAddress(QStringLiteral("127.0.0.5")), 0)) {
    run.SkipWithError("no listener on 127.0.0.5");
    return;
  }
  const quint16 port = listener.serverPort();
  qsizetype found = 0;
  for (auto _ : run) {
    const QStringList hosts = QCoro::waitFor(LocalServerNetwork::sweep(
        QStringLiteral("127.0.0.23"), port,
        [](QString host, quint16 p) { return LocalServerNetwork::acceptsConnection(std::move(host), p); }));
    found = hosts.size();
    benchmark::DoNotOptimize(found);
  }
  run.counters["found"] = static_cast<double>(found);
  run.counters["limit_ms"] = 10'000;
}

}  // namespace

BENCHMARK(BM_LoopbackSweep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
