/*
 * Answers every question about a tab from one constant table: a kind indexes its row directly,
 * while a route class is found by scanning the rows. The tabs on offer are a separate list, so a
 * kind can have a row and a route without having a position. Nothing here changes after it is
 * built.
 */
#include "display/inventory/dravon/dravon_inventory_tabs.h"

#include <iterator>

#include "core/l10n/app_localizations.h"

namespace DravonInventoryTabs {

const std::vector<DravonInventoryTabKind>& availableTabs() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<DravonInventoryTabKind> tabs = {
      DravonInventoryTabKind::items, DravonInventoryTabKind::categories, DravonInventoryTabKind::modifiers};
  return tabs;
}

// Every tab, in the order of its kind.
constexpr DravonInventoryTab kTabs[] = {
    {DravonInventoryTabKind::items, u"dravonInventoryItemsTabLabel", u"items", u"DravonInventoryItemsRoute",
     u"dravonInventorySearchItems", u"reportsContentAddItemPlus"},
    {DravonInventoryTabKind::categories, u"dravonInventoryCategoriesTabLabel", u"categories",
     u"DravonCategoriesRoute", u"dravonInventorySearchCategories", u"reportsContentAddCategoryPlus"},
    {DravonInventoryTabKind::modifiers, u"dravonInventoryModifiersTabLabel", u"modifiers", u"DravonModifiersRoute",
     u"dravonInventorySearchModifiers", u"reportsContentAddModifierGroupPlus"},
    {DravonInventoryTabKind::import, u"dravonInventoryImportTabLabel", u"import", u"DravonImportInventoryTabRoute",
     u"", u""},
};

// tabOf indexes by the kind's number, so a misplaced row would hand back another tab's strings.
// The row count relies on import being the last kind: its number is 3, so 4 rows are needed.
static_assert(
    [] {
      for (size_t i = 0; i < std::size(kTabs); ++i)
        if (static_cast<size_t>(kTabs[i].kind) != i) return false;
      return std::size(kTabs) == static_cast<size_t>(DravonInventoryTabKind::import) + 1;
    }(),
    "a tab's row stands at its kind");

const DravonInventoryTab& tabOf(DravonInventoryTabKind kind) {
  return kTabs[static_cast<size_t>(kind)];
}

QString labelKey(DravonInventoryTabKind kind) {
  return QString::fromUtf16(tabOf(kind).labelKey);
}

QString localize(DravonInventoryTabKind kind) {
  return AppLocalizations::instance().text(labelKey(kind));
}

QString pathOf(DravonInventoryTabKind kind) {
  return QString::fromUtf16(tabOf(kind).path);
}

QString routeOf(DravonInventoryTabKind kind) {
  return QString::fromUtf16(tabOf(kind).route);
}

std::optional<DravonInventoryTabKind> kindOfRoute(const QString& routeName) {
  for (const DravonInventoryTab& tab : kTabs) {
    // The whole name must match, case included; an empty name matches no row.
    if (routeName == QStringView(tab.route)) return tab.kind;
  }
  return std::nullopt;
}

std::optional<int> selectedFor(DravonInventoryTabKind kind) {
  const std::vector<DravonInventoryTabKind>& tabs = availableTabs();
  // The modifiers give position 2; the import is not in the list and falls through to none.
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] == kind) return static_cast<int>(i);
  return std::nullopt;
}

bool narrow(double width) {
  return width < 600;
}

}  // namespace DravonInventoryTabs
