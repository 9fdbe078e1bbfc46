/*
 * Runs one scan from opening the source to delivering the codes. open creates and starts the
 * source, onDetected filters each capture by the window for the current view size, and the first
 * match ends the scan.
 */
#include "ui_kit/scanner/simple_barcode_scanner_controller.h"

#include <QVariantMap>

#include "platform/scanner/no_camera_scan_source.h"
#include "ui_kit/scanner/scan_window.h"

SimpleBarcodeScannerController::SimpleBarcodeScannerController(QObject* parent) : QObject(parent) {}

SimpleBarcodeScannerController::~SimpleBarcodeScannerController() {
  if (source_) source_->stop();
}

void SimpleBarcodeScannerController::open(QObject* factory) {
  // A second call keeps the running source.
  if (source_) return;
  auto* given = qobject_cast<ScanSourceFactory*>(factory);
  NoCameraScanSourceFactory own;
  // A null or foreign object fails the cast and gets the fallback, as does a factory that creates
  // nothing.
  source_ = given ? given->create() : own.create();
  if (!source_) source_ = own.create();
  // Connected before start, so a detection reported while starting is not missed.
  connect(source_.get(), &ScanSource::detected, this, &SimpleBarcodeScannerController::onDetected);
  source_->start();
  emit sourceChanged();
}

void SimpleBarcodeScannerController::setViewSize(const QSizeF& size) {
  if (size == viewSize_) return;
  viewSize_ = size;
  emit viewSizeChanged();
}

QRectF SimpleBarcodeScannerController::scanWindow() const { return ScanWindow::of(viewSize_); }

bool SimpleBarcodeScannerController::available() const { return source_ && source_->available(); }

void SimpleBarcodeScannerController::onDetected(const QList<ScannedBarcode>& capture) {
  if (scanned_) return;
  const QList<ScannedBarcode> kept = ScanWindow::inside(capture, scanWindow());
  if (kept.isEmpty()) return;
  // Set before stopping, so a detection raised during stop returns at the top.
  scanned_ = true;
  source_->stop();
  emit scannedChanged();
  QVariantList codes;
  for (const ScannedBarcode& code : kept) codes.append(QVariantMap{{QStringLiteral("rawValue"), code.rawValue}});
  emit captured(codes);
}
