#pragma once

#include <QString>

#include <optional>

// Printer kinds, stored by name in a printer's `type`.
enum class AppPrinterType {
  lan,
  bluetooth,
  uSB,
  windows,
  star,
  starUsb,
  starCloud,
  starMatrix,
  sunmiPrinter,
  OstrevanPrinter,
  PaxPrinter,
  ValorPrinter,
  Landi
};

// The stored name of a kind ("uSB", "starCloud", ...).
QString printerTypeName(AppPrinterType type);
// The kind whose name equals the stored text without regard to case.
std::optional<AppPrinterType> printerTypeByName(const QString& name);
