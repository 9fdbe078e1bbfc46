/*
 * Works out the position of an anchored list and the height it may take. place first computes the
 * spot under the leader, then corrects each axis through fit. heightBeside is meant to run first,
 * as place does not shrink the list's height.
 */
#include "ui_kit/popup/popup_placement.h"

#include <algorithm>

namespace PopupPlacement {

namespace {

double anchorX(FollowerAnchor anchor, double width) {
  switch (anchor) {
    case FollowerAnchor::topCenter:
      return width / 2;
    case FollowerAnchor::topRight:
      return width;
    case FollowerAnchor::topLeft:
      return 0;
  }
  return 0;
}

// One axis of the fit: past the far edge it flips to the near side of the
// leader, and rests on the far edge when that starts before the overlay.
double fit(double desired, double size, double leaderStart, double leaderSize, double available) {
  // With a leader at 500 of size 40, a list of 200 and 600 available, 540 + 200 overshoots, so the
  // list flips to 300. With the leader at 100 and 250 available, the flip would give -100, so it
  // rests at 50 instead.
  if (desired + size > available) {
    const double flipped = leaderStart - size;
    return flipped < 0 ? available - size : flipped;
  }
  if (desired < 0) {
    const double flipped = leaderStart + leaderSize;
    return flipped + size > available ? 0 : flipped;
  }
  return desired;
}

}  // namespace

QRectF place(const QRectF& leader, QSizeF follower, QSizeF overlay, FollowerAnchor anchor,
             bool enforceLeaderWidth) {
  // The width must be replaced before the returned rectangle is built from it; the vertical fit
  // still applies in this mode.
  if (enforceLeaderWidth) follower.setWidth(leader.width());
  const double desiredX = enforceLeaderWidth
                              ? leader.x()
                              : leader.x() + leader.width() / 2 - anchorX(anchor, follower.width());
  const double desiredY = leader.y() + leader.height();
  const double x = enforceLeaderWidth
                       ? desiredX
                       : fit(desiredX, follower.width(), leader.x(), leader.width(), overlay.width());
  const double y = fit(desiredY, follower.height(), leader.y(), leader.height(), overlay.height());
  return {QPointF(x, y), follower};
}

double heightBeside(const QRectF& leader, double wanted, double overlayHeight) {
  const double below = std::max(0.0, overlayHeight - leader.bottom());
  if (wanted <= below) return wanted;
  const double above = std::max(0.0, leader.top());
  // For a leader from 300 to 340 in an overlay of 600, a wanted 400 exceeds the 260 below and is
  // cut to the 300 above, which fit then places at 0.
  return std::min(wanted, std::max(above, below));
}

}  // namespace PopupPlacement
