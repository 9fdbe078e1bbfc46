#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QVector>

// The surface a guest signs on. The strokes are kept as points, so the owner
// can tell an empty pad and export the drawing as a PNG.
class VelmarSignaturePad : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool disabled READ disabled WRITE setDisabled NOTIFY disabledChanged)
  Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY strokesChanged)
  Q_PROPERTY(int pointCount READ pointCount NOTIFY strokesChanged)
  Q_PROPERTY(QColor penColor MEMBER penColor_ NOTIFY penChanged)
  Q_PROPERTY(double penWidth MEMBER penWidth_ NOTIFY penChanged)

 public:
  explicit VelmarSignaturePad(QQuickItem* parent = nullptr);

  bool disabled() const { return disabled_; }
  void setDisabled(bool disabled);
  bool isEmpty() const { return pointCount() == 0; }
  int pointCount() const;
  const QList<QVector<QPointF>>& strokes() const { return strokes_; }

  Q_INVOKABLE void clear();
  // The drawing on a transparent background, the pad's size; empty bytes
  // for an empty pad.
  Q_INVOKABLE QByteArray toPng() const;

  void paint(QPainter* painter) override;

 signals:
  void disabledChanged();
  void strokesChanged();
  void penChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void addPoint(QPointF point, bool startsStroke);
  void draw(QPainter* painter) const;

  bool disabled_ = false;
  QColor penColor_ = Qt::black;
  double penWidth_ = 3;
  QList<QVector<QPointF>> strokes_;
};
