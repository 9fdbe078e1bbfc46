#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QQuickWindow>

class QJSEngine;
class QQmlEngine;

// A window asks the platform for its next frame, and the platform holds the
// request back for a few milliseconds (5 by default) to gather what else
// changes meanwhile. Work that has just laid out what a tap is waiting for
// can draw it at once instead.
class KitWindowFrames : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static KitWindowFrames* create(QQmlEngine* engine, QJSEngine* js);

  // Draws and shows `window`'s frame now, with everything changed so far;
  // the request still pending with the platform then draws only what
  // changes after this. Call it from the event loop, never while the window
  // is drawing (from its frame signals). A window not on screen is left
  // to its own frames.
  Q_INVOKABLE void drawNow(QQuickWindow* window) const;

 private:
  KitWindowFrames() = default;
};
