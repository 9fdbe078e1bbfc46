/*
 * Computes the centred scan window and filters a capture by it, keeping the codes in their order.
 */
#include "ui_kit/scanner/scan_window.h"

#include "platform/scanner/scan_source.h"

namespace ScanWindow {

namespace {

constexpr double kWidth = 150;
constexpr double kHeight = 250;

}  // namespace

QRectF of(const QSizeF& view) {
  // A 400 by 800 view puts the window at (125, 275).
  return {(view.width() - kWidth) / 2, (view.height() - kHeight) / 2, kWidth, kHeight};
}

QList<ScannedBarcode> inside(const QList<ScannedBarcode>& capture, const QRectF& window) {
  QList<ScannedBarcode> kept;
  for (const ScannedBarcode& code : capture) {
    // Bounds that touch the window's edge still count.
    if (window.contains(code.bounds)) kept.append(code);
  }
  return kept;
}

}  // namespace ScanWindow
