#pragma once

#include "ui_kit/theme/velmar_theme_data.h"

// The kit's own theme. Built afresh on every call; a dark kit theme still
// records light brightness for the toolkit, only its colours follow the flag.
class VelmarTheme {
 public:
  static VelmarThemeData fromBrightness(bool light);
  // The light kit theme.
  static VelmarThemeData themeData() { return fromBrightness(true); }
};
