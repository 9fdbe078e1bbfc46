#include "hardware/printer/printer_ostrevan.h"

#include "core/errors/exception_utils.h"
#include "hardware/printer/line_markers.h"
#include "hardware/terminal/sunmi_sdk.h"

namespace {

const QString kPrinterOstrevanClass = QStringLiteral("PrinterOstrevan");
const QString& kPrintTimePlaceholder = LineMarkers::kPrintTime;
constexpr int kTimeoutMs = 30000;

}  // namespace

PrinterOstrevan::PrinterOstrevan(std::shared_ptr<BinaryMessenger> messenger,
                                 std::function<QString()> printedDateTime, ApiRequestLog log)
    : messenger_(std::move(messenger)), printedDateTime_(std::move(printedDateTime)), log_(std::move(log)) {
  if (!log_) log_ = [](ApiRequest) -> QCoro::Task<> { co_return; };
}

QString PrinterOstrevan::plainText(const QStringList& lines,
                                   const std::function<QString()>& printedDateTime) {
  QStringList kept;
  for (QString w : lines) {
    LineMarkers::removeEmphasis(w);
    w.replace(QStringLiteral("&qrText"), QStringLiteral("qr"));
    if (w.contains(kPrintTimePlaceholder) && printedDateTime)
      w = LineMarkers::withPrintedTime(std::move(w), printedDateTime());
    if (w.contains(QLatin1String("&qrData"))) w.clear();
    if (w.contains(QLatin1String("&logoImg")) || w.isEmpty()) continue;
    kept << w;
  }
  for (int i = 0; i < 5; ++i) kept << QString(9, QLatin1Char(' '));
  return kept.join(QLatin1Char('\n'));
}

QCoro::Task<bool> PrinterOstrevan::print(std::optional<QByteArray> picture, QStringList lines) {
  if (picture) co_return false;
  std::exception_ptr failure;
  try {
    // Printing needs no API key.
    SunmiSdk sdk(messenger_, log_, QString(), kTimeoutMs);
    co_await sdk.printPlaintext(plainText(lines, printedDateTime_));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return true;
  co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterOstrevanClass, QStringLiteral("print"));
  co_return false;
}
