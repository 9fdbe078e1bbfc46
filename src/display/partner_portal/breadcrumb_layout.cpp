/*
 * Picks the crumbs that fit in a row and places them left to right. The last separator and the
 * last item are paid for first; the loop spends what remains on the leading items and stops at the
 * first that does not fit, where the marker goes instead.
 */
#include "display/partner_portal/breadcrumb_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

BreadcrumbPlacement layoutBreadcrumb(const std::vector<QSizeF>& children, qreal maxWidth) {
  BreadcrumbPlacement placement;
  const int n = static_cast<int>(children.size());
  if (n == 0) return placement;
  if (n <= 2) {
    placement.shown = {0};
    placement.x = {0};
    placement.y = {0};
    placement.size = QSizeF(std::min(children[0].width(), maxWidth), children[0].height());
    return placement;
  }
  // With 3 owners n is 6: items 0, 2, 4, separators 1, 3 and marker 5.
  const int lastItem = n - 2;
  const int lastSeparator = n - 3;
  const int marker = n - 1;
  qreal budget = std::isfinite(maxWidth) ? maxWidth : std::numeric_limits<qreal>::infinity();
  budget -= children[lastItem].width() + children[lastSeparator].width();
  std::vector<int>& shown = placement.shown;
  for (int i = 0; i < lastSeparator; i += 2) {
    // An item before the one before the last needs room for its separator
    // and for the marker that may follow it.
    const bool withSeparator = i + 2 < lastSeparator;
    // With 3 owners, items 30 wide, separators 5, marker 10 and maxWidth 90, the budget starts at
    // 55. Item 0 needs 45 and leaves 10; item 2 needs 30, so the marker replaces it and shown is
    // 0, 1, 5, 3, 4.
    const qreal needed = withSeparator
                             ? children[i].width() + children[i + 1].width() + children[marker].width()
                             : children[i].width();
    // Comparisons with NaN are false, so without these checks an item of unknown width would count
    // as fitting.
    if (std::isnan(needed) || std::isnan(budget) || needed > budget) {
      shown.push_back(marker);
      break;
    }
    shown.push_back(i);
    if (withSeparator) shown.push_back(i + 1);
    budget -= needed;
  }
  shown.push_back(lastSeparator);
  shown.push_back(lastItem);
  qreal height = 0;
  for (int child : shown) height = std::max(height, children[child].height());
  qreal x = 0;
  for (int child : shown) {
    placement.x.push_back(x);
    placement.y.push_back((height - children[child].height()) / 2);
    x += children[child].width();
  }
  // The last pair is shown even when it is too wide, so x can pass maxWidth; the reported size is
  // capped, the positions are not.
  placement.size = QSizeF(std::isfinite(maxWidth) ? std::min(x, maxWidth) : x, height);
  return placement;
}
