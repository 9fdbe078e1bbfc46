#include "display/barcode_scanner/barcode_scanner_screens.h"

#include "display/barcode_scanner/barcode_scanner_logging.h"
#include "display/barcode_scanner/simple_barcode_scanner_page_controller.h"
#include "domain/navigation/scanner_routes.h"
#include "platform/scanner/no_camera_scan_source.h"

void registerBarcodeScannerScreens(ScreenRoutes& routes, BarcodeScannerScreenServices services) {
  routes.add(screenRoute<SimpleBarcodeScannerRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/BarcodeScanner/SimpleBarcodeScannerPage.qml", RecordRule::required, {},
      [services](const SimpleBarcodeScannerRouteArgs& args) {
        std::shared_ptr<ScanSourceFactory> camera = services.camera ? services.camera() : nullptr;
        if (!camera) {
          qCInfo(lcDisplayBarcodeScanner) << "no camera: the scanner page says so";
          camera = std::make_shared<NoCameraScanSourceFactory>();
        }
        return std::make_unique<SimpleBarcodeScannerPageController>(args.onScan, std::move(camera),
                                                                    *services.navigator);
      }));
}

void registerBarcodeScannerScreens(ScreenRoutes& routes, ScreenPorts& ports) {
  BarcodeScannerScreenServices services;
  services.navigator = &ports.navigator();
  registerBarcodeScannerScreens(routes, std::move(services));
}
