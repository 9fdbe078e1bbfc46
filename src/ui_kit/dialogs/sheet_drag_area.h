#pragma once

#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QVariantMap>

class BottomSheetDrag;

// The touch surface of a modal sheet: feeds vertical drags to its
// BottomSheetDrag and, on release, the downward speed measured from the
// events' own timestamps, so a fling is told from a slow release however
// fast the machine runs.
class SheetDragArea : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(BottomSheetDrag* drag READ drag WRITE setDrag NOTIFY dragChanged)
  Q_PROPERTY(double sheetHeight READ sheetHeight WRITE setSheetHeight NOTIFY sheetHeightChanged)

 public:
  explicit SheetDragArea(QQuickItem* parent = nullptr);

  BottomSheetDrag* drag() const { return drag_; }
  void setDrag(BottomSheetDrag* drag);
  double sheetHeight() const { return sheetHeight_; }
  void setSheetHeight(double height);

  // The speed of the last movement; a finger that rested before lifting
  // has none.
  static double releaseSpeed(double lastSpeed, double restMs);

 signals:
  void dragChanged();
  void sheetHeightChanged();
  // The answer of BottomSheetDrag::release: {release, fling, flingVelocity}.
  void released(const QVariantMap& end);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;

 private:
  void track(double y, quint64 timestamp);

  BottomSheetDrag* drag_ = nullptr;
  double sheetHeight_ = 0;
  bool active_ = false;
  double lastY_ = 0;
  quint64 lastTime_ = 0;
  double speed_ = 0;
};
