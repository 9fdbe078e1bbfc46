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

}  // namespace PopupPlacement
