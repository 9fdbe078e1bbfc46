#pragma once

#include "core/layout/app_interface.h"
#include "ui_kit/theme/color_role.h"
#include "ui_kit/theme/velmar_theme_data.h"

// The application's own themes, one per interface edition and brightness.
// Each carries the extensions of the light kit theme; the root replaces them
// with those of `newVelmarTheme` so that kit components follow the brightness
// there. Tooltips show nothing in any of them.
class AppTheme {
 public:
  static VelmarThemeData light();
  static VelmarThemeData dark();
  // The Yorv edition's theme; its texts, icons and drawer follow the brightness.
  static VelmarThemeData dravon(bool lightBrightness);
  static VelmarThemeData quenda();
  static VelmarThemeData newVelmarTheme(bool lightBrightness);

  // The theme at the application's root: the light theme until the interface
  // state has loaded and on a customer display, else the edition's, in every
  // case with the kit extensions of the current brightness.
  static VelmarThemeData forRoot(AppInterface edition, bool lightBrightness, bool interfaceLoaded,
                                 bool customerDisplay);
  // The family whose role colours the edition's screens take.
  static ThemeFamily familyOf(AppInterface edition);
};
