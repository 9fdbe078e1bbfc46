#pragma once

#include "platform/print_bridge/print_bridge_launcher.h"

// Starts the bridge from the folder the terminal is installed in (the
// executable's own folder by default), by its absolute path: never from the
// working directory, which whoever starts the terminal chooses.
class ProcessPrintBridgeLauncher : public PrintBridgeLauncher {
 public:
  explicit ProcessPrintBridgeLauncher(QString installDir = {});

  QCoro::Task<qint64> start() override;
  QString executablePath() const;

 private:
  QString installDir_;
};
