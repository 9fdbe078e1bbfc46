#pragma once

#include <QAbstractItemModel>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/bloc_base.h"
#include "core/layout/edition/edition.h"
#include "data/models/order_line.h"
#include "display/table_service/quenda/quenda_tables_menus.h"
#include "display/table_service/table_service_bars.h"
#include "display/table_service/table_service_methods.h"
#include "display/table_service/tables_screen_rows.h"
#include "display/table_service/tables_table_info.h"
#include "display/vantor_order_rows_port.h"
#include "domain/navigation/table_service_routes.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class Clock;
class ClockTimeBloc;
class MergeTablesBloc;
class Navigator;
class NotificationsBloc;
class SideDrawer;
class TablesBloc;
class TransferOrderBloc;
class UiAppearance;
struct MergeTablesState;
struct TablesState;

// The open orders the Vantor order panel details, by order id, as an
// order-list machine of the page's own reads them.
class VantorOrderDetails {
 public:
  struct Entry {
    QString clientName;  // "" for an order without a client
    std::vector<TOrder> lines;
  };
  virtual ~VantorOrderDetails() = default;
  // Reads the open orders; `changed` runs each time the entries change.
  virtual void load(std::function<void()> changed) = 0;
  virtual std::optional<Entry> find(const QString& orderId) const = 0;
};

// What the tables screen is built from; the shell fills it.
struct TablesScreenServices {
  std::shared_ptr<TablesBloc> tables;
  std::shared_ptr<MergeTablesBloc> merge;
  std::shared_ptr<TransferOrderBloc> transfer;
  std::shared_ptr<NotificationsBloc> notifications;
  std::shared_ptr<Clock> clock;
  Navigator* navigator = nullptr;
  KitDialogHostLookup dialogHost;
  SideDrawer* drawer = nullptr;
  // The id of the order the order screen has loaded, when it has one.
  std::function<std::optional<QString>()> editedOrderId;
  // Back to the employee PIN screen.
  std::function<void()> exitToPin;
  // Stops a kiosk session countdown, so that none runs behind the tables.
  std::function<void()> cancelKioskTimer;
  // The application's snack bar.
  std::function<void(const QString& text)> showMessage;
  // The error snack bar (a failed merge); showMessage when unset.
  std::function<void(const QString& text)> showErrorSnack;
  // Closes the tables page with the picked table as its result.
  std::function<void(const SObjectWithOrderId& table)> returnTable;
  // Back to the tables page, which reloads without the merge and transfer flags.
  std::function<void()> backToTables;
  std::function<void()> backToOrderList;
  // The current locale's name ("en", "ru", ...).
  std::function<QString()> locale;
  // The shown edition, and the interface state that tells of its changes
  // and of its load: the layout follows them.
  EditionLookup edition;
  UiAppearance* appearance = nullptr;
  // What a table's info panel is built from; the room views read the
  // configured date and time patterns from it too.
  std::function<TablesTableInfoServices()> tableInfo;
  // The total of an order opened from the Yorv tables, the baseline of the
  // Yorv drawer's unsaved-order question (DrawerOrderUpdated).
  std::function<void(double total)> openedOrderTotal;
  // The Quenda layouts: the clock-time machine, the access PIN, the
  // terminal's sign-in identity and the ways to the settings and the
  // notifications dialog.
  std::shared_ptr<ClockTimeBloc> clockTime;
  AccessPinPort* accessPin = nullptr;
  std::function<QString()> accountLogin;
  std::function<QString()> workplaceName;
  std::function<void()> openSettings;
  // The order panel's rows of an opened card's lines, the order page's own.
  std::shared_ptr<VantorOrderRowsPort> orderRows;
  std::function<void(NotificationsTab tab)> openNotifications;
  // The Quenda menus' guarded actions (the access PIN is the one above).
  QuendaMenuPorts quendaPorts;
  // The configured time format, for the notification rows.
  std::function<QString(const QDateTime& at)> formatTime;
  // Stops the delivery board's periodic refresh (the Quenda exit).
  std::function<void()> stopDeliveryTimer;
  // The Vantor page's own order details; without them its cards read the
  // tables machine's orders.
  std::function<std::shared_ptr<VantorOrderDetails>()> vantorOrders;
  // The delivery client editor of the Quenda menus.
  std::function<void()> openDeliveryClients;
  // The Quenda menus' shift report.
  std::function<void()> shiftReport;
};

