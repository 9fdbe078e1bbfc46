#include "display/inventory/dravon/dravon_inventory_tabs.h"

#include "core/l10n/app_localizations.h"

namespace DravonInventoryTabs {

const std::vector<DravonInventoryTabKind>& availableTabs() {
  static const std::vector<DravonInventoryTabKind> tabs = {
      DravonInventoryTabKind::items, DravonInventoryTabKind::categories, DravonInventoryTabKind::modifiers};
  return tabs;
}

QString labelKey(DravonInventoryTabKind kind) {
  switch (kind) {
    case DravonInventoryTabKind::items:
      return QStringLiteral("dravonInventoryItemsTabLabel");
    case DravonInventoryTabKind::categories:
      return QStringLiteral("dravonInventoryCategoriesTabLabel");
    case DravonInventoryTabKind::modifiers:
      return QStringLiteral("dravonInventoryModifiersTabLabel");
    case DravonInventoryTabKind::import:
      return QStringLiteral("dravonInventoryImportTabLabel");
  }
  return {};
}

QString localize(DravonInventoryTabKind kind) {
  return AppLocalizations::instance().text(labelKey(kind));
}

QString pathOf(DravonInventoryTabKind kind) {
  switch (kind) {
    case DravonInventoryTabKind::items:
      return QStringLiteral("items");
    case DravonInventoryTabKind::categories:
      return QStringLiteral("categories");
    case DravonInventoryTabKind::modifiers:
      return QStringLiteral("modifiers");
    case DravonInventoryTabKind::import:
      return QStringLiteral("import");
  }
  return {};
}

QString routeOf(DravonInventoryTabKind kind) {
  switch (kind) {
    case DravonInventoryTabKind::items:
      return QStringLiteral("DravonInventoryItemsRoute");
    case DravonInventoryTabKind::categories:
      return QStringLiteral("DravonCategoriesRoute");
    case DravonInventoryTabKind::modifiers:
      return QStringLiteral("DravonModifiersRoute");
    case DravonInventoryTabKind::import:
      return QStringLiteral("DravonImportInventoryTabRoute");
  }
  return {};
}

std::optional<DravonInventoryTabKind> kindOfRoute(const QString& routeName) {
  for (DravonInventoryTabKind kind : {DravonInventoryTabKind::items, DravonInventoryTabKind::categories,
                                      DravonInventoryTabKind::modifiers, DravonInventoryTabKind::import}) {
    if (routeOf(kind) == routeName) return kind;
  }
  return std::nullopt;
}

std::optional<int> selectedFor(DravonInventoryTabKind kind) {
  const std::vector<DravonInventoryTabKind>& tabs = availableTabs();
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] == kind) return static_cast<int>(i);
  return std::nullopt;
}

bool narrow(double width) {
  return width < 600;
}

}  // namespace DravonInventoryTabs
