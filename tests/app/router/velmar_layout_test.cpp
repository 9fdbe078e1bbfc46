/*
 * Checks at which widths the layout changes, and counts layoutChanged with a QSignalSpy to show
 * that widths within one layout stay silent.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <limits>

#include "app/router/velmar_layout.h"

TEST(VelmarLayoutNotifierTest, OnlyCrossingAThresholdNotifies) {
  VelmarLayoutNotifier notifier;
  QSignalSpy changed(&notifier, &VelmarLayoutNotifier::layoutChanged);
  notifier.updateLayout(300);
  notifier.updateLayout(599);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(notifier.value(), VelmarLayout::compact);

  // The upper limits belong to the narrower layout: 599 is still compact, 599.5 is already medium.
  notifier.updateLayout(599.5);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(notifier.value(), VelmarLayout::medium);
  notifier.updateLayout(839);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(layoutForWidth(839.5), VelmarLayout::expanded);
  // Comparisons with NaN are false, and the answer expected for it is the widest layout.
  EXPECT_EQ(layoutForWidth(std::numeric_limits<double>::quiet_NaN()), VelmarLayout::xLarge);

  const std::pair<double, VelmarLayout> steps[] = {{840, VelmarLayout::expanded}, {1199, VelmarLayout::expanded},
                                                   {1200, VelmarLayout::large},   {1599, VelmarLayout::large},
                                                   {1600, VelmarLayout::xLarge}};
  // Starts at 1 for the change to medium; 840, 1200 and 1600 add one each, which makes 4.
  int expected = 1;
  VelmarLayout last = notifier.value();
  for (const auto& [width, layout] : steps) {
    notifier.updateLayout(width);
    if (layout != last) ++expected;
    last = layout;
    EXPECT_EQ(notifier.value(), layout) << width;
    EXPECT_EQ(changed.count(), expected) << width;
  }
}
