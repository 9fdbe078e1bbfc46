#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"

#include "display/inventory/dravon/dravon_inventory_tabs.h"

class ItemsFilterSheet;
class QAbstractItemModel;

// The back-office catalogue's list machines as the inventory tabs drive
// them: each tab loads its list as it opens, searches it with the field's
// whole text on every change, and opens its filter sheet; the items tab
// resets its machine as it closes.
class DravonCatalogueLists {
 public:
  virtual ~DravonCatalogueLists() = default;
  virtual void load(DravonInventoryTabKind kind) = 0;
  virtual void search(DravonInventoryTabKind kind, const QString& text) = 0;
  virtual void openFilter(DravonInventoryTabKind kind) = 0;
  // ItemsListLoadDispose to the app-wide items list.
  virtual void disposeItems() = 0;
  // After a saved item: the item list's own search text cleared, then loaded.
  virtual void reloadItemsAfterSave() = 0;
  // The rows a tab shows; null while no list is built for it.
  virtual QAbstractItemModel* rows(DravonInventoryTabKind kind) = 0;
  // The stored item the items tab shows at `row`; none outside the list.
  virtual std::optional<Json> itemAt(int row) const { return std::nullopt; }
  // The modifier group the modifiers tab shows at `row`; none outside the list.
  virtual std::optional<Json> groupAt(int row) const { return std::nullopt; }
  // The items tab's open filter sheet; none while it is closed.
  virtual ItemsFilterSheet* itemsFilter() const { return nullptr; }
  virtual void closeFilter() {}
  // The category the categories tab shows at `row`, as the category editor
  // takes it; none outside the list.
  virtual std::optional<Json> categoryAt(int row) const { return std::nullopt; }
};
