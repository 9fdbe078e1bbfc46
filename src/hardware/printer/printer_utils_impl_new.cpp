#include "hardware/printer/printer_utils_impl_new.h"

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "platform/thermal_printer/thermal_printer_port.h"

PrinterUtilsImplNew::PrinterUtilsImplNew(std::shared_ptr<ThermalPrinterPort> port) : port_(std::move(port)) {}

QCoro::Task<std::optional<std::vector<PrinterExtra>>> PrinterUtilsImplNew::search(AppPrinterType kind) {
  const auto connection = kind == AppPrinterType::uSB ? ThermalPrinterDevice::Connection::usb
                                                      : ThermalPrinterDevice::Connection::bluetoothLe;
  std::vector<ThermalPrinterDevice> devices;
  std::exception_ptr failure;
  try {
    devices = co_await port_->scan(connection);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("PrinterUtilsImpl"), QStringLiteral("scan"));
    co_return std::nullopt;
  }
  std::vector<PrinterExtra> printers;
  for (const ThermalPrinterDevice& device : devices) {
    PrinterExtra printer;
    printer.technicalName = device.name;
    printer.address = device.address;
    printer.vendorId = device.vendorId;
    printer.productId = device.productId;
    printer.kind = device.connection == ThermalPrinterDevice::Connection::bluetoothLe ? AppPrinterType::bluetooth
                                                                                      : AppPrinterType::uSB;
    printers.push_back(std::move(printer));
  }
  co_return printers;
}

QCoro::Task<std::optional<std::vector<PrinterExtra>>> PrinterUtilsImplNew::scanBLE() {
  co_return co_await search(AppPrinterType::bluetooth);
}

QString PrinterUtilsImplNew::unavailableText(AppPrinterType kind) {
  return AppLocalizations::instance().text(kind == AppPrinterType::bluetooth
                                               ? u"settingsHardwareSettingsContentBluetoothUnavailable"
                                               : u"settingsHardwareSettingsContentNoPrinters");
}
