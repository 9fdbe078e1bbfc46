#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "core/bloc/bloc_base.h"
#include "display/inventory/dravon/dravon_catalogue_lists.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "ui_kit/record_list_model.h"

class CategoriesListBloc;
class ItemsListBloc;
class ModifierListBloc;

// One row of an inventory tab's list; the items tab's cells as the items
// dashboard draws them, none on the other tabs.
using DravonCatalogueRow = CatalogueListRow;

// The inventory tabs over the catalogue's app-wide list machines: a tab's
// load, search and reset go to its machine, and its rows follow the
// machine's shown list. A machine is asked for when its tab first needs it,
// and only for an employee who may see that list.
class DravonCatalogueRows : public QObject, public DravonCatalogueLists {
  Q_OBJECT

 public:
  struct Machines {
    std::function<std::shared_ptr<ItemsListBloc>()> items;
    std::function<std::shared_ptr<CategoriesListBloc>()> categories;
    std::function<std::shared_ptr<ModifierListBloc>()> modifiers;
    // Whether the signed-in employee may see a tab's list (its right's view
    // flag); a tab it is refused loads and searches nothing and shows no row.
    std::function<bool(DravonInventoryTabKind)> mayList;
  };

  explicit DravonCatalogueRows(Machines machines, QObject* parent = nullptr);

  void load(DravonInventoryTabKind kind) override;
  void search(DravonInventoryTabKind kind, const QString& text) override;
  void openFilter(DravonInventoryTabKind kind) override;
  void disposeItems() override;
  void reloadItemsAfterSave() override;
  QAbstractItemModel* rows(DravonInventoryTabKind kind) override;
  std::optional<Json> itemAt(int row) const override;
  std::optional<Json> groupAt(int row) const override;
  ItemsFilterSheet* itemsFilter() const override { return itemsFilter_; }
  void closeFilter() override;
  std::optional<Json> categoryAt(int row) const override;

 private:
  bool mayList(DravonInventoryTabKind kind) const { return !machines_.mayList || machines_.mayList(kind); }
  ItemsListBloc& items();
  CategoriesListBloc& categories();
  ModifierListBloc& modifiers();

  Machines machines_;
  std::shared_ptr<ItemsListBloc> items_;
  std::shared_ptr<CategoriesListBloc> categories_;
  std::shared_ptr<ModifierListBloc> modifiers_;
  Subscription itemsFollowed_;
  Subscription categoriesFollowed_;
  Subscription modifiersFollowed_;
  RecordListModel<DravonCatalogueRow> itemRows_;
  RecordListModel<DravonCatalogueRow> categoryRows_;
  RecordListModel<DravonCatalogueRow> modifierRows_;
  ItemsFilterSheet* itemsFilter_ = nullptr;
};
