/*
 * Declares a painted item with three QML properties that share one change signal, so a binding on
 * one of them is re-evaluated when another changes.
 */
#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QQuickPaintedItem>

// Grid paper: a major line every interval and `subdivisions` thinner lines
// between, in one colour.
class GridPaperPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
  Q_PROPERTY(double interval READ interval WRITE setInterval NOTIFY changed)
  Q_PROPERTY(int subdivisions READ subdivisions WRITE setSubdivisions NOTIFY changed)

 public:
  explicit GridPaperPainter(QQuickItem* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(const QColor& color);
  double interval() const { return interval_; }
  void setInterval(double interval);
  int subdivisions() const { return subdivisions_; }
  void setSubdivisions(int subdivisions);

  void paint(QPainter* painter) override;

 signals:
  void changed();

 private:
  // Fully transparent until a colour is set, and paint returns early for alpha 0, so a fresh item
  // draws nothing.
  QColor color_ = Qt::transparent;
  double interval_ = 100;
  // Stays at 1 or more through the setter, since paint divides by it and takes a remainder with
  // it.
  int subdivisions_ = 10;
};
