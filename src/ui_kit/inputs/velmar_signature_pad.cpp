/*
 * Collects mouse input as a list of strokes, each a list of points in the pad's own coordinates,
 * and draws them on screen or into a PNG. A press opens a stroke, while moves and the release
 * extend the last one; each accepted point schedules a repaint and emits strokesChanged. Painting
 * and export share draw(), so both render the same strokes with the same pen.
 */
#include "ui_kit/inputs/velmar_signature_pad.h"

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

VelmarSignaturePad::VelmarSignaturePad(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setAntialiasing(true);
  connect(this, &VelmarSignaturePad::penChanged, this, [this] { update(); });
}

void VelmarSignaturePad::setDisabled(bool disabled) {
  if (disabled_ == disabled) return;
  disabled_ = disabled;
  setAcceptedMouseButtons(disabled ? Qt::NoButton : Qt::LeftButton);
  emit disabledChanged();
}

int VelmarSignaturePad::pointCount() const {
  int count = 0;
  for (const auto& stroke : strokes_) count += static_cast<int>(stroke.size());
  return count;
}

void VelmarSignaturePad::clear() {
  if (strokes_.isEmpty()) return;
  strokes_.clear();
  update();
  emit strokesChanged();
}

void VelmarSignaturePad::addPoint(QPointF point, bool startsStroke) {
  if (disabled_) return;
  // A move or release may arrive when no stroke exists, for example after clear() in mid-drag; it
  // then opens one, because last() needs a non-empty list.
  if (startsStroke || strokes_.isEmpty()) strokes_.append(QVector<QPointF>());
  strokes_.last().append(point);
  update();
  emit strokesChanged();
}

void VelmarSignaturePad::mousePressEvent(QMouseEvent* event) {
  if (disabled_) {
    event->ignore();
    return;
  }
  addPoint(event->position(), true);
  event->accept();
}

void VelmarSignaturePad::mouseMoveEvent(QMouseEvent* event) { addPoint(event->position(), false); }

void VelmarSignaturePad::mouseReleaseEvent(QMouseEvent* event) { addPoint(event->position(), false); }

void VelmarSignaturePad::paint(QPainter* painter) { draw(painter); }

void VelmarSignaturePad::draw(QPainter* painter) const {
  painter->setRenderHint(QPainter::Antialiasing);
  QPen pen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter->setPen(pen);
  for (const auto& stroke : strokes_) {
    // A path holding just its start point has no segment to stroke, so a lone point is drawn on
    // its own.
    if (stroke.size() == 1) {
      painter->drawPoint(stroke.first());
      continue;
    }
    QPainterPath path(stroke.first());
    for (qsizetype i = 1; i < stroke.size(); ++i) path.lineTo(stroke[i]);
    painter->drawPath(path);
  }
}

QByteArray VelmarSignaturePad::toPng() const {
  if (isEmpty()) return {};
  // Rounds up and keeps at least one pixel each way, since a painter cannot work on an empty
  // image; a pad of 200.4 by 80 gives 201 by 80.
  QImage image(qMax(1, qCeil(width())), qMax(1, qCeil(height())), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  draw(&painter);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}
