#pragma once

#include <QString>

#include <optional>
#include <vector>

// The tabs of the Yorv inventory: three catalogue tabs offered in the tab
// list and the import, which only its route reaches.
enum class DravonInventoryTabKind { items, categories, modifiers, import };

// What a tab is called and where it lives: its label's message key, the
// child path of its route (its kind's name), its page's route class, and
// the search field's hint and the add tile's label (none on the import).
struct DravonInventoryTab {
  DravonInventoryTabKind kind;
  const char16_t* labelKey;
  const char16_t* path;
  const char16_t* route;
  const char16_t* searchHintKey;
  const char16_t* addLabelKey;
};

namespace DravonInventoryTabs {

const DravonInventoryTab& tabOf(DravonInventoryTabKind kind);

// The tabs the list offers, in order.
const std::vector<DravonInventoryTabKind>& availableTabs();
// The message key of a tab's label.
QString labelKey(DravonInventoryTabKind kind);
QString localize(DravonInventoryTabKind kind);
// The child path of the tab's route, which is its kind's name.
QString pathOf(DravonInventoryTabKind kind);
// The route class of the tab's page.
QString routeOf(DravonInventoryTabKind kind);
// The kind whose route class is `routeName`; none for another page.
std::optional<DravonInventoryTabKind> kindOfRoute(const QString& routeName);
// The position in the available tabs that the route selects; none for a
// route that none offers (the import), which keeps the selection.
std::optional<int> selectedFor(DravonInventoryTabKind kind);
// Below 600 units the tabs are a bar above the page; from 600 a side list.
bool narrow(double width);

}  // namespace DravonInventoryTabs
