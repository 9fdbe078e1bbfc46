#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QList>
#include <QQuickPaintedItem>

// A ring 18 wide inside the item, shaded by a sweep through `colors` that
// starts at the bottom and runs clockwise.
class GradientArcPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QList<QColor> colors MEMBER colors_ NOTIFY colorsChanged)

 public:
  explicit GradientArcPainter(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

 signals:
  void colorsChanged();

 private:
  QList<QColor> colors_;
};
