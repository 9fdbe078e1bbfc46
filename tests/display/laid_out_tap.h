#pragma once

#include <QtQuickTest/quicktest.h>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// A simulated tap at the middle of `target` once `window` has laid out what
// it holds pending. Items just made or moved (the rows a list made again
// after its model changed) stand where the window lays them out only at its
// next polish, and a click runs the event loop between its press and its
// release: a layout pass there moves the pressed button from under the
// release, and the button takes no click. A window that keeps laying out (a
// running animation) is tapped as it stands after a while. False, with no
// tap, when the layout pass took the item away.
inline bool tapLaidOut(QQuickWindow* window, QQuickItem* target) {
  const QPointer<QQuickItem> held(target);
  if (QQuickTest::qIsPolishScheduled(window)) (void)QQuickTest::qWaitForPolish(window, 5'000);
  if (!held) return false;
  const QPointF centre = held->mapToScene(QPointF(held->width() / 2, held->height() / 2));
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  return true;
}
