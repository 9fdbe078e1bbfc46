#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "domain/navigation/page_route_info.h"
#include "ui_kit/theme/color_role.h"

struct ApplicationRightModel;

// The tiles of the Yorv home launcher. The stored order names tiles by key
// only; everything else about a tile comes from this table, so a stored
// list never carries a label, a route or a right.
struct DravonMainButtonData {
  enum class Go { replace, push };

  QString key;
  QString labelKey;                     // message key of the label
  QString icon;                         // name in the kit's icon set
  std::optional<ColorRole> iconColour;  // none: drawn white
  std::function<PageRouteInfo()> route;
  Go go = Go::push;
  // Asked through the access PIN by the tile itself before it opens.
  const ApplicationRightModel* guard = nullptr;
  // The PIN machine starts again once the page is open.
  bool pinReset = false;
  // Recorded as the employee's last main screen, or empty.
  QString lastScreen;
};

namespace DravonHomeTiles {

// The fifteen tiles in their default order.
const std::vector<DravonMainButtonData>& dravonMainButtonsMap();
// The tile of `key`, or null for a key the table does not know.
const DravonMainButtonData* find(const QString& key);
// The default order: every key of the table.
QStringList dravonMainButtonsList();
// The tiles that need a sales point and a workplace, in the order they come
// back at the front.
const QStringList& buttonsEmployeeToRemove();

// The order shown for a stored (or default) list: without a sales point and
// a workplace the employee tiles go; with either, the missing ones come back
// at the front in their set's order.
QStringList shownOrder(QStringList current, bool atWorkplace);
// `list` with the first `target` and the first `dropped` exchanged; none
// when either is missing, so nothing moves and nothing is stored.
std::optional<QStringList> swapped(QStringList list, const QString& target, const QString& dropped);

}  // namespace DravonHomeTiles
