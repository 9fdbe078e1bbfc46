#include "display/barcode_scanner/simple_barcode_scanner_page_controller.h"

#include <QVariantMap>

#include "display/barcode_scanner/barcode_scanner_logging.h"
#include "domain/navigation/navigator.h"
#include "platform/scanner/scan_source.h"

SimpleBarcodeScannerPageController::SimpleBarcodeScannerPageController(
    std::function<void(const QStringList&)> onScan, std::shared_ptr<ScanSourceFactory> camera,
    Navigator& navigator, QObject* parent)
    : QObject(parent), onScan_(std::move(onScan)), camera_(std::move(camera)), navigator_(navigator) {}

SimpleBarcodeScannerPageController::~SimpleBarcodeScannerPageController() = default;

QObject* SimpleBarcodeScannerPageController::camera() const {
  return camera_.get();
}

void SimpleBarcodeScannerPageController::scanned(const QVariantList& capture) {
  if (scanned_) return;
  QStringList codes;
  for (const QVariant& code : capture) codes << code.toMap().value(QStringLiteral("rawValue")).toString();
  if (codes.isEmpty()) return;
  scanned_ = true;
  qCDebug(lcDisplayBarcodeScanner) << "a scan hands over" << codes.size() << "code(s)";
  if (onScan_) onScan_(codes);
}

void SimpleBarcodeScannerPageController::back() {
  navigator_.pop();
}
