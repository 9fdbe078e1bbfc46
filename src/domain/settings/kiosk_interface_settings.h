#pragma once

#include <QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "domain/settings/kiosk_text_themes.h"

class GetLocalSettings;

// The kiosk's options from this workplace's "interface.kiosk" row, a JSON
// object of texts, kept for the whole process and read by the kiosk's
// screens and state machine whenever they build. `init` touches only the
// options whose keys the row holds, so a key removed from the row keeps the
// value of the last load that had it; the text styles are rebuilt on every
// load.
class KioskInterfaceSettings {
 public:
  // Reads and applies the row; answers the decoded object (empty when the
  // row is missing). A bad value (not a text, a list piece that is no whole
  // number, a font index outside 0-2) keeps its own option as it was and is
  // logged; every other key still applies.
  static QCoro::Task<Json> init(std::shared_ptr<GetLocalSettings> settings);
  // Applies a decoded row; answers the keys whose values were refused.
  static QStringList apply(const Json& options);

  // The defaults of a new row, its 25 keys in their order.
  static Json getKioskInitSettings();

  static QString mainImageUrl;
  static QString menuImageUrl;
  // The root of the kiosk menu: "m" and a menu id, "c" and a catalog id, or
  // empty for the menus in force.
  static QString itemsGroup;
  static HexColor backgroundColor;
  static HexColor primaryColor;
  static HexColor primaryTextColor;
  static HexColor textColor;
  static HexColor borderColor;
  static int fontIndex;
  static int sessionTimeout;  // seconds
  static double fontScale;
  // Empty lists offer every choice.
  static std::vector<int> payOptions;       // 0 card here, 1 at the counter
  static std::vector<int> languageOptions;  // indexes into en, es, kk, ru, uz, zh
  static std::vector<int> printOptions;     // 0 SMS, 1 e-mail
  static std::vector<int> orderOptions;     // 0 dine in, 1 to go
  // 3 ask the name, 4 the phone, 5 the e-mail; 0, 1, 2 make them mandatory.
  static std::vector<int> requiredFields;
  static int transparentBackground;  // percent
  static int showSearchField;        // anything but 0 shows the search
  // Sold-out items stay in the menu, marked, instead of being hidden.
  static bool alwaysShowStoplist;
  static bool showInDrawer;

  static KioskTextStyle kioskStartButtonTextStyle;
  static KioskTextStyle displayLargeTextStyle;
  static KioskTextStyle displayMediumTextStyle;
  static KioskTextStyle displaySmallTextStyle;
  static KioskTextStyle headlineLargeTextStyle;
  static KioskTextStyle headlineMediumTextStyle;
  static KioskTextStyle headlineSmallTextStyle;
  static KioskTextStyle lableLargeTextStyle;
  static KioskTextStyle lableMediumTextStyle;
  static KioskTextStyle lableSmallTextStyle;
  static KioskTextStyle& styleOf(KioskTextRole role);
  // The font picker's three samples, in index order.
  static std::vector<KioskTextStyle> settingsSample();

  // The start values again (tests only).
  static void resetForTests();

 private:
  static void updateFonts(int index, double scale);
};
