#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/s_item.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "display/inventory/items/items_list_sheets.h"
#include "ui_kit/lists/record_list_controller.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class AddUpdateItemBloc;
class Clock;
class InventoryExportBloc;
class InventoryExportFlow;
class ItemsListBloc;
class Navigator;
struct InventoryExportState;
template <typename Record>
struct RecordListState;
using ItemsListState = RecordListState<SItem>;
struct ExchangeFile;
struct ShareResult;

// One item of the dashboard's list, its cells as shown.
struct ItemsDashboardRow : CatalogueListRow {
  Q_GADGET
  Q_PROPERTY(QString category MEMBER category)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(bool inMenu MEMBER inMenu)
  Q_PROPERTY(bool waiting MEMBER waiting)

 public:
  QString category;
  QString price;
  bool inMenu = false;
  // The use-in-menu box waits for its write.
  bool waiting = false;

  bool operator==(const ItemsDashboardRow&) const = default;
};

class ItemsDashboardController;

// The dashboard's rows as the kit's list page shows them: its status and
// query from the items list, its rows and the operator's search, reload and
// sort through the dashboard.
class ItemsDashboardList : public RecordListController {
 public:
  explicit ItemsDashboardList(ItemsDashboardController* dashboard);

  QAbstractItemModel* rows() override;
  void reload() override;
  void search(const QString& text) override;
  // The filter sheet filters; the whole list shows on one page, no row is selected.
  void filter(const QString&, const QString&) override {}
  void sortBy(const QString& sort, bool descending) override;
  void loadMore() override {}
  void select(int) override {}

  void showState(const ItemsListState& state);

 private:
  ItemsDashboardController* dashboard_;
};

// The items dashboard ("/items-dashboard") over the device's items list:
// the search, the add tile, the sortable titles and the rows, the filter
// and columns sheets, the drag reorder and the export; a row opens the
// item's editor. It clears the search and loads as it opens, resets the
// list as it closes, and loads again after an item is saved or deleted
// anywhere. Reorders and the use-in-menu box need the edit flag of
// "s_items" or the access PIN; a box whose write did not take shows the
// stored value again and says so.
//
// Lives while its page is shown; the machines are the device's.
class ItemsDashboardController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the inventory for the items dashboard")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  // The same rows for the kit's list page.
  Q_PROPERTY(RecordListController* list READ list CONSTANT)
  Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
  Q_PROPERTY(bool canPop READ canPop CONSTANT)
  // The title row's cells (see CatalogueTitles).
  Q_PROPERTY(QStringList titleFields READ titleFields NOTIFY titlesChanged)
  Q_PROPERTY(QStringList titleTexts READ titleTexts NOTIFY titlesChanged)
  Q_PROPERTY(QStringList titleIcons READ titleIcons NOTIFY titlesChanged)
  Q_PROPERTY(ItemsFilterSheet* filterSheet READ filterSheet NOTIFY sheetsChanged)
  Q_PROPERTY(ItemsColumnsSheet* columnsSheet READ columnsSheet NOTIFY sheetsChanged)

 public:
  struct Services {
    std::shared_ptr<ItemsListBloc> items;
    std::shared_ptr<AddUpdateItemBloc> editor;
    Navigator* navigator = nullptr;
    // Asked for the edit flag of "s_items" when the signed-in employee lacks it.
    std::shared_ptr<AccessPinPort> accessPin;
    bool canPop = true;
    std::function<void()> openDrawer;
    std::shared_ptr<InventoryExportBloc> exporter;
    // The folder the exported workbook is written to, then handed to `saveFile`
    // (the share layer; a recording double in tests).
    QString exportFolder;
    std::function<QCoro::Task<ShareResult>(QString path)> saveFile;
    // The root view's bottom messages; `failure` for the red ones.
    std::function<void(const QString& text, int milliseconds, bool failure)> status;
  };

  explicit ItemsDashboardController(Services services, QObject* parent = nullptr);
  ~ItemsDashboardController() override;

  QAbstractItemModel* rows() { return &rows_; }
  RecordListController* list() { return &list_; }
  QString searchText() const;
  bool canPop() const { return services_.canPop; }

  QStringList titleFields() const { return titles_.fields; }
  QStringList titleTexts() const { return titles_.texts; }
  QStringList titleIcons() const { return titles_.icons; }
  ItemsFilterSheet* filterSheet() const { return sheets_.filter(); }
  ItemsColumnsSheet* columnsSheet() const { return sheets_.columns(); }

  // The rows the list shows; `waiting` names the items whose box waits.
  static std::vector<ItemsDashboardRow> rowsOf(const ItemsListBloc& list, const QStringList& waiting = {});

  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void add();
  Q_INVOKABLE void open(int row);
  // The row's use-in-menu box, after the edit flag of "s_items" or the access PIN.
  Q_INVOKABLE void setInMenu(int row, bool inMenu);
  // The list read again, its search kept (a pull past the top, a retry).
  void readAgain();
  Q_INVOKABLE void back();
  Q_INVOKABLE void openDrawer();
  // A tap on a sortable title, by its column's key.
  Q_INVOKABLE void sortBy(const QString& field);
  // A finished drag, positions as the list reports them; after the edit flag or the PIN.
  Q_INVOKABLE void reorder(int oldIndex, int newIndex);
  // The sheets, made afresh from the list's state at each opening.
  Q_INVOKABLE void openFilter();
  Q_INVOKABLE void openColumns();
  Q_INVOKABLE void closeSheets();
  Q_INVOKABLE void exportItems();

  // The editor's flows; each completes when the editor has closed.
  QCoro::Task<> addFlow();
  QCoro::Task<> openFlow(int row);
  QCoro::Task<> inMenuFlow(int row, bool inMenu);
  QCoro::Task<> reorderFlow(int oldIndex, int newIndex);

 signals:
  void searchChanged();
  void titlesChanged();
  void sheetsChanged();

 private:
  void reload();
  void listed(const ItemsListState& state);
  void menuRefused(const QString& itemId);
  QStringList waitingIds() const;
  QCoro::Task<bool> mayEdit();

  Services services_;
  RecordListModel<ItemsDashboardRow> rows_;
  ItemsDashboardList list_{this};
  Subscription listed_;
  Subscription edited_;
  std::unique_ptr<InventoryExportFlow> export_;
  // The use-in-menu values asked and not yet shown by the list, by item id.
  std::vector<std::pair<QString, bool>> pendingMenu_;
  // The list's count of use-in-menu writes that did not take, as last heard.
  int menuFailures_ = 0;
  CatalogueTitles titles_;
  ListSheetPair<ItemsFilterSheet, ItemsColumnsSheet> sheets_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
