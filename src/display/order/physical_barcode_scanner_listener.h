#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

// Collects what a keyboard-wedge barcode scanner types and hands over one
// text per scan when Enter arrives. It wraps a screen's content and takes the
// keyboard focus when first shown. Key repeats and releases are ignored;
// there is no timing, no minimum length and no prefix.
class PhysicalBarcodeScannerListener : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit PhysicalBarcodeScannerListener(QQuickItem* parent = nullptr);

  const QString& buffer() const { return buffer_; }

 Q_SIGNALS:
  // Also for an empty buffer; the receiver decides what an empty text means.
  void scanned(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  QString buffer_;
};
