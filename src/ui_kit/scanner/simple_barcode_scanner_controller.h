#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>

#include <memory>

#include "platform/scanner/scan_source.h"

// The scanner page's camera: made when the page opens, from the page's
// factory or, without one, this terminal's own (which has no camera), and
// freed with the page. The first capture with a code inside the window
// stops the camera before the page hears of it, so the page's callback
// never meets a second capture.
class SimpleBarcodeScannerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
  Q_PROPERTY(QRectF scanWindow READ scanWindow NOTIFY viewSizeChanged)
  Q_PROPERTY(bool available READ available NOTIFY sourceChanged)
  Q_PROPERTY(bool scanned READ scanned NOTIFY scannedChanged)

 public:
  explicit SimpleBarcodeScannerController(QObject* parent = nullptr);
  ~SimpleBarcodeScannerController() override;

  // `factory` is a ScanSourceFactory or nothing.
  Q_INVOKABLE void open(QObject* factory);

  QSizeF viewSize() const { return viewSize_; }
  void setViewSize(const QSizeF& size);
  QRectF scanWindow() const;
  bool available() const;
  bool scanned() const { return scanned_; }

 signals:
  void viewSizeChanged();
  void sourceChanged();
  void scannedChanged();
  // [{rawValue}] of the codes inside the window, once.
  void captured(const QVariantList& capture);

 private:
  void onDetected(const QList<ScannedBarcode>& capture);

  std::unique_ptr<ScanSource> source_;
  QSizeF viewSize_;
  bool scanned_ = false;
};
