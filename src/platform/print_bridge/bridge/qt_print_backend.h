#pragma once

#include "platform/print_bridge/print_bridge_backend.h"

// The printers this computer's print system knows, each job drawn as one
// paper-wide column: the text blocks line by line, the pictures scaled to the
// paper's width.
class QtPrintBackend : public PrintBridgeBackend {
 public:
  QStringList printerNames() const override;
  bool print(const PrintBridgeJob& job) override;
  // A page printer driven through the print system takes no drawer pulse.
  bool openCashDrawer(const QString& printerName) override { return false; }
};
