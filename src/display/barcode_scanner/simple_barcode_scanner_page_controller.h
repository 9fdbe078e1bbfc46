#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

class Navigator;
class ScanSourceFactory;

// The scanner page: its camera and the opener's action, which takes the raw
// texts of the first capture once; the page stays until its opener or the
// back button leaves it.
//
// Lives per screen, owned by the view that shows it; the camera it hands
// the kit's scanner is made when the page opens and freed with it.
class SimpleBarcodeScannerPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the scanner page's route")
  Q_PROPERTY(QObject* camera READ camera CONSTANT)

 public:
  SimpleBarcodeScannerPageController(std::function<void(const QStringList&)> onScan,
                                     std::shared_ptr<ScanSourceFactory> camera, Navigator& navigator,
                                     QObject* parent = nullptr);
  ~SimpleBarcodeScannerPageController() override;

  QObject* camera() const;

  // [{rawValue}] of the kit's scanner.
  Q_INVOKABLE void scanned(const QVariantList& capture);
  Q_INVOKABLE void back();

 private:
  std::function<void(const QStringList&)> onScan_;
  std::shared_ptr<ScanSourceFactory> camera_;
  Navigator& navigator_;
  bool scanned_ = false;
};
