#include "hardware/printer/printer_star.h"

#include <QRegularExpression>

#include "core/errors/exception_utils.h"
#include "hardware/printer/line_markers.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/printer_status.h"

namespace {

const QString kPrinterStarClass = QStringLiteral("PrinterStar");
const QString& kPrinterStarPrintTimePlaceholder = LineMarkers::kPrintTime;

}  // namespace

PrinterStar::PrinterStar(std::shared_ptr<StarPrnt> prnt, BottomStatusBarStream& statusBar, Options options)
    : prnt_(std::move(prnt)), statusBar_(statusBar), options_(std::move(options)) {
  if (!options_.clock) options_.clock = Clock::shared();
}

bool PrinterStar::isValidIpAddress(const QString& text) {
  static const QRegularExpression ip(QStringLiteral("^(\\d{1,3}\\.){3}\\d{1,3}$"));
  return ip.match(text).hasMatch();
}

bool PrinterStar::isValidMacAddress(const QString& text) {
  static const QRegularExpression mac(QStringLiteral("^([0-9A-Fa-f]{2}[:-]){5}([0-9A-Fa-f]{2})$"));
  return mac.match(text).hasMatch();
}

QCoro::Task<std::optional<PrinterResponseStatus>> PrinterStar::statusOnce(QString portName) {
  std::optional<PrinterResponseStatus> status;
  try {
    status = co_await prnt_->getStatus(portName, options_.statusTimeoutMs);
  } catch (...) {
    status.reset();
  }
  co_return status;
}

QCoro::Task<PrinterResponseStatus> PrinterStar::starPrinterGetStatus(QString portName, bool attempt) {
  if (auto status = co_await statusOnce(portName)) co_return *status;
  if (!attempt) co_return PrinterResponseStatus();
  postPrinterStatus(
      statusBar_,
      {.statusType = PrinterStatusType::connect, .detail = printerRetryText(portName), .retrying = true},
      kRetryNoticeMs);
  co_await options_.clock->sleep(options_.retryDelayMs);
  co_return (co_await statusOnce(portName)).value_or(PrinterResponseStatus());
}

PrintCommands PrinterStar::commandsFor(const std::optional<QByteArray>& picture, const QStringList& lines,
                                       const QString& fontSize, const std::function<QString()>& printedDateTime) {
  bool ok = false;
  int size = fontSize.trimmed().toInt(&ok);
  if (!ok) size = 34;
  PrintCommands commands;
  if (picture) {
    commands.appendBitmapByteArray(*picture);
    commands.appendBitmapText(QStringLiteral(" \n \n \n"), size);
    commands.appendCutPaper();
    return commands;
  }
  // Logos lead the job; the text follows in bitmap blocks split only at QR pictures.
  std::vector<std::pair<QString, QByteArray>> body;  // text, or a QR picture when the text is null
  QString text;
  for (QString line : lines) {
    LineMarkers::removeEmphasis(line);
    if (line.contains(kPrinterStarPrintTimePlaceholder) && printedDateTime)
      line = LineMarkers::withPrintedTime(std::move(line), printedDateTime());
    if (line.contains(QLatin1String("&logoImg"))) {
      if (auto logo = AppPrinterFunctions::getImageFile(line.remove(QStringLiteral("&logoImg")).trimmed())) {
        commands.appendBitmapByteArray(logo->encodePng(), false, QStringLiteral("Center"));
      }
      continue;
    }
    if (line.contains(QLatin1String("&qrData"))) {
      const QByteArray qr = QByteArray::fromBase64(line.remove(QStringLiteral("&qrData")).trimmed().toLatin1());
      if (qr.isEmpty()) continue;
      body.emplace_back(text, QByteArray());
      body.emplace_back(QString(), qr);
      text.clear();
      continue;
    }
    if (!line.isEmpty()) text += line + QLatin1Char('\n');
  }
  for (const auto& [part, qr] : body) {
    if (part.isNull() && !qr.isEmpty()) {
      commands.appendBitmapByteArray(qr, false, QStringLiteral("Center"));
    } else if (!part.isEmpty()) {
      commands.appendBitmapText(part, size);
    }
  }
  commands.appendBitmapText(text + QStringLiteral(" \n \n \n"), size);
  commands.appendCutPaper();
  return commands;
}

QCoro::Task<> PrinterStar::startPrintToIp(QString portName, std::optional<QByteArray> picture, QStringList lines,
                                          QString fontSize) {
  std::exception_ptr failure;
  try {
    co_await prnt_->sendCommands(portName, commandsFor(picture, lines, fontSize, options_.printedDateTime));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterStarClass,
                                      QStringLiteral("startPrintToIp"));
  std::rethrow_exception(failure);
}

QCoro::Task<> PrinterStar::startPrintOpenCashDrawer(QString portName) {
  std::exception_ptr failure;
  try {
    PrintCommands commands;
    commands.openCashDrawer();
    co_await prnt_->sendCommands(portName, commands);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterStarClass,
                                      QStringLiteral("startPrintOpenCashDrawer"));
  std::rethrow_exception(failure);
}

QCoro::Task<std::optional<PortInfo>> PrinterStar::search(QString addressOrMac) {
  std::vector<PortInfo> ports;
  std::exception_ptr failure;
  try {
    ports = co_await prnt_->portDiscovery(StarPortType::LAN);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterStarClass,
                                        QStringLiteral("searchMacAddress"));
    co_return std::nullopt;
  }
  std::optional<PortInfo> found;
  for (const PortInfo& port : ports) {
    const bool matches =
        isValidIpAddress(addressOrMac)
            ? port.portName == QStringLiteral("TCP:") + addressOrMac
            : isValidMacAddress(addressOrMac) && port.macAddress &&
                  port.macAddress->compare(addressOrMac, Qt::CaseInsensitive) == 0;
    if (matches && !found) found = port;
  }
  co_return found;
}
