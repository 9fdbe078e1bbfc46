#pragma once

#include <QRectF>
#include <QSizeF>

// Where an anchored list opens: under its anchor at the chosen alignment,
// moved to the other side of the anchor when it would leave the overlay.
namespace PopupPlacement {

// The point of the list that meets the anchor's bottom centre.
enum class FollowerAnchor { topCenter, topRight, topLeft };

// `leader` is the anchor's rectangle and `overlay` the overlay's size, both in
// overlay coordinates. With `enforceLeaderWidth` the list takes the anchor's
// width and opens straight under it wherever the anchor sits.
QRectF place(const QRectF& leader, QSizeF follower, QSizeF overlay, FollowerAnchor anchor,
             bool enforceLeaderWidth);

// How tall a list of `wanted` height can be beside `leader` in an overlay
// `overlayHeight` high: all of it when it fits under the leader, otherwise no
// taller than the room on the side with more of it, so that `place` then puts
// it on that side whole.
double heightBeside(const QRectF& leader, double wanted, double overlayHeight);

}  // namespace PopupPlacement
