/*
 * Paints a ruled grid over the whole item. The setters ignore unchanged values, store accepted
 * ones, emit the shared signal and request a repaint; a size change requests one too, because the
 * number of lines follows the item's size.
 */
#include "ui_kit/painters/grid_paper_painter.h"

#include <QPainter>

GridPaperPainter::GridPaperPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
  connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void GridPaperPainter::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  emit changed();
  update();
}

void GridPaperPainter::setInterval(double interval) {
  // Zero or negative spacing is refused because paint advances by interval / subdivisions and a
  // step of zero would never end its loops.
  if (interval == interval_ || interval <= 0) return;
  interval_ = interval;
  emit changed();
  update();
}

void GridPaperPainter::setSubdivisions(int subdivisions) {
  if (subdivisions == subdivisions_ || subdivisions < 1) return;
  subdivisions_ = subdivisions;
  emit changed();
  update();
}

void GridPaperPainter::paint(QPainter* painter) {
  if (color_.alpha() == 0) return;
  // With interval 100 and subdivisions 10 the step is 10, so indices 0, 10 and 20 get the 1.0 pen
  // and those between get 0.5.
  const double step = interval_ / subdivisions_;
  auto lineWidth = [&](int index) { return index % subdivisions_ == 0 ? 1.0 : 0.5; };
  int index = 0;
  for (double x = 0; x <= width(); x += step, ++index) {
    painter->setPen(QPen(color_, lineWidth(index)));
    painter->drawLine(QPointF(x, 0), QPointF(x, height()));
  }
  index = 0;
  for (double y = 0; y <= height(); y += step, ++index) {
    painter->setPen(QPen(color_, lineWidth(index)));
    painter->drawLine(QPointF(0, y), QPointF(width(), y));
  }
}
