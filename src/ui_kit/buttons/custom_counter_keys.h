#pragma once

#include <QColor>

#include "ui_kit/theme/color_role.h"

// Which keys of a count-with-maximum pair answer a tap. A maximum of 0 or
// less means no upper bound. Inactive keys are drawn grey and take no tap.
namespace CustomCounterKeys {

inline constexpr ColorRole kInactiveColor = ColorRole::inactive;

bool minusActive(double count);
bool plusActive(double count, double maximum);

}  // namespace CustomCounterKeys
