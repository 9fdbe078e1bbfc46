/*
 * Maps the bar's size to a height and a theme text style, and picks the leading view by a fixed
 * precedence; the functions hold no state.
 */
#include "ui_kit/styles/velmar_app_bar_rules.h"

namespace VelmarAppBarRules {

double preferredHeight(Size size) {
  switch (size) {
    case Size::small:
      return 64;
    case Size::medium:
      return 108;
    case Size::large:
      return 152;
  }
  return 64;
}

// A given view wins even when automaticLeading is off; that flag only holds back the menu and back
// choices.
Leading leading(bool hasLeadingView, bool automaticLeading, bool pageHasDrawer, bool routeCanPop) {
  if (hasLeadingView) return Leading::given;
  if (!automaticLeading) return Leading::none;
  if (pageHasDrawer) return Leading::menu;
  return routeCanPop ? Leading::back : Leading::none;
}

VelmarTextStyle titleStyle(Size size, const VelmarThemeData& theme) {
  switch (size) {
    case Size::small:
      return theme.textTheme.titleLarge;
    case Size::medium:
      return theme.textTheme.headlineSmall;
    case Size::large:
      return theme.textTheme.headlineMedium;
  }
  return theme.textTheme.titleLarge;
}

}  // namespace VelmarAppBarRules
