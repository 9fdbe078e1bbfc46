#pragma once

#include <QtQml/qqml.h>
#include <QObject>

// The rule of a refusing shake: how far the shaken view stands from its
// place at each moment of one shake, and that a shake asked for while one
// runs is not started again (a second refusal must not lengthen the first).
class ShakeMotion : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double shakeOffset READ shakeOffset WRITE setShakeOffset NOTIFY shapeChanged)
  Q_PROPERTY(int shakeCount READ shakeCount WRITE setShakeCount NOTIFY shapeChanged)
  Q_PROPERTY(int durationMs READ durationMs CONSTANT)
  Q_PROPERTY(bool shaking READ shaking NOTIFY shakingChanged)
  Q_PROPERTY(int started READ started NOTIFY shakingChanged)

 public:
  explicit ShakeMotion(QObject* parent = nullptr) : QObject(parent) {}

  double shakeOffset() const { return shakeOffset_; }
  void setShakeOffset(double offset);
  int shakeCount() const { return shakeCount_; }
  void setShakeCount(int count);
  int durationMs() const { return 400; }
  bool shaking() const { return shaking_; }
  // Shakes begun so far.
  int started() const { return started_; }

  // Offset × sin(2π × count × progress), progress from 0 to 1.
  Q_INVOKABLE double offsetAt(double progress) const;
  // False, and nothing changes, while a shake runs.
  Q_INVOKABLE bool begin();
  Q_INVOKABLE void finish();

 signals:
  void shapeChanged();
  void shakingChanged();

 private:
  double shakeOffset_ = 10;
  int shakeCount_ = 3;
  bool shaking_ = false;
  int started_ = 0;
};
