#include "hardware/printer/printer_status.h"

#include "core/l10n/app_localizations.h"
#include "core/status/bottom_status_bar_stream.h"

QString printerStatusMessage(PrinterStatusType type) {
  switch (type) {
    case PrinterStatusType::inProgress:
      return QStringLiteral("Printing in progress...");
    case PrinterStatusType::offline:
      return QStringLiteral("Printer is offline");
    case PrinterStatusType::timeout:
      return QStringLiteral("Connection timeout");
    case PrinterStatusType::incorrectType:
      return QStringLiteral("Incorrect print type selected. Printing is not possible");
    case PrinterStatusType::success:
      return QStringLiteral("Printing is done");
    case PrinterStatusType::error:
      return QStringLiteral("Error");
    case PrinterStatusType::addingPrintQueue:
      return QStringLiteral("Adding to print queue");
    case PrinterStatusType::addedPrintQueue:
      return QStringLiteral("Added to print queue");
    case PrinterStatusType::printing:
      return QStringLiteral("Printing");
    case PrinterStatusType::connect:
      return QStringLiteral("Connect");
    case PrinterStatusType::imageEmpty:
      return QStringLiteral("data image is empty");
    case PrinterStatusType::openCashDrawer:
      return QStringLiteral("Open cash drawer");
  }
  return {};
}

QString printerShownText(QStringView key, const QVariantMap& args, const QString& english) {
  const AppLocalizations& l10n = AppLocalizations::instance();
  return l10n.contains(key) ? l10n.format(key, args) : english;
}

QString printerStatusShownMessage(PrinterStatusType type) {
  static const char16_t* const keys[] = {
      u"printerStatusInProgress",       u"printerStatusOffline",         u"printerStatusTimeout",
      u"printerStatusIncorrectType",    u"printerStatusSuccess",         u"printerStatusError",
      u"printerStatusAddingPrintQueue", u"printerStatusAddedPrintQueue", u"printerStatusPrinting",
      u"printerStatusConnect",          u"printerStatusImageEmpty",      u"printerStatusOpenCashDrawer"};
  const AppLocalizations& l10n = AppLocalizations::instance();
  const QStringView key(keys[static_cast<int>(type)]);
  return l10n.contains(key) ? l10n.text(key) : printerStatusMessage(type);
}

QString printerConnectFailureText(const QString& reason, const QString& printer) {
  return printerShownText(
      u"printerStatusConnectFailure",
      {{QStringLiteral("reason"), reason}, {QStringLiteral("printer"), printer}},
      QStringLiteral("Error when connecting: ") + reason + QStringLiteral(". ") + printer);
}

QString printerRetryText(const QString& printer) {
  return printerShownText(u"printerStatusRetry", {{QStringLiteral("printer"), printer}},
                          QStringLiteral("attempt 2 ") + printer);
}

QString printerStatusTypeText(PrinterStatusType type) {
  static const char* const names[] = {"inProgress", "offline", "timeout",          "incorrectType",
                                      "success",    "error",   "addingPrintQueue", "addedPrintQueue",
                                      "printing",   "connect", "imageEmpty",       "openCashDrawer"};
  return QStringLiteral("PrinterStatusType.") + QLatin1String(names[static_cast<int>(type)]);
}

QString printerAlignmentText(AppPrinterAlignment alignment) {
  static const char* const names[] = {"left", "center", "right"};
  return QStringLiteral("AppPrinterAlignment.") + QLatin1String(names[static_cast<int>(alignment)]);
}

QString PrinterStatus::text() const {
  switch (statusType) {
    case PrinterStatusType::offline:
    case PrinterStatusType::incorrectType:
    case PrinterStatusType::imageEmpty:
      return printerStatusShownMessage(statusType);
    default:
      return printerStatusShownMessage(statusType) + QLatin1Char(' ') + detail;
  }
}

BottomStatus PrinterStatus::toBottomStatus(std::optional<qint64> displayTimeMs) const {
  BottomStatus status;
  // Routine progress goes to the info channel; the panel shows failures.
  const bool failure = statusType != PrinterStatusType::success && statusType != PrinterStatusType::printing &&
                       statusType != PrinterStatusType::connect && statusType != PrinterStatusType::addedPrintQueue &&
                       statusType != PrinterStatusType::addingPrintQueue;
  status.type = BottomStatusType::printed(text(), failure || retrying);
  if (failure) status.color = QStringLiteral("red");
  status.displayTimeMs = displayTimeMs;
  status.clearAfter = displayTimeMs.has_value();
  return status;
}

void postPrinterStatus(BottomStatusBarStream& statusBar, const PrinterStatus& status,
                       std::optional<qint64> displayTimeMs) {
  statusBar.add(status.toBottomStatus(displayTimeMs));
}
