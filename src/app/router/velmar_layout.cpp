#include "app/router/velmar_layout.h"

VelmarLayout layoutForWidth(double width) {
  if (width < 600) return VelmarLayout::compact;
  if (width < 840) return VelmarLayout::medium;
  if (width < 1200) return VelmarLayout::expanded;
  if (width < 1600) return VelmarLayout::large;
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
