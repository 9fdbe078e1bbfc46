#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "hardware/printer/printer_extra.h"

class ThermalPrinterPort;

// The printer settings' search for printers attached by USB or Bluetooth LE,
// over the one thermal-printer interface of the terminal.
class PrinterUtilsImplNew {
 public:
  explicit PrinterUtilsImplNew(std::shared_ptr<ThermalPrinterPort> port);

  // The attached printers of `kind` (`uSB` or `bluetooth`), named as the
  // device reports them; none (after logging) when this terminal cannot search for them.
  QCoro::Task<std::optional<std::vector<PrinterExtra>>> search(AppPrinterType kind);
  QCoro::Task<std::optional<std::vector<PrinterExtra>>> scanBLE();

  // What the settings show for a search that gave none.
  static QString unavailableText(AppPrinterType kind);

 private:
  std::shared_ptr<ThermalPrinterPort> port_;
};
