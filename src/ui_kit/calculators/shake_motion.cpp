/*
 * Computes the swing of a shake and lets one run at a time: begin refuses until finish has been
 * called.
 */
#include "ui_kit/calculators/shake_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void ShakeMotion::setShakeOffset(double offset) {
  if (offset == shakeOffset_) return;
  shakeOffset_ = offset;
  emit shapeChanged();
}

void ShakeMotion::setShakeCount(int count) {
  if (count == shakeCount_) return;
  shakeCount_ = count;
  emit shapeChanged();
}

double ShakeMotion::offsetAt(double progress) const {
  const double p = std::clamp(progress, 0.0, 1.0);
  // With offset 10 and count 3, progress 1/12 gives sin(π/2), the full 10; progress 1 ends at
  // about 0.
  return shakeOffset_ * std::sin(2 * std::numbers::pi * shakeCount_ * p);
}

bool ShakeMotion::begin() {
  if (shaking_) return false;
  shaking_ = true;
  ++started_;
  emit shakingChanged();
  return true;
}

void ShakeMotion::finish() {
  if (!shaking_) return;
  shaking_ = false;
  emit shakingChanged();
}
