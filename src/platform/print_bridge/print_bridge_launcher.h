#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// Starts the local print bridge, the process that the Windows printer kinds
// talk to over HTTP. The bridge is started once and is neither watched nor
// stopped; our own bridge is told the terminal's process id and ends with it.
class PrintBridgeLauncher {
 public:
#ifdef Q_OS_WIN
  static constexpr char kExecutableName[] = "prVelmarPrintServer.exe";
#else
  // Built beside the terminal from src/platform/print_bridge/bridge.
  static constexpr char kExecutableName[] = "velmar-print-bridge";
#endif

  virtual ~PrintBridgeLauncher() = default;

  // The process id of the started bridge; throws std::runtime_error (naming
  // the path) when the bridge is missing or does not start.
  virtual QCoro::Task<qint64> start() = 0;
};
