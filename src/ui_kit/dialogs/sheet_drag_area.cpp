/*
 * Turns a left-button press and what follows it into calls on BottomSheetDrag: a start, an update
 * per vertical movement, and a release whose answer goes out through released(). active_ marks the
 * drag in progress, and the last position, time and speed carry over from one event to the next.
 * Losing the grab ends the drag too, with speed 0.
 */
#include "ui_kit/dialogs/sheet_drag_area.h"

#include <QMouseEvent>

#include "ui_kit/dialogs/bottom_sheet_drag.h"

namespace {
// A rest this long before lifting the finger is no fling.
constexpr double kRestMs = 100;
}  // namespace

SheetDragArea::SheetDragArea(QQuickItem* parent) : QQuickItem(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
}

void SheetDragArea::setDrag(BottomSheetDrag* drag) {
  if (drag == drag_) return;
  drag_ = drag;
  emit dragChanged();
}

void SheetDragArea::setSheetHeight(double height) {
  if (height == sheetHeight_) return;
  sheetHeight_ = height;
  emit sheetHeightChanged();
}

// The limit is exclusive: a rest of 100 ms keeps the speed, 101 ms gives 0.
double SheetDragArea::releaseSpeed(double lastSpeed, double restMs) { return restMs > kRestMs ? 0 : lastSpeed; }

void SheetDragArea::mousePressEvent(QMouseEvent* event) {
  if (!drag_ || drag_->closing()) {
    event->ignore();
    return;
  }
  active_ = true;
  // Scene coordinates do not shift when the sheet carries this item along, as item-local ones
  // would.
  lastY_ = event->scenePosition().y();
  lastTime_ = event->timestamp();
  speed_ = 0;
  drag_->dragStart();
  event->accept();
}

void SheetDragArea::track(double y, quint64 timestamp) {
  const double dy = y - lastY_;
  // Timestamps are in milliseconds, so this gives pixels per second, positive downwards: 12 px in
  // 8 ms is 1500. Events with equal timestamps keep the former speed, which avoids dividing by
  // zero.
  if (timestamp > lastTime_) speed_ = dy * 1000.0 / static_cast<double>(timestamp - lastTime_);
  if (dy != 0) drag_->dragUpdate(dy, sheetHeight_);
  lastY_ = y;
  lastTime_ = timestamp;
}

void SheetDragArea::mouseMoveEvent(QMouseEvent* event) {
  if (!active_ || !drag_) return;
  track(event->scenePosition().y(), event->timestamp());
  event->accept();
}

void SheetDragArea::mouseReleaseEvent(QMouseEvent* event) {
  if (!active_ || !drag_) return;
  // Cleared first, so an ungrab arriving after this does not release the drag a second time.
  active_ = false;
  const double y = event->scenePosition().y();
  double speed = 0;
  if (y != lastY_) {
    track(y, event->timestamp());
    speed = speed_;
  } else {
    speed = releaseSpeed(speed_, static_cast<double>(event->timestamp() - lastTime_));
  }
  event->accept();
  emit released(drag_->release(speed, sheetHeight_));
}

void SheetDragArea::mouseUngrabEvent() {
  if (!active_ || !drag_) return;
  active_ = false;
  emit released(drag_->release(0, sheetHeight_));
}
