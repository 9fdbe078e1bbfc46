#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

#include <memory>

// One code the camera decoded: its raw text and where it sits in the
// camera view, in the view's own coordinates.
struct ScannedBarcode {
  QString rawValue;
  QRectF bounds;
};

// The camera behind the barcode scanner page. A source reports each camera
// frame's codes through `detected` while it runs; destroying it frees the
// camera.
class ScanSource : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual bool available() const = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool running() const = 0;

 signals:
  void detected(const QList<ScannedBarcode>& capture);
};

// Makes the source a scanner page owns for as long as it is shown.
class ScanSourceFactory : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual std::unique_ptr<ScanSource> create() = 0;
};
