#pragma once

#include <QtQml/qqml.h>
#include <QObject>

// How a modal sheet follows the finger. `value` is the open fraction (0
// closed, 1 open); the component animates to what dragEnd answers. Drags
// are ignored while the sheet is already closing.
class BottomSheetDrag : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY changed)
  Q_PROPERTY(bool closing READ closing WRITE setClosing NOTIFY changed)
  Q_PROPERTY(bool dragged READ dragged NOTIFY changed)

 public:
  enum class Release { ignored, reopen, close };
  Q_ENUM(Release)

  // The answer of a release: where the sheet goes and, when closing from
  // an open position, the fling velocity in open fractions per second.
  struct End {
    Release release = Release::ignored;
    double flingVelocity = 0;
    bool fling = false;
  };

  explicit BottomSheetDrag(QObject* parent = nullptr);

  // The content may take up to this share of the area's height; taller
  // content scrolls inside it.
  static constexpr double kMaxHeightShare = 0.9;
  static constexpr double kFlingSpeed = 700;  // pixels per second, downwards
  Q_INVOKABLE static double contentHeight(double natural, double areaHeight);

  double value() const { return value_; }
  void setValue(double value);
  bool closing() const { return closing_; }
  void setClosing(bool closing);
  bool dragged() const { return dragged_; }

  Q_INVOKABLE void dragStart();
  // `dy` downwards positive, in pixels; `contentHeight` the sheet's height.
  Q_INVOKABLE void dragUpdate(double dy, double contentHeight);
  End dragEnd(double downwardSpeed, double contentHeight);
  // dragEnd for QML: {release, fling, flingVelocity}.
  Q_INVOKABLE QVariantMap release(double downwardSpeed, double contentHeight);

 signals:
  void changed();

 private:
  double value_ = 1;
  bool closing_ = false;
  bool dragged_ = false;
};
