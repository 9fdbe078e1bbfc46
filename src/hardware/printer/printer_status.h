#pragma once

#include <QString>
#include <QVariantMap>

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
// The message `key` in the interface language; `english` while no table
// holds it (a terminal whose tables did not load still tells its printers'
// failures).
QString printerShownText(QStringView key, const QVariantMap& args, const QString& english);
// The same message in the interface language, as the bottom bar shows it.
QString printerStatusShownMessage(PrinterStatusType type);
// "Error when connecting: <reason>. <printer>" in the interface language.
QString printerConnectFailureText(const QString& reason, const QString& printer);
// "attempt 2 <printer>" in the interface language.
QString printerRetryText(const QString& printer);
// "PrinterStatusType.timeout", the text form of every printing enumeration.
QString printerStatusTypeText(PrinterStatusType type);
QString printerAlignmentText(AppPrinterAlignment alignment);

// How long the notice of a connection tried again stays: a job retried
// from the queue posts no second failure, which would otherwise replace it.
inline constexpr qint64 kRetryNoticeMs = 5000;

// One status to show, with the printer's description or an error text.
struct PrinterStatus {
  PrinterStatusType statusType = PrinterStatusType::inProgress;
  QString detail;
  // A connection tried again after a failure: routine, yet shown, so that
  // the operator learns of the failure when it happens rather than after
  // the retry's wait.
  bool retrying = false;

  // What the bottom bar shows, in the interface language: the message alone
  // for statuses that carry no detail, otherwise the message, one blank and
  // the detail.
  QString text() const;
  // The bar's print entry for this status; shown for `displayTimeMs` when
  // given. A failure is drawn in the danger colour.
  BottomStatus toBottomStatus(std::optional<qint64> displayTimeMs = {}) const;
};

// Puts a status on the bottom status stream.
void postPrinterStatus(BottomStatusBarStream& statusBar, const PrinterStatus& status,
                       std::optional<qint64> displayTimeMs = {});
