#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

struct ScannedBarcode;

// The scanner page's window: 150 wide and 250 high, centred in the camera
// view; only codes that lie wholly inside it count.
namespace ScanWindow {

QRectF of(const QSizeF& view);
QList<ScannedBarcode> inside(const QList<ScannedBarcode>& capture, const QRectF& window);

}  // namespace ScanWindow
