#pragma once

// Which payment device this terminal is, from its model; all false on a desktop.
struct BuiltInPrinterDevice {
  bool sunmi = false;
  bool p2a11 = false;
  bool valor = false;
  bool pax = false;
};
