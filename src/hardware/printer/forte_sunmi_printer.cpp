/*
 * Builds the ESC/POS bytes of a job and hands them, one block at a time, to the built-in printer
 * over a method channel. print chooses between picture strips and text, and both go out through
 * printRaw. A failure while sending is logged in print and becomes false, while openCashDrawer
 * lets its own reach the caller. The channel is made anew for each call; the messenger and the
 * time source are what is kept between jobs.
 */
#include "hardware/printer/forte_sunmi_printer.h"

#include "core/errors/exception_utils.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/esc_pos_stream.h"
#include "platform/channels/method_channel.h"

namespace {

const QString kForteSunmiPrinterClass = QStringLiteral("PrinterSunmi");
constexpr int kSunmiPrintTimeoutMs = 30000;

}  // namespace

ForteSunmiPrinter::ForteSunmiPrinter(std::shared_ptr<BinaryMessenger> messenger,
                                     std::function<QString()> printedDateTime)
    : messenger_(std::move(messenger)), printedDateTime_(std::move(printedDateTime)) {}

QByteArray ForteSunmiPrinter::textStream(int codePage, const QStringList& lines, const QString& fontSize,
                                         std::optional<AppPrinterPaperSize> paperSize,
                                         const std::function<QString()>& printedDateTime) {
  return EscPosStream::textJob({.codePage = codePage,
                                .lines = lines,
                                .fontSize = fontSize,
                                .paperSize = paperSize,
                                .printedDateTime = printedDateTime,
                                .sizeAfterHighlight = false,
                                .cyrillicInGb18030 = true});
}

QCoro::Task<> ForteSunmiPrinter::printRaw(QByteArray bytes) {
  MethodChannel channel(QString::fromLatin1(kChannel), messenger_, kSunmiPrintTimeoutMs);
  ChannelValue raw = channelMap({{"data", std::move(bytes)}});
  co_await channel.invokeMethod(QStringLiteral("printRaw"), std::move(raw));
}

QCoro::Task<bool> ForteSunmiPrinter::print(int codePage, std::optional<QByteArray> picture, QStringList lines,
                                           QString fontSize, std::optional<AppPrinterPaperSize> paperSize) {
  std::optional<PrintImage> decoded;
  // A picture takes the place of the text: lines, codePage and fontSize are then not used. One
  // that cannot be decoded ends the job before any bytes are sent.
  if (picture) {
    decoded = PrintImage::decodePng(*picture);
    if (!decoded) co_return false;
  }
  // A catch block may not co_await, so the exception is kept here and logged after the block.
  std::exception_ptr failure;
  try {
    if (decoded) {
      bool first = true;
      for (const PrintImage& strip : AppPrinterFunctions::cutImage(*decoded, paperSize)) {
        // Each strip is awaited before the next, which keeps them in order. If the third throws,
        // the first two have already been sent.
        co_await printRaw(EscPosStream::bitImage(strip, first));
        first = false;
      }
    } else {
      co_await printRaw(textStream(codePage, lines, fontSize, paperSize, printedDateTime_));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return true;
  co_await ExceptionUtils::logRuntime(failure, QString(), kForteSunmiPrinterClass,
                                      QStringLiteral("printsunmi"));
  co_return false;
}

QCoro::Task<> ForteSunmiPrinter::openCashDrawer() {
  MethodChannel channel(QString::fromLatin1(kChannel), messenger_, kSunmiPrintTimeoutMs);
  co_await channel.invokeMethod(QStringLiteral("openDrawer"));
}
