/*
 * Results depend on the size passed in alone, so callers must ask again after a resize.
 */
#include "core/layout/velmar_ui_constants.h"

#include <algorithm>

namespace VelmarUIConstants {

bool useMobileLayout(const QSizeF& window) {
  return std::min(window.width(), window.height()) < 600;
}

double iOrderHeightSlidingControl(const QSizeF& window) {
  return 0.2 * window.width();
}

double iVantorOrderHeightSlidingControl(const QSizeF& window) {
  return 0.06 * window.width();
}

}  // namespace VelmarUIConstants

namespace VantorUiConstants {

bool useMobileLayout(const QSizeF& window) {
  return window.width() < 620;
}

bool useTabletLayout(const QSizeF& window) {
  // Widths over 600 and under 620 also count as mobile: 610 satisfies both tests, so the order of
  // a caller's checks matters.
  return window.width() > 600 && window.width() < 1051;
}

}  // namespace VantorUiConstants
