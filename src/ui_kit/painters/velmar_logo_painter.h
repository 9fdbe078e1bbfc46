#pragma once

#include <QtQml/qqml.h>
#include <QQuickPaintedItem>
#include <QRectF>

// The terminal's own logo mark: a rounded outline over the word "Velmar" in
// blue with a small grey suffix at its lower right (one shape, or three for
// the variant), drawn on a 169 by 166 canvas scaled to fit the item.
class VelmarLogoPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool variant MEMBER variant_ NOTIFY variantChanged)
  Q_PROPERTY(QRectF drawingRect READ drawingRect NOTIFY drawingRectChanged)

 public:
  explicit VelmarLogoPainter(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
  // Where the canvas lands inside the item, aspect kept.
  QRectF drawingRect() const;

 signals:
  void variantChanged();
  void drawingRectChanged();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  bool variant_ = false;
};
