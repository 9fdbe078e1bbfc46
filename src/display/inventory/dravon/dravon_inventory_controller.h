#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "display/inventory/categories/category_list_views.h"
#include "display/inventory/dravon/dravon_catalogue_lists.h"
#include "display/inventory/dravon/dravon_inventory_tabs.h"
#include "display/inventory/export/inventory_export_flow.h"
#include "display/inventory/import/inventory_import_controller.h"
#include "display/inventory/items/items_list_sheets.h"
#include "display/inventory/modifiers/modifiers_dashboard_controller.h"

class Navigator;

// The Yorv inventory ("/dravon-inventory"): the tab list or bar, and the
// shown tab's app bar (title, filter, search, reload, the employee who
// locks) over its add tile and list. The route is the source of truth: the
// selected tab follows the open child page, and a tap replaces that page.
//
// Lives while its page is shown; the list machines are the application's.
class DravonInventoryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the inventory")
  // The shown tab and the tab list's selection (-1: none yet).
  Q_PROPERTY(Page page READ page NOTIFY tabChanged)
  Q_PROPERTY(int selectedTab READ selectedTab NOTIFY tabChanged)
  Q_PROPERTY(QStringList tabKeys READ tabKeys CONSTANT)
  Q_PROPERTY(QString titleKey READ titleKey NOTIFY tabChanged)
  Q_PROPERTY(QString searchHintKey READ searchHintKey NOTIFY tabChanged)
  Q_PROPERTY(QString addLabelKey READ addLabelKey NOTIFY tabChanged)
  Q_PROPERTY(QAbstractItemModel* rows READ rows NOTIFY tabChanged)
  // The app bar as the width and the search decide it.
  Q_PROPERTY(bool narrow READ narrow NOTIFY barChanged)
  Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY barChanged)
  Q_PROPERTY(QString searchText READ searchText NOTIFY barChanged)
  Q_PROPERTY(bool titleShown READ titleShown NOTIFY barChanged)
  Q_PROPERTY(bool filterShown READ filterShown NOTIFY barChanged)
  Q_PROPERTY(bool searchFieldShown READ searchFieldShown NOTIFY barChanged)
  Q_PROPERTY(bool wideActionsShown READ wideActionsShown NOTIFY barChanged)
  Q_PROPERTY(bool moreShown READ moreShown NOTIFY barChanged)
  // The bar's export of the catalogue workbook, where the terminal offers one.
  Q_PROPERTY(bool exportOffered READ exportOffered CONSTANT)
  // A page to go back to: a back button; none: the drawer.
  Q_PROPERTY(bool canPop READ canPop NOTIFY navigationChanged)
  Q_PROPERTY(QString employeeName READ employeeName CONSTANT)
  // The import tab's own import, made when the tab opens and dropped when
  // another tab takes its place; none on the other tabs.
  Q_PROPERTY(InventoryImportController* importer READ importer NOTIFY tabChanged)
  // The items tab's filter sheet while it is open.
  Q_PROPERTY(ItemsFilterSheet* itemsFilter READ itemsFilter NOTIFY filterChanged)
  // The categories tab's list, as the categories dashboard shows it; none on
  // the other tabs.
  Q_PROPERTY(CategoryListViews* categoryViews READ categoryViews NOTIFY tabChanged)
  // The modifiers tab's group list (its rows, columns and row menus), made
  // when the tab opens and dropped when another takes its place.
  Q_PROPERTY(ModifiersDashboardController* modifierList READ modifierList NOTIFY tabChanged)
  // The modifiers tab's sheets: the column chooser behind the more button,
  // and the sample filter-and-sort sheet.
  Q_PROPERTY(bool modifierColumnsOpen READ modifierColumnsOpen NOTIFY filterChanged)
  Q_PROPERTY(bool modifierFilterOpen READ modifierFilterOpen NOTIFY filterChanged)

 public:
  enum class Page { Items, Categories, Modifiers, Import };
  Q_ENUM(Page)

  struct Services {
    Navigator* navigator = nullptr;
    std::shared_ptr<DravonCatalogueLists> lists;
    // The route class of the open child page of the inventory, or empty.
    std::function<QString()> activeChild;
    // Whether this page or a router above it has a page to go back to.
    std::function<bool()> canPop;
    std::function<void()> openDrawer;
    std::function<void()> popToAuthPin;
    // The signed-in employee's full name; empty when nobody is.
    QString employeeName;
    // Makes the import tab's import; its done goes to `navigateToItems`.
    std::function<std::unique_ptr<InventoryImportController>(std::function<void()> navigateToItems)> makeImport;
    // Makes the categories tab's list views.
    std::function<std::unique_ptr<CategoryListViews>()> makeCategoryViews;
    // Makes the modifiers tab's group list; none for an employee who may
    // not see the groups.
    std::function<std::unique_ptr<ModifiersDashboardController>()> makeModifierList;
    // The catalogue workbook's export, as the items dashboard offers it.
    InventoryExportFlow::Services exports;
  };

  explicit DravonInventoryController(Services services, QObject* parent = nullptr);
  ~DravonInventoryController() override;

  Page page() const { return static_cast<Page>(kind_); }
  DravonInventoryTabKind kind() const { return kind_; }
  int selectedTab() const { return selected_; }
  QStringList tabKeys() const;
  QString titleKey() const;
  QString searchHintKey() const;
  QString addLabelKey() const;
  QAbstractItemModel* rows() const;
  bool narrow() const { return narrow_; }
  bool searchOpen() const { return searchOpen_; }
  QString searchText() const { return searchText_; }
  bool titleShown() const { return !(narrow_ && searchOpen_); }
  bool filterShown() const { return kind_ != DravonInventoryTabKind::import && titleShown(); }
  bool searchFieldShown() const {
    return kind_ != DravonInventoryTabKind::import && (!narrow_ || searchOpen_);
  }
  bool wideActionsShown() const { return !narrow_; }
  bool moreShown() const { return !narrow_ && kind_ == DravonInventoryTabKind::modifiers; }
  bool canPop() const { return canPop_; }
  bool exportOffered() const { return exports_.offered(); }
  QString employeeName() const { return services_.employeeName.toUpper(); }
  InventoryImportController* importer() const { return importer_; }
  CategoryListViews* categoryViews() const { return categoryViews_; }
  ModifiersDashboardController* modifierList() const { return modifierList_; }
  bool modifierColumnsOpen() const { return modifierColumnsOpen_; }
  bool modifierFilterOpen() const { return modifierFilterOpen_; }

  Q_INVOKABLE void setWidth(double width);
  // A tap on the tab at `index` of the offered tabs.
  Q_INVOKABLE void selectTab(int index);
  // The router changed: the tab follows the open child page.
  Q_INVOKABLE void followRoute();
  Q_INVOKABLE void openSearch();
  Q_INVOKABLE void setSearchText(const QString& text);
  Q_INVOKABLE void clearSearch();
  Q_INVOKABLE void searchFocusLost();
  Q_INVOKABLE void reload();
  Q_INVOKABLE void openFilter();
  Q_INVOKABLE void closeFilter();
  ItemsFilterSheet* itemsFilter() const;
  Q_INVOKABLE void openMore();
  Q_INVOKABLE void closeModifierColumns();
  Q_INVOKABLE void add();
  // A tap on a row: the items tab opens the item's editor, the categories tab the category's.
  Q_INVOKABLE void open(int row);
  Q_INVOKABLE void lock();
  Q_INVOKABLE void back();
  Q_INVOKABLE void openDrawer();
  // The import's done: the items tab in its place.
  Q_INVOKABLE void navigateToItems();
  // The bar's "Import": the import tab, which the tab list does not offer.
  Q_INVOKABLE void openImport();
  // The bar's "Export": the catalogue workbook, built and handed to the share layer.
  Q_INVOKABLE void exportInventory();

  // The add tile's action; completes when the editor has closed.
  QCoro::Task<> addFlow();
  // Completes when the item's editor has closed.
  QCoro::Task<> openFlow(int row);

 signals:
  void tabChanged();
  void barChanged();
  void navigationChanged();
  void filterChanged();

 private:
  void show(DravonInventoryTabKind kind);
  void go(DravonInventoryTabKind kind);

  Services services_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  DravonInventoryTabKind kind_ = DravonInventoryTabKind::items;
  int selected_ = 0;
  bool narrow_ = false;
  bool searchOpen_ = false;
  QString searchText_;
  bool canPop_ = false;
  InventoryImportController* importer_ = nullptr;
  CategoryListViews* categoryViews_ = nullptr;
  ModifiersDashboardController* modifierList_ = nullptr;
  bool modifierColumnsOpen_ = false;
  bool modifierFilterOpen_ = false;
  InventoryExportFlow exports_;
};
