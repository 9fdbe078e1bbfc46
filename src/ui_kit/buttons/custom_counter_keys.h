#pragma once

#include <QColor>

// Which keys of a count-with-maximum pair answer a tap. A maximum of 0 or
// less means no upper bound. Inactive keys are drawn grey and take no tap.
namespace CustomCounterKeys {

inline constexpr QRgb kInactiveColor = 0xFFC4C4C4;

bool minusActive(double count);
bool plusActive(double count, double maximum);

}  // namespace CustomCounterKeys
