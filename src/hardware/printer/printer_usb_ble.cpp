#include "hardware/printer/printer_usb_ble.h"

#include "core/errors/exception_utils.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/esc_pos_stream.h"

namespace {

const QString kPrinterUsbBleClass = QStringLiteral("PrinterUsbBle");

}  // namespace

PrinterUsbBle::PrinterUsbBle(PrinterExtra extra, std::shared_ptr<ThermalPrinterPort> port,
                             std::function<QString()> printedDateTime)
    : extra_(std::move(extra)), port_(std::move(port)), printedDateTime_(std::move(printedDateTime)) {}

QCoro::Task<bool> PrinterUsbBle::connect() { co_return co_await port_->connect(extra_.device()); }

QCoro::Task<bool> PrinterUsbBle::handOver(QByteArray bytes, QString method) {
  std::exception_ptr failure;
  try {
    co_await port_->print(extra_.device(), std::move(bytes));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return true;
  co_await ExceptionUtils::logRuntime(failure, QString(), kPrinterUsbBleClass, method);
  co_return false;
}

QCoro::Task<bool> PrinterUsbBle::printUsbBle(int codePage, std::optional<QByteArray> picture, QStringList lines,
                                             QString fontSize, std::optional<AppPrinterPaperSize> paperSize) {
  if (picture) {
    if (const auto decoded = PrintImage::decodePng(*picture)) {
      bool first = true;
      for (const PrintImage& strip : AppPrinterFunctions::cutImage(*decoded, paperSize)) {
        co_await port_->print(extra_.device(), EscPosStream::bitImage(strip, first));
        first = false;
      }
    }
    co_return co_await handOver(EscPosStream::kCut, QStringLiteral("printUsbBle"));
  }
  const QByteArray bytes = EscPosStream::textJob(
      {.codePage = codePage, .lines = lines, .fontSize = fontSize, .paperSize = paperSize,
       .printedDateTime = printedDateTime_});
  co_return co_await handOver(bytes, QStringLiteral("printUsbBle"));
}

QCoro::Task<bool> PrinterUsbBle::openCashDrawer() {
  co_return co_await handOver(EscPosStream::kDrawerPulse, QStringLiteral("openCashDrawer"));
}
