#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "domain/navigation/page_route_info.h"

struct ApplicationRightModel;

// The tiles of the Vantor menu: what shows under which condition, what a
// tap opens and which right it asks for first. A tile is known by its
// place in the table; where two rows read alike in the language in force,
// the menu shows one tile at the first one's place with the later one's
// icon and action.
struct VantorMenuTile {
  int position = 0;      // 1 to 24 in the mode table; 0 for the setup tile
  QString titleKey;      // message key, or empty when `title` is the text
  QString title;         // the fixed title, the same in every language
  QString icon;          // SVG asset path
  const ApplicationRightModel* guard = nullptr;  // asked through the access PIN first
  std::optional<PageRouteInfo> route;            // none for the kiosk
  bool kiosk = false;                            // the kiosk start action
  bool customerScreen = false;                   // the till becomes the customer display
  QString lastScreen;                            // recorded as the employee's last screen, or empty
};

struct VantorMenuConditions {
  // The clock gate: closed while clocking in is compulsory and the
  // employee, whose clock state has loaded, is clocked out or on a break.
  bool clockGateOpen = true;
  // The PIN machine knows both the sales point and the workplace.
  bool atWorkplace = false;
  // Whether the page of a route class has a screen; a tile whose page has
  // none is left out. Unset: every page has one.
  std::function<bool(const QString& routeName)> opensScreen;
  // The customer display is offered: a sales point is known and the
  // display's options show it in the drawer.
  bool customerScreenOffered = false;
};

namespace VantorMenuRules {

// The "Mode" tiles in their order, under the signed-in employee's view
// flags as they stand.
std::vector<VantorMenuTile> modeTiles(const VantorMenuConditions& conditions);
// Whether the kiosk may start from the menu: the one rule of the Kiosk tile
// and of the "KIOSK" button. It needs no right, no drawer option and no
// particular terminal, only the open clock gate.
bool kioskMayStart(const VantorMenuConditions& conditions);
// The "Setup" tiles: the display options' "Menu", once its page has a screen.
std::vector<VantorMenuTile> setupTiles(const VantorMenuConditions& conditions = {});
// The title as shown: the fixed one or the localized one.
QString titleOf(const VantorMenuTile& tile);
int modeColumns(bool vantorMobile);
int setupColumns(bool vantorMobile);
// The header's two texts: with the flag the employee's name ("Employee")
// and position ("Position"), without it the name ("Fullname") and the
// workplace ("Workplace").
std::pair<QString, QString> headerTexts(bool flag, const std::optional<QString>& fullName,
                                        const std::optional<QString>& position,
                                        const std::optional<QString>& workplace);

}  // namespace VantorMenuRules
