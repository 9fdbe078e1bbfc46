#include "hardware/printer/printer_valor.h"

#include "core/errors/exception_utils.h"
#include "hardware/printer/line_markers.h"
#include "core/json/json.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/terminal/valor/valor_plugin.h"
#include "platform/valor/method_channel_valor_plugin.h"

namespace {

const QString kPrinterValorClass = QStringLiteral("PrinterValor");
const QString& kValorPrintTimePlaceholder = LineMarkers::kPrintTime;

}  // namespace

PrinterValor::PrinterValor(std::shared_ptr<BinaryMessenger> messenger,
                           std::function<QString()> printedDateTime)
    : messenger_(std::move(messenger)), printedDateTime_(std::move(printedDateTime)) {}

QCoro::Task<bool> PrinterValor::print(std::optional<QByteArray> picture, QStringList lines, QString fontSize,
                                      std::optional<AppPrinterPaperSize> paperSize) {
  ValorPrinter device(std::make_shared<MethodChannelValorPlugin>(messenger_));
  const double size = json::toDouble(fontSize.trimmed(), 1.0);
  co_await device.initPrinter();
  if (picture) {
    if (const auto decoded = PrintImage::decodePng(*picture)) {
      for (const PrintImage& strip : AppPrinterFunctions::cutImage(*decoded, paperSize)) {
        co_await device.drawImage(strip.encodePng());
      }
    }
  } else {
    for (int i = 0; i < 7; ++i) lines << QString(9, QLatin1Char(' '));
    for (QString w : lines) {
      LineMarkers::removeEmphasis(w, true);
      const bool bold = w.contains(QLatin1String("%b"));
      w.remove(QStringLiteral("%b"));
      if (w.contains(QLatin1String("&qrText"))) continue;
      if (w.contains(QLatin1String("&qrData"))) {
        const QByteArray qr =
            QByteArray::fromBase64(w.remove(QStringLiteral("&qrData")).trimmed().toLatin1());
        if (!qr.isEmpty()) co_await device.drawImage(qr);
        continue;
      }
      if (w.contains(QLatin1String("&logoImg"))) {
        if (auto logo = AppPrinterFunctions::getImageFile(w.remove(QStringLiteral("&logoImg")).trimmed(),
                                                          paperSize)) {
          co_await device.drawImage(logo->encodePng());
        }
        continue;
      }
      if (w.contains(kValorPrintTimePlaceholder) && printedDateTime_)
        w = LineMarkers::withPrintedTime(std::move(w), printedDateTime_());
      const QStringList parts = w.split(QLatin1Char(';'));
      if (parts.size() == 2) {
        co_await device.drawTwoText(parts[0], parts[1], bold, size);
      } else if (parts.size() == 3) {
        co_await device.drawThreeText(parts[0], parts[1], parts[2], bold, size);
      } else {
        co_await device.drawText(w, bold, size);
      }
    }
  }
  std::exception_ptr failure;
  try {
    co_await device.startPrint();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return true;
  co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterValorClass, QStringLiteral("printValor"));
  co_return false;
}
