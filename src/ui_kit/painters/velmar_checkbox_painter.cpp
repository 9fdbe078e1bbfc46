/*
 * Draws the checkbox for any point of a transition. When either end is unchecked, boxProgress
 * gives one value that drives the box's inset, fill and border, and the mark grows only in its
 * second half. Between the two marked states the box stays filled while the old mark shrinks away
 * and the new one grows. Property changes arrive through one signal that the constructor ties to a
 * repaint.
 */
#include "ui_kit/painters/velmar_checkbox_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "ui_kit/theme/velmar_color.h"

VelmarCheckboxPainter::VelmarCheckboxPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &VelmarCheckboxPainter::changed, this, [this] { update(); });
}

QRectF VelmarCheckboxPainter::outerRect(QPointF origin, double t) {
  // The inset peaks at 1 when t is 0.5, so the 28 edge shrinks to 26 there and is back to 28 at t
  // = 1.
  const double inset = 1 - std::abs(t - 0.5) * 2;
  return QRectF(origin.x() + inset, origin.y() + inset, kEdge - 2 * inset, kEdge - 2 * inset);
}

QColor VelmarCheckboxPainter::fillAt(double t, const QColor& inactive, const QColor& active) {
  // The blend finishes in the first quarter: t = 0.125 is half-way, and from 0.25 on the fill is
  // fully active.
  return t >= 0.25 ? active : VelmarColor::lerp(inactive, active, t * 4);
}

double VelmarCheckboxPainter::boxProgress() const {
  const double t0 = std::clamp(position_, 0.0, 1.0);
  // Progress runs backwards on the way to unchecked: position 0.2 gives 0.8.
  if (previousValue_ == unchecked || value_ == unchecked) return value_ == unchecked ? 1 - t0 : t0;
  return 1;
}

void VelmarCheckboxPainter::drawBox(QPainter* p, const QRectF& rect, const QColor& fill, const QColor& side,
                                    double width) const {
  p->setPen(Qt::NoPen);
  p->setBrush(fill);
  p->drawRoundedRect(rect, 2, 2);
  if (width <= 0 || side.alpha() == 0) return;
  p->setBrush(Qt::NoBrush);
  p->setPen(QPen(side, width));
  // A pen is centred on its path, so moving the path in by half the width keeps the whole stroke
  // inside the box.
  const double half = width / 2;
  p->drawRoundedRect(rect.adjusted(half, half, -half, -half), 2, 2);
}

void VelmarCheckboxPainter::drawCheck(QPainter* p, QPointF o, double s) const {
  const QPointF a = o + QPointF(0.25 * kEdge, 0.5 * kEdge);
  const QPointF b = o + QPointF(0.45 * kEdge, 0.65 * kEdge);
  const QPointF c = o + QPointF(0.75 * kEdge, 0.35 * kEdge);
  QPainterPath path(a);
  // The first half of s draws the short arm and the second half the long one: s = 0.25 stops
  // midway from a to b.
  if (s < 0.5) {
    path.lineTo(a + (b - a) * (2 * s));
  } else {
    path.lineTo(b);
    path.lineTo(b + (c - b) * ((s - 0.5) * 2));
  }
  p->setBrush(Qt::NoBrush);
  p->setPen(QPen(checkColor_, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p->drawPath(path);
}

void VelmarCheckboxPainter::drawDash(QPainter* p, QPointF o, double s) const {
  const QPointF left = o + QPointF(0.3 * kEdge, 0.5 * kEdge);
  const QPointF right = o + QPointF(0.7 * kEdge, 0.5 * kEdge);
  const QPointF mid = (left + right) / 2;
  p->setPen(QPen(checkColor_, 2));
  // Both ends start at the middle and spread outwards, so s = 0 has no length and s = 1 spans left
  // to right.
  p->drawLine(left + (mid - left) * (1 - s), mid + (right - mid) * s);
}

void VelmarCheckboxPainter::paint(QPainter* p) {
  const QPointF origin = boundingRect().center() - QPointF(kEdge / 2, kEdge / 2);
  const double t0 = std::clamp(position_, 0.0, 1.0);
  if (previousValue_ == unchecked || value_ == unchecked) {
    const double t = boxProgress();
    const QRectF rect = outerRect(origin, t);
    const QColor fill = fillAt(t, inactiveFill_, activeFill_);
    if (t <= 0.5) {
      const QColor side = VelmarColor::lerp(inactiveSide_, activeSide_, t);
      drawBox(p, rect, fill, side, inactiveSideWidth_ + (activeSideWidth_ - inactiveSideWidth_) * t);
      return;
    }
    drawBox(p, rect, fill, activeSide_, activeSideWidth_);
    // Stretches the second half of the progress to a full 0 to 1 for the mark: t = 0.75 gives 0.5.
    const double s = (t - 0.5) * 2;
    if (previousValue_ == mixed || value_ == mixed)
      drawDash(p, origin, s);
    else
      drawCheck(p, origin, s);
    return;
  }
  drawBox(p, outerRect(origin, 1), activeFill_, activeSide_, activeSideWidth_);
  if (t0 <= 0.5) {
    // The old mark plays in reverse and is gone at t0 = 0.5, where the new one starts from
    // nothing, so the two never overlap.
    const double s = 1 - 2 * t0;
    if (previousValue_ == checked)
      drawCheck(p, origin, s);
    else
      drawDash(p, origin, s);
  } else {
    const double s = (t0 - 0.5) * 2;
    if (value_ == checked)
      drawCheck(p, origin, s);
    else
      drawDash(p, origin, s);
  }
}
