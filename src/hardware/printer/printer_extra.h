#pragma once

#include <QString>

#include "core/json/json.h"
#include "data/models/s_printer.h"
#include "platform/thermal_printer/thermal_printer_port.h"

// The identity of a USB or Bluetooth printer, kept as JSON in the printer's `extra`.
struct PrinterExtra {
  QString technicalName;
  QString address;
  QString vendorId;
  QString productId;
  AppPrinterType kind = AppPrinterType::uSB;

  // Missing keys read as empty texts; `extra` that is no JSON object reads as none of them.
  static PrinterExtra fromJson(const Json& extra);
  static PrinterExtra of(const SPrinter& printer, AppPrinterType kind);
  // Only the keys whose texts are not empty.
  Json toJson() const;
  ThermalPrinterDevice device() const;
};
