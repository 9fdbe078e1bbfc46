#pragma once

#include <QColor>

#include <span>

#include "ui_kit/theme/color_role.h"

// The colour of each role, per edition family and brightness.
class RolePalette {
 public:
  static QColor color(ColorRole role, ThemeFamily family, bool light);
  // For what is drawn alike in either brightness: the role's light colour.
  // Only the surface-bound roles (hairline, errorText, barShadow, hint)
  // differ by brightness, and code that draws them asks for the brightness.
  static QColor steady(ColorRole role, ThemeFamily family = ThemeFamily::velmar) {
    return color(role, family, true);
  }
  // A data colour as it came; a role as above.
  static QColor color(const ShownColour& shown, ThemeFamily family, bool light);
  // A role that text sits on and the role of the text the screens draw on it.
  struct TextPair {
    ColorRole ground;
    ColorRole text;
  };
  // Every such pairing; each reads at WCAG AA (4.5:1) in every family and
  // brightness.
  static std::span<const TextPair> textPairs();
  // Whether the role has its colours in the table (every role must).
  static bool defines(ColorRole role);
};
