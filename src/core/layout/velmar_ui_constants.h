#pragma once

#include <QSizeF>

// The regional build; it selects the regional defaults that the setting
// holders create.
enum class VelmarRegionalVersion { velmar365 };

// Layout breakpoints of the main edition, from the window's logical size.
namespace VelmarUIConstants {

constexpr VelmarRegionalVersion regionalVersion = VelmarRegionalVersion::velmar365;

// The window's shortest side is under 600.
bool useMobileLayout(const QSizeF& window);
// Height of the order screen's sliding control: 0.2 x the window width.
double iOrderHeightSlidingControl(const QSizeF& window);
// The same for the Vantor order screen: 0.06 x the window width.
double iVantorOrderHeightSlidingControl(const QSizeF& window);

}  // namespace VelmarUIConstants

// Layout breakpoints of the Vantor edition, from the window width.
namespace VantorUiConstants {

// Under 620.
bool useMobileLayout(const QSizeF& window);
// Over 600 and under 1051.
bool useTabletLayout(const QSizeF& window);

}  // namespace VantorUiConstants
