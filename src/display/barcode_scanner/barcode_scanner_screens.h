#pragma once

#include <functional>
#include <memory>

#include "display/screen_ports.h"

class ScanSourceFactory;

// The camera behind the scanner page: the terminal's own, which has none,
// unless another is handed in.
struct BarcodeScannerScreenServices {
  Navigator* navigator = nullptr;
  std::function<std::shared_ptr<ScanSourceFactory>()> camera;
};

// The scanner page ("/simple-barcode-scanner", typed
// SimpleBarcodeScannerRouteArgs).
void registerBarcodeScannerScreens(ScreenRoutes& routes, BarcodeScannerScreenServices services);
void registerBarcodeScannerScreens(ScreenRoutes& routes, ScreenPorts& ports);
