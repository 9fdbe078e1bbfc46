#include "app/router/velmar_layout.h"

VelmarLayout layoutForWidth(double width) {
  // Each bound belongs to the lower class, so 599.5 is already medium; a
  // width that is not a number falls through to xLarge.
  if (width <= 599) return VelmarLayout::compact;
  if (width <= 839) return VelmarLayout::medium;
  if (width <= 1199) return VelmarLayout::expanded;
  if (width <= 1599) return VelmarLayout::large;
  return VelmarLayout::xLarge;
}

bool isWideLayout(VelmarLayout layout) {
  return layout >= VelmarLayout::expanded;
}

void VelmarLayoutNotifier::updateLayout(double width) {
  const VelmarLayout next = layoutForWidth(width);
  if (next == value_) return;
  value_ = next;
  emit layoutChanged();
}