// The tables page ("/table-service"): the rooms as tabs, the shown room as
// its floor plan or as a grid of tiles, the bottom bar by the employee's
// rights, the merge bar in merge mode and Cancel while lines are moved.
// Taps go through the tap rules; in merge mode they pick tables, in
// transfer mode they go to the transfer pick.
//
// Lives per screen: the shell makes one each time the page opens; the
// machines outlive it.
class TablesScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the tables machine")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(Layout layout READ layout NOTIFY layoutChanged)
  Q_PROPERTY(QStringList rooms READ rooms NOTIFY stateChanged)
  Q_PROPERTY(int tabIndex READ tabIndex NOTIFY stateChanged)
  Q_PROPERTY(bool roomHasPlan READ roomHasPlan NOTIFY stateChanged)
  Q_PROPERTY(double planWidth READ planWidth NOTIFY stateChanged)
  Q_PROPERTY(double planHeight READ planHeight NOTIFY stateChanged)
  // Rows of TablesScreenTableRow, the shown room's tables in list order.
  Q_PROPERTY(QAbstractItemModel* tables READ tables CONSTANT)
  // Rows of FloorPlanObjectRow, the shown room's decor under its tables.
  Q_PROPERTY(QAbstractItemModel* decor READ decor CONSTANT)
  Q_PROPERTY(bool mergeMode READ mergeMode NOTIFY stateChanged)
  // The picture behind the Quenda room panel ("app.image_background"), "" for none.
  Q_PROPERTY(QString backgroundImage READ backgroundImage NOTIFY stateChanged)
  Q_PROPERTY(bool showCancel READ showCancel CONSTANT)
  Q_PROPERTY(bool showDrawer READ showDrawer NOTIFY stateChanged)
  Q_PROPERTY(bool showBottomBar READ showBottomBar CONSTANT)
  Q_PROPERTY(bool showOrderList READ showOrderList CONSTANT)
  Q_PROPERTY(bool showToGo READ showToGo CONSTANT)
  Q_PROPERTY(bool showQuickOrder READ showQuickOrder CONSTANT)
  Q_PROPERTY(bool showOptions READ showOptions CONSTANT)
  Q_PROPERTY(MergeTablesBarController* mergeBar READ mergeBar CONSTANT)
  // "Choose the target table to move order from " and the table, while
  // order lines are moved; "" otherwise.
  Q_PROPERTY(QString movingFrom READ movingFrom CONSTANT)
  // The Vantor order panel of the shown room: rows of VantorOrderCardRow,
  // the signed-in waiter's ("My Tables") and the others'; the lines of the
  // card opened, rows of VantorOrderLineRow, and the same lines as the
  // order page's panel shows them, rows of VantorOrderPanelRow.
  Q_PROPERTY(QAbstractItemModel* myCards READ myCards CONSTANT)
  Q_PROPERTY(QAbstractItemModel* otherCards READ otherCards CONSTANT)
  Q_PROPERTY(QAbstractItemModel* cardLines READ cardLines CONSTANT)
  Q_PROPERTY(QAbstractItemModel* cardPanel READ cardPanel CONSTANT)
  Q_PROPERTY(QString cardTable READ cardTable NOTIFY cardOpened)
  Q_PROPERTY(QuendaTablesMenus* quenda READ quenda CONSTANT)
  Q_PROPERTY(TransferOrderBarController* transferBar READ transferBar CONSTANT)

 public:
  enum class Status { Loading, Completed, Empty };
  Q_ENUM(Status)
  // The room views of the edition: Quenda draws its rooms by its floor plan
  // and grid, Tovel by the Vantor room view (and the Velmar grid), Velmar by
  // the Velmar ones, Yorv by the Velmar floor plan and its round tiles under
  // the Dravon tabs; Loading while the interface state is read.
  enum class Layout { Loading, Velmar, Quenda, Vantor, Yorv };
  Q_ENUM(Layout)

  TablesScreenController(TablesScreenServices services, TablesRouteArgs args, QObject* parent = nullptr);
  ~TablesScreenController() override;

  Status status() const;
  Layout layout() const;
  QStringList rooms() const;
  int tabIndex() const;
  bool roomHasPlan() const;
  double planWidth() const;
  double planHeight() const;
  QAbstractItemModel* tables() { return &rows_; }
  const std::vector<TablesScreenTableRow>& tableRows() const { return rows_.records(); }
  QAbstractItemModel* decor() { return &decor_; }
  const std::vector<FloorPlanObjectRow>& decorRows() const { return decor_.records(); }
  bool mergeMode() const;
  QString backgroundImage() const;
  bool showCancel() const { return args_.isMovingTOrders; }
  bool showDrawer() const;
  bool showBottomBar() const { return !args_.isChangingOrder && !args_.isMovingTOrders; }
  bool showOrderList() const;
  bool showToGo() const;
  bool showQuickOrder() const;
  bool showOptions() const;
  MergeTablesBarController* mergeBar() { return &mergeBar_; }
  QString movingFrom() const;
  QAbstractItemModel* myCards() { return &myCards_; }
  QAbstractItemModel* otherCards() { return &otherCards_; }
  QAbstractItemModel* cardLines() { return &cardLines_; }
  QAbstractItemModel* cardPanel() { return &cardPanel_; }
  const std::vector<VantorOrderPanelRow>& cardPanelRows() const { return cardPanel_.records(); }
  const std::vector<VantorOrderCardRow>& myCardRows() const { return myCards_.records(); }
  const std::vector<VantorOrderCardRow>& otherCardRows() const { return otherCards_.records(); }
  const std::vector<VantorOrderLineRow>& cardLineRows() const { return cardLines_.records(); }
  QString cardTable() const { return cardTable_; }
  QuendaTablesMenus* quenda() { return quenda_; }
  TransferOrderBarController* transferBar() { return &transferBar_; }

  // The page's loads: the merge selection, the tables and the notifications.
  void start();

  Q_INVOKABLE void chooseRoom(int index);
  // A tap (or double tap) on the `index`-th table of the shown room.
  Q_INVOKABLE void tapTable(int index);
  // A tap or double tap on the `index`-th table of a Quenda floor plan or
  // grid: a merge pick in merge mode; with several open orders a tap asks
  // which one (ordersSheetRequested); else the tap rules.
  Q_INVOKABLE void tapQuendaTable(int index, bool doubleTap);
  // A tap on the notification badge of the `index`-th table: the dialog of
  // its order's unread notifications.
  Q_INVOKABLE void openTableNotifications(int index);
  // The `order`-th entry of the "Orders" sheet of the `index`-th table
  // chosen; true when the sheet closes after it (in transfer mode).
  Q_INVOKABLE bool tapTableOrder(int index, int order);
  // A tap on the `index`-th table of the Vantor room view: the tap rules,
  // merge mode or not.
  Q_INVOKABLE void tapVantorTable(int index);
  // A long press on the `index`-th table of the shown room: its info panel.
  Q_INVOKABLE void showInfo(int index);
  // A long press on the `index`-th table of a Quenda floor plan: on a
  // landscape `window` more than 750 high the table's menu at `anchor` (the
  // table, in window coordinates), which a second long press closes; else
  // the info panel as a dialog.
  void showPlanInfo(int index, QPointF anchor, QSizeF window);
  // The same for a long press on `table`, the view that drew it: anchored
  // at its centre, by the size of its window.
  Q_INVOKABLE void showPlanInfoAt(int index, QQuickItem* table);
  Q_INVOKABLE void openDrawer();
  // The menu button of the edition's tables page: the Vantor menu where the
  // edition has it (in place of the page, with its parts in their signed-in
  // form), else the side drawer.
  Q_INVOKABLE void openMenu();
  // A window whose shortest side is under 600: the Vantor page moves the
  // panel toggle and the options into its app bar and the panel under the
  // rooms.
  Q_INVOKABLE bool smallScreen(double width, double height) const;
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void exit();
  Q_INVOKABLE void orderList();
  Q_INVOKABLE void toGo();
  Q_INVOKABLE void quickOrder();
  Q_INVOKABLE void tableLayouts();
  // The Yorv bar's refresh: the tables and the notifications load again.
  Q_INVOKABLE void reloadAll();
  // The `index`-th card of "My Tables": its order's lines; false when the
  // order was not read (the card does not open).
  Q_INVOKABLE bool openCard(int index);

  // What the tap of `table` does, carried out.
  void carryOut(const TableServiceMethods::TapOutcome& outcome);

 signals:
  void layoutChanged();
  // The "Orders" sheet of the `index`-th table, one entry per open order.
  void ordersSheetRequested(int index, const QString& title, const QStringList& entries);
  void cardOpened();

 protected:
  void refresh() override;

 private:
  void alert(const QString& title, const QString& message);
  TableServiceMethods::TapContext tapContext() const;
  // The configured date and time patterns, "" where none is set.
  std::pair<QString, QString> datePatterns() const;
  std::optional<SObjectWithOrderId> shownTable(int index) const;
  void watchMerge(const MergeTablesState& state);
  void refreshVantorCards();
  // Every build of the layout stops a kiosk countdown.
  void rebuildLayout();

  TablesScreenServices s_;
  TablesRouteArgs args_;
  MergeTablesBarController mergeBar_;
  TransferOrderBarController transferBar_;
  QuendaTablesMenus* quenda_ = nullptr;  // a child
  RecordListModel<TablesScreenTableRow> rows_;
  RecordListModel<FloorPlanObjectRow> decor_;
  RecordListModel<VantorOrderCardRow> myCards_;
  RecordListModel<VantorOrderCardRow> otherCards_;
  RecordListModel<VantorOrderLineRow> cardLines_;
  RecordListModel<VantorOrderPanelRow> cardPanel_;
  QString cardTable_;
  Subscription merging_;
  Subscription noting_;
  std::shared_ptr<VantorOrderDetails> vantorDetails_;
  // The Vantor layout reads its order details once it is shown.
  void loadVantorDetails();
  std::optional<VantorOrderDetails::Entry> vantorEntryOf(const QString& tableId) const;
  void showCardLines(const QString& tableName, const std::vector<TOrder>& lines);
  bool mergeFailed_ = false;
  // The open menu of a floor-plan table and that table's id.
  QPointer<TablesTableInfo> planMenu_;
  QString planMenuTable_;
};
