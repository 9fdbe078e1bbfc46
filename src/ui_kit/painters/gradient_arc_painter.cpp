#include "ui_kit/painters/gradient_arc_painter.h"

#include <QConicalGradient>
#include <QPainter>

GradientArcPainter::GradientArcPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &GradientArcPainter::colorsChanged, this, [this] { update(); });
}

void GradientArcPainter::paint(QPainter* p) {
  if (colors_.isEmpty()) return;
  constexpr double kStroke = 18;
  const QRectF box = boundingRect();
  const double diameter = box.width() - kStroke;
  const QRectF circle(box.center().x() - diameter / 2, box.center().y() - diameter / 2, diameter, diameter);
  // Qt's conical gradient runs counter-clockwise from its angle, so the stops
  // go in reverse from the bottom (270 degrees) to run clockwise.
  QConicalGradient gradient(box.center(), 270);
  const int n = colors_.size();
  for (int i = 0; i < n; ++i) gradient.setColorAt(n == 1 ? 0 : 1.0 - double(i) / (n - 1), colors_[i]);
  p->setPen(QPen(QBrush(gradient), kStroke, Qt::SolidLine, Qt::RoundCap));
  p->setBrush(Qt::NoBrush);
  p->drawEllipse(circle);
}
