#pragma once

#include <QString>

#include "ui_kit/theme/velmar_theme_data.h"

// What the kit's app bar shows at its start and how tall it asks to be.
namespace VelmarAppBarRules {

enum class Size { small, medium, large };
enum class Leading { given, menu, back, none };

double preferredHeight(Size size);
// A page with a drawer offers it even when a route lies below; otherwise a
// route that can be left gets a back button.
Leading leading(bool hasLeadingView, bool automaticLeading, bool pageHasDrawer, bool routeCanPop);
VelmarTextStyle titleStyle(Size size, const VelmarThemeData& theme);

}  // namespace VelmarAppBarRules
