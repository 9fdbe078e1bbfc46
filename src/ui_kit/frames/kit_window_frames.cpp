#include "ui_kit/frames/kit_window_frames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>

KitWindowFrames* KitWindowFrames::create(QQmlEngine*, QJSEngine*) {
  static KitWindowFrames* frames = new KitWindowFrames();
  QJSEngine::setObjectOwnership(frames, QJSEngine::CppOwnership);
  return frames;
}

void KitWindowFrames::drawNow(QQuickWindow* window) const {
  if (!window || !window->isExposed()) return;
  // The frame is marked due first, so that the render loop shows what it
  // draws rather than drawing it into the buffer alone.
  window->update();
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(window, &request);
}
