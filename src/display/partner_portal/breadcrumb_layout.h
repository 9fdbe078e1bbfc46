#pragma once

#include <QSizeF>

#include <vector>

// Where the crumbs of an ownership breadcrumb go in a row of `maxWidth`.
// The children are, in order: owner 1, separator, owner 2, ..., last owner,
// overflow marker (k owners give 2k children). The first owners that fit
// are kept, each with its separator; then the marker when any was left out;
// the last separator and the direct owner always. Children not in `shown`
// are not painted.
struct BreadcrumbPlacement {
  std::vector<int> shown;  // child indexes, left to right
  std::vector<qreal> x;    // left edge of each shown child
  std::vector<qreal> y;    // top of each shown child, centred in the row
  QSizeF size;
};

BreadcrumbPlacement layoutBreadcrumb(const std::vector<QSizeF>& children, qreal maxWidth);
