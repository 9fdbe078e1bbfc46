/*
 * Builds up printable key text in a buffer and emits it on Return or Enter. Keys arrive only
 * through the focus chain, so the item claims focus both when QML completes it and when it enters
 * a window. Leaving the window drops a half-typed text.
 */
#include "display/order/physical_barcode_scanner_listener.h"

#include <QKeyEvent>

PhysicalBarcodeScannerListener::PhysicalBarcodeScannerListener(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemIsFocusScope, true);
  setActiveFocusOnTab(false);
}

void PhysicalBarcodeScannerListener::componentComplete() {
  QQuickItem::componentComplete();
  setFocus(true);
  if (window() && isVisible()) forceActiveFocus();
}

void PhysicalBarcodeScannerListener::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemSceneChange) {
    if (value.window) {
      forceActiveFocus();
    } else {
      buffer_.clear();  // closed
    }
  }
}

void PhysicalBarcodeScannerListener::keyPressEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) {
    // Accepted so that a held key does not travel on to the parent items.
    event->accept();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Backspace:
      if (!buffer_.isEmpty()) buffer_.chop(1);
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const QString text = buffer_;
      // Emptied before the signal, so a receiver that reads buffer() finds it ready for the next
      // scan.
      buffer_.clear();
      event->accept();
      Q_EMIT scanned(text);
      return;
    }
    default:
      break;
  }
  const QString typed = event->text();
  if (typed.isEmpty() || typed == QLatin1String("\n") || !typed.at(0).isPrint()) {
    event->ignore();
    return;
  }
  buffer_ += typed;
  event->accept();
}
