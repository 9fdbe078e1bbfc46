/*
 * Draws the logo in fixed canvas coordinates and lets the painter's transform fit it to the item.
 * drawingRect computes the fitted area, which paint uses for its transform and QML can read as a
 * property. Resizing announces a new area, while switching the variant only repaints.
 */
#include "ui_kit/painters/velmar_logo_painter.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

#include "ui_kit/theme/role_palette.h"

namespace {

constexpr double kCanvasWidth = 169;
constexpr double kCanvasHeight = 166;

}  // namespace

VelmarLogoPainter::VelmarLogoPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &VelmarLogoPainter::variantChanged, this, [this] { update(); });
}

QRectF VelmarLogoPainter::drawingRect() const {
  const QRectF box = boundingRect();
  // The smaller ratio keeps the canvas whole and its aspect intact: a 338 by 166 item gives min(2,
  // 1) = 1 and leaves 84.5 free on the left and right.
  const double scale = std::min(box.width() / kCanvasWidth, box.height() / kCanvasHeight);
  const double w = kCanvasWidth * scale;
  const double h = kCanvasHeight * scale;
  return QRectF(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
}

void VelmarLogoPainter::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  // The area is in the item's own coordinates, so moving the item without resizing it changes
  // nothing.
  if (newGeometry.size() != oldGeometry.size()) emit drawingRectChanged();
}

void VelmarLogoPainter::paint(QPainter* p) {
  const QRectF target = drawingRect();
  // An item with no area yields an empty target, so painting ends before any scaling by zero.
  if (target.isEmpty()) return;
  p->translate(target.topLeft());
  p->scale(target.width() / kCanvasWidth, target.height() / kCanvasHeight);

  const QColor blue = RolePalette::steady(ColorRole::brandBlue);
  p->setPen(QPen(blue, 9));
  p->setBrush(Qt::NoBrush);
  p->drawRoundedRect(QRectF(22, 10, 125, 92), 30, 30);

  QFont font(QStringLiteral("Montserrat"));
  font.setPixelSize(38);
  font.setWeight(QFont::Bold);
  p->setFont(font);
  p->setPen(blue);
  p->drawText(QRectF(0, 104, kCanvasWidth, 44), Qt::AlignCenter, QStringLiteral("Velmar"));

  p->setPen(Qt::NoPen);
  if (!variant_) {
    p->setBrush(RolePalette::steady(ColorRole::brandGrey));
    p->drawRoundedRect(QRectF(128, 148, 30, 12), 6, 6);
    return;
  }
  p->setBrush(RolePalette::steady(ColorRole::brandDots));
  // Each dot is 9 wide and starts 12 after the last, at 126, 138 and 150, which leaves gaps of 3.
  for (int i = 0; i < 3; ++i) p->drawEllipse(QRectF(126 + i * 12, 149, 9, 9));
}
