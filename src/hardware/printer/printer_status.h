#pragma once

#include <QString>

#include "core/status/bottom_status.h"

class BottomStatusBarStream;

// Alignment of a laid-out text line.
enum class AppPrinterAlignment { left, center, right };

// Outcome of one print step.
enum class PrinterStatusType {
  inProgress,
  offline,
  timeout,
  incorrectType,
  success,
  error,
  addingPrintQueue,
  addedPrintQueue,
  printing,
  connect,
  imageEmpty,
  openCashDrawer
};

// The fixed message of a status; also what a job stores as its last result.
QString printerStatusMessage(PrinterStatusType type);
// "PrinterStatusType.timeout", the text form of every printing enumeration.
QString printerStatusTypeText(PrinterStatusType type);
QString printerAlignmentText(AppPrinterAlignment alignment);

// One status to show, with the printer's description or an error text.
struct PrinterStatus {
  PrinterStatusType statusType = PrinterStatusType::inProgress;
  QString detail;

  // What the bottom bar shows: the message alone for statuses that carry no
  // detail, otherwise the message, one blank and the detail.
  QString text() const;
  // The bar's print entry for this status; shown for `displayTimeMs` when given.
  BottomStatus toBottomStatus(std::optional<qint64> displayTimeMs = {}) const;
};

// Puts a status on the bottom status stream.
void postPrinterStatus(BottomStatusBarStream& statusBar, const PrinterStatus& status,
                       std::optional<qint64> displayTimeMs = {});
