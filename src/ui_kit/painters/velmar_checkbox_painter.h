#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>

#include <utility>

// The kit checkbox's face: a 28-pixel box centred in the item, morphing
// between unchecked, checked and mixed as `position` runs from 0 to 1 after
// a change from `previousValue` to `value`. Values: 0 unchecked, 1 checked,
// 2 mixed.
class VelmarCheckboxPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int value MEMBER value_ NOTIFY changed)
  Q_PROPERTY(int previousValue MEMBER previousValue_ NOTIFY changed)
  Q_PROPERTY(double position MEMBER position_ NOTIFY changed)
  Q_PROPERTY(QColor activeFill MEMBER activeFill_ NOTIFY changed)
  Q_PROPERTY(QColor inactiveFill MEMBER inactiveFill_ NOTIFY changed)
  Q_PROPERTY(QColor checkColor MEMBER checkColor_ NOTIFY changed)
  Q_PROPERTY(QColor activeSide MEMBER activeSide_ NOTIFY changed)
  Q_PROPERTY(double activeSideWidth MEMBER activeSideWidth_ NOTIFY changed)
  Q_PROPERTY(QColor inactiveSide MEMBER inactiveSide_ NOTIFY changed)
  Q_PROPERTY(double inactiveSideWidth MEMBER inactiveSideWidth_ NOTIFY changed)
  Q_PROPERTY(double boxSide READ boxSide NOTIFY changed)

 public:
  static constexpr double kEdge = 28;
  enum Value { unchecked = 0, checked = 1, mixed = 2 };

  explicit VelmarCheckboxPainter(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

  // The box at progress t: full size at 0 and 1, inset by 1 on every side
  // half-way.
  static QRectF outerRect(QPointF origin, double t);
  static QColor fillAt(double t, const QColor& inactive, const QColor& active);
  // The box's progress and whether the mark is drawn, for the current state.
  double boxProgress() const;
  double boxSide() const { return outerRect({}, boxProgress()).width(); }

 signals:
  void changed();

 private:
  void drawCheck(QPainter* painter, QPointF origin, double s) const;
  void drawDash(QPainter* painter, QPointF origin, double s) const;
  void drawBox(QPainter* painter, const QRectF& rect, const QColor& fill, const QColor& side,
               double width) const;

  int value_ = unchecked;
  int previousValue_ = unchecked;
  double position_ = 1;
  QColor activeFill_;
  QColor inactiveFill_ = Qt::transparent;
  QColor checkColor_;
  QColor activeSide_ = Qt::transparent;
  double activeSideWidth_ = 0;
  QColor inactiveSide_;
  double inactiveSideWidth_ = 2;
};
