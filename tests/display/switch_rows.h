#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <QQuickItem>
#include <QRectF>

#include <gtest/gtest.h>

#include "screen_window.h"

// Every switch in `row` (a row of switches, each with its label, that wraps
// onto as many lines as it needs) lies nearer to its own label than to any
// other label, and right beside it: no one has to guess whose switch it is.
inline ::testing::AssertionResult eachSwitchBesideItsLabel(QQuickItem* row) {
  if (!row) return ::testing::AssertionFailure() << "no row";
  struct Switch {
    QRectF track;
    QRectF label;
    QString text;
  };
  std::vector<Switch> switches;
  for (QQuickItem* tile : row->childItems()) {
    if (!tile->isVisible()) continue;
    QQuickItem* track = ScreenWindow::child(tile, QStringLiteral("tileSwitch"));
    if (!track) track = ScreenWindow::child(tile, QStringLiteral("switchTrack"));
    QQuickItem* label = ScreenWindow::child(tile, QStringLiteral("tileTitle"));
    if (!label) label = ScreenWindow::child(tile, QStringLiteral("switchLabel"));
    if (!track || !label) continue;
    // Where the label's letters are, not the box it may take.
    const qreal drawn = std::min(label->width(), label->property("contentWidth").toReal());
    switches.push_back({track->mapRectToScene(QRectF(0, 0, track->width(), track->height())),
                        label->mapRectToScene(QRectF(0, 0, drawn, label->height())),
                        label->property("text").toString()});
  }
  if (switches.size() < 2) return ::testing::AssertionFailure() << "fewer than two switches to tell apart";
  const auto gap = [](const QRectF& a, const QRectF& b) {
    const qreal dx = std::max<qreal>(0, std::max(a.left() - b.right(), b.left() - a.right()));
    const qreal dy = std::max<qreal>(0, std::max(a.top() - b.bottom(), b.top() - a.bottom()));
    return std::hypot(dx, dy);
  };
  for (const Switch& s : switches) {
    const qreal own = gap(s.track, s.label);
    if (own > 16)
      return ::testing::AssertionFailure() << "the switch of \"" << s.text.toStdString() << "\" lies " << own
                                           << " px from its label";
    for (const Switch& other : switches) {
      if (&other == &s) continue;
      if (gap(s.track, other.label) <= own)
        return ::testing::AssertionFailure() << "the switch of \"" << s.text.toStdString() << "\" lies as near to \""
                                             << other.text.toStdString() << "\" as to its own label";
    }
    if (s.track.right() > row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).right() + 0.5 ||
        s.label.right() > row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).right() + 0.5)
      return ::testing::AssertionFailure() << "\"" << s.text.toStdString() << "\" runs past the row's edge";
  }
  return ::testing::AssertionSuccess();
}
