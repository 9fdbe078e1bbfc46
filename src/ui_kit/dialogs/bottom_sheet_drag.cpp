/*
 * Turns finger movement into the sheet's open fraction and decides on release whether it reopens
 * or closes. Moves are divided by the sheet's height, so value_ stays between 0 and 1 whatever its
 * size. dragEnd() decides and marks the sheet as closing, after which further drags are ignored
 * until setClosing(false); release() packs the same answer into a map.
 */
#include "ui_kit/dialogs/bottom_sheet_drag.h"

#include <QVariantMap>

#include <algorithm>

BottomSheetDrag::BottomSheetDrag(QObject* parent) : QObject(parent) {}

double BottomSheetDrag::contentHeight(double natural, double areaHeight) {
  // In an area 1000 high, content of 1200 gets 900. The inner max keeps the upper bound from
  // falling below 0, which std::clamp does not allow.
  return std::clamp(natural, 0.0, std::max(0.0, areaHeight * kMaxHeightShare));
}

void BottomSheetDrag::setValue(double value) {
  value = std::clamp(value, 0.0, 1.0);
  if (value == value_) return;
  value_ = value;
  emit changed();
}

void BottomSheetDrag::setClosing(bool closing) {
  if (closing == closing_) return;
  closing_ = closing;
  emit changed();
}

void BottomSheetDrag::dragStart() {
  dragged_ = true;
  emit changed();
}

void BottomSheetDrag::dragUpdate(double dy, double contentHeight) {
  if (closing_ || contentHeight <= 0) return;
  // Downwards is positive and closes: 100 pixels on a sheet 400 high take the value from 1 to
  // 0.75.
  setValue(value_ - dy / contentHeight);
}

BottomSheetDrag::End BottomSheetDrag::dragEnd(double downwardSpeed, double contentHeight) {
  End end;
  if (closing_) return end;
  dragged_ = false;
  // A fast downward release closes from whatever position. At 1400 pixels per second on a height
  // of 400 the velocity is -3.5, negative because the value falls. Without a height the position
  // decides instead.
  if (downwardSpeed > kFlingSpeed && contentHeight > 0) {
    end.release = Release::close;
    end.fling = value_ > 0;
    end.flingVelocity = -downwardSpeed / contentHeight;
  } else if (value_ < 0.5) {
    end.release = Release::close;
    // At 0 there is no distance left to travel, so no fling is asked for.
    end.fling = value_ > 0;
    end.flingVelocity = -1;
  } else {
    end.release = Release::reopen;
  }
  if (end.release == Release::close) closing_ = true;
  emit changed();
  return end;
}

QVariantMap BottomSheetDrag::release(double downwardSpeed, double contentHeight) {
  const End end = dragEnd(downwardSpeed, contentHeight);
  return {{QStringLiteral("release"), static_cast<int>(end.release)},
          {QStringLiteral("fling"), end.fling},
          {QStringLiteral("flingVelocity"), end.flingVelocity}};
}
