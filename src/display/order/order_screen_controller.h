#pragma once

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/json/json.h"
#include "core/layout/edition/edition.h"
#include "display/order/order_actions_menu.h"
#include "display/order/order_items_bloc.h"
#include "display/order/order_line_rows_model.h"
#include "display/order/order_line_tools.h"
#include "display/order/order_page_core.h"
#include "display/order/order_screen_rows.h"
#include "display/order/order_screen_rules.h"
#include "display/order/velmar_closed_order.h"
#include "domain/navigation/payment_routes.h"
#include "domain/order/order_states.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class MoveOrderBloc;
class Navigator;
class OrderBloc;
class OrderTilePorts;
class SideDrawer;

// What the order page is built from; the shell fills it.
struct OrderScreenServices {
  std::shared_ptr<OrderBloc> order;
  std::shared_ptr<OrderItemsBloc> items;
  // The moves of lines and orders; a move that changed the order reloads it.
  std::shared_ptr<MoveOrderBloc> move;
  Navigator* navigator = nullptr;
  // The order the checkout leaves for the page made when it closes; the
  // order route shares one between its pages.
  std::shared_ptr<OrderPageReturn> pageReturn;
  KitDialogHostLookup dialogHost;
  SideDrawer* drawer = nullptr;
  std::shared_ptr<OrderTilePorts> tiles;
  // The item's modifiers from the local catalogue.
  std::function<QCoro::Task<std::vector<SModifier>>(SItem item)> modifiersOf;
  std::function<void()> loadReasons;
  std::function<QCoro::Task<>()> resetCustomerScreen;
  EditionLookup edition;
  std::function<Json()> orderSettings;  // the "interface.order" section
  // Opens a new shift; answers once the back office has answered, true
  // when the shift exists.
  std::function<QCoro::Task<bool>()> openShift;
  // The payment receipt of a stored order.
  std::function<QCoro::Task<>(QString orderId)> printReceipt;
  // The ways out of the page.
  std::function<void()> popToTables;    // back to the tables once the order is done
  std::function<void()> pushToTables;   // the back arrow's way to the tables
  std::function<void()> popToDelivery;  // back to the delivery board once the order is done
  std::function<void()> backToDelivery;
  std::function<void()> backToOrderList;
  // Whether the signed-in session still stands (the to-go sheet's reload).
  std::function<bool()> signedIn;
  // A quick order's creation time in the sales point's date and time patterns.
  std::function<QString(const QDateTime&)> quickOrderTime;
  // What the lines' tool bars work with; the page fills in the engine.
  OrderLineTools::Services lineTools;

  // The actions key's menu: its access check, snack bar, context and the
  // actions built so far (the dialog host is the page's).
  OrderActionsController::Services actions;

  // The closed order view's payment operations, rights and currency.
  ClosedOrderServices closed;
  // A line's price change, from a tap on its price.
  std::function<void(TOrder line)> changePrice;
  // The Dravon layout's dialogs, owned by the page; none in another layout.
  std::function<QObject*(QObject* parent)> dravonDialogs;
};

// The Velmar edition's order page: a view over the order engine and the menu
// side. It shows the status page, the closed order, the shift-closed page or
// the order page (app bar, seat tabs and lines, goods grid) by the engine's
// state, and turns taps into the engine's and the menu side's events.
//
// Lives per screen: the shell makes one each time the order route opens; the
// engine and the menu side outlive it. Its shell sends the first events in
// start() and the closing ones when it goes.
class OrderScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the order engine")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY stateChanged)
  // The closed order's view while the status is Closed, else null.
  Q_PROPERTY(VelmarClosedOrder* closedOrder READ closedOrder NOTIFY stateChanged)
  Q_PROPERTY(QString caption READ caption NOTIFY stateChanged)
  Q_PROPERTY(QString totalText READ totalText NOTIFY stateChanged)
  Q_PROPERTY(QString noteText READ noteText NOTIFY stateChanged)
  Q_PROPERTY(bool taxExempt READ taxExempt NOTIFY stateChanged)
  Q_PROPERTY(bool showBackArrow READ showBackArrow CONSTANT)
  Q_PROPERTY(bool showDrawer READ showDrawer CONSTANT)
  Q_PROPERTY(bool saveShown READ saveShown NOTIFY stateChanged)
  Q_PROPERTY(bool sendShown READ sendShown NOTIFY stateChanged)
  Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY stateChanged)
  Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY stateChanged)
  Q_PROPERTY(bool printEnabled READ printEnabled NOTIFY stateChanged)
  Q_PROPERTY(bool payEnabled READ payEnabled NOTIFY stateChanged)
  Q_PROPERTY(int currentTab READ currentTab NOTIFY stateChanged)
  Q_PROPERTY(bool showAddSeat READ showAddSeat NOTIFY stateChanged)
  Q_PROPERTY(bool showCreateNew READ showCreateNew NOTIFY stateChanged)
  Q_PROPERTY(bool createNewEnabled READ createNewEnabled NOTIFY stateChanged)
  Q_PROPERTY(int quickOrderCount READ quickOrderCount NOTIFY stateChanged)
  // Rows of OrderSeatTabRow and of OrderLineRow (the selected tab's list).
  Q_PROPERTY(QAbstractItemModel* seatTabs READ seatTabs CONSTANT)
  Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT)
  Q_PROPERTY(bool noLines READ noLines NOTIFY stateChanged)
  // The menu side: rows of OrderMenuTileRow, the grid's columns, the search
  // and the path's keys.
  Q_PROPERTY(QAbstractItemModel* tiles READ tiles CONSTANT)
  Q_PROPERTY(int columns READ columns NOTIFY menuChanged)
  Q_PROPERTY(bool showSearch READ showSearch NOTIFY menuChanged)
  Q_PROPERTY(QString searchText READ searchText NOTIFY menuChanged)
  Q_PROPERTY(QString pathTitle READ pathTitle NOTIFY menuChanged)
  Q_PROPERTY(bool showHome READ showHome NOTIFY menuChanged)
  Q_PROPERTY(bool showMenuBack READ showMenuBack NOTIFY menuChanged)
  Q_PROPERTY(bool noItems READ noItems NOTIFY menuChanged)
  // Portrait: whether the panel shows the lines (else the goods), and the
  // badge over the switch while the goods show.
  Q_PROPERTY(bool linesShown READ linesShown NOTIFY linesShownChanged)
  Q_PROPERTY(int badgeCount READ badgeCount NOTIFY linesShownChanged)
  // The keys of the lines' tool bars.
  Q_PROPERTY(OrderLineTools* lineTools READ lineTools CONSTANT)
  // The Dravon layout's menu side (DravonMenuController), null elsewhere.
  Q_PROPERTY(QObject* dravonMenu READ dravonMenu CONSTANT)
  Q_PROPERTY(QObject* dravonDialogs READ dravonDialogs CONSTANT)
  // A line's price takes a tap: the view flag of the price-change right.
  Q_PROPERTY(bool priceTappable READ priceTappable CONSTANT)

 public:
  enum class Status {
    Loading = static_cast<int>(OrderPageCore::Status::loading),
    Order = static_cast<int>(OrderPageCore::Status::order),
    Closed = static_cast<int>(OrderPageCore::Status::closed),
    ShiftClosed = static_cast<int>(OrderPageCore::Status::shiftClosed),
    Nothing
  };
  Q_ENUM(Status)
  // The kinds of the line rows and the tiles' stop-list tags.
  enum LineKind { Line = OrderLineRowKind::Line, SeatHeader = OrderLineRowKind::SeatHeader,
                  Course = OrderLineRowKind::Course };
  Q_ENUM(LineKind)
  enum StockTag { NoStockTag = OrderTileStock::None, OutOfStock = OrderTileStock::OutOfStock,
                  StockCount = OrderTileStock::StockCount };
  Q_ENUM(StockTag)

  OrderScreenController(OrderScreenServices services, OrderRouteArgs args, QObject* parent = nullptr);
  ~OrderScreenController() override;

  // The shell's first show: the load, the clients, the reasons and the menu.
  void start();
  // Back from the split page: the order the engine holds, with its unsaved
  // changes, stays; without a loaded order it starts as start() does.
  void resume();
  // The route rebuilt the page with new arguments.
  void argumentsChanged(OrderRouteArgs args);

  Status status() const { return static_cast<Status>(core_.status()); }
  QString statusMessage() const { return core_.message(); }
  VelmarClosedOrder* closedOrder() const { return closedOrder_.get(); }
  QString caption() const;
  QString totalText() const;
  QString noteText() const;
  bool taxExempt() const;
  bool showBackArrow() const;
  bool showDrawer() const { return !showBackArrow(); }
  bool saveShown() const;
  bool sendShown() const;
  bool saveEnabled() const;
  bool sendEnabled() const;
  bool printEnabled() const;
  bool payEnabled() const;
  int currentTab() const;
  bool showAddSeat() const;
  bool showCreateNew() const;
  bool createNewEnabled() const;
  int quickOrderCount() const;
  QAbstractItemModel* seatTabs() { return &seatTabs_; }
  QAbstractItemModel* lines() { return &lines_; }
  const std::vector<OrderSeatTabRow>& seatTabRows() const { return seatTabs_.records(); }
  const std::vector<OrderLineRow>& lineRows() const { return lines_.records(); }
  bool noLines() const { return lines_.records().empty(); }
  QAbstractItemModel* tiles() { return &tiles_; }
  const std::vector<OrderMenuTileRow>& tileRows() const { return tiles_.records(); }
  int columns() const;
  bool showSearch() const;
  QString searchText() const;
  QString pathTitle() const;
  bool showHome() const;
  bool showMenuBack() const;
  bool noItems() const { return tiles_.records().empty(); }
  bool linesShown() const { return linesShown_; }
  int badgeCount() const;
  DOrderType orderKind() const { return kind_; }
  OrderLineTools* lineTools() const { return lineTools_; }
  QObject* dravonMenu() const { return dravonMenu_.get(); }
  // Before the page's QML binds.
  void setDravonMenu(std::unique_ptr<QObject> menu) { dravonMenu_ = std::move(menu); }
  QObject* dravonDialogs() const { return dravonDialogs_; }

  // A scan of the keyboard-wedge scanner.
  Q_INVOKABLE void scanned(const QString& text);
  // The camera scanner's page over the order; its first code is scanned
  // into the order as the keyboard scanner's would be, back on this page.
  Q_INVOKABLE void scanWithCamera();
  Q_INVOKABLE void tapTile(int index);
  Q_INVOKABLE void longTapTile(int index);
  Q_INVOKABLE void tapTab(int index);
  Q_INVOKABLE void addSeat();
  Q_INVOKABLE void tapLine(const QString& lineId);
  Q_INVOKABLE void save();
  Q_INVOKABLE void send();
  Q_INVOKABLE void print();
  Q_INVOKABLE void pay();
  Q_INVOKABLE void back();
  Q_INVOKABLE void openDrawer();
  Q_INVOKABLE void createNewQuickOrder();
  Q_INVOKABLE void toggleLines();
  Q_INVOKABLE void menuBack();
  Q_INVOKABLE void menuHome();
  Q_INVOKABLE void toggleSearch();
  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void clearSearch();
  Q_INVOKABLE void askToOpenShift();
  // The seat strip's long press on a tab, and the sheet of the other quick
  // orders behind their count.
  Q_INVOKABLE void removeSeatAt(int index);
  Q_INVOKABLE void openQuickOrders();

  // The actions key: the menu of the loaded order.
  Q_INVOKABLE void openActions();
  bool priceTappable() const;
  Q_INVOKABLE void changePrice(const QString& lineId);

 signals:
  void menuChanged();
  void linesShownChanged();
  // The engine asks for its newest line to be shown (a line added, an order
  // opened): the panel moves to `row`, or to its end for -1, as the next
  // frame begins.
  void showLine(int row);
  // The search field takes (true) or gives up the focus.
  void searchFocus(bool focused);

 protected:
  void refresh() override;

 private:
  // What the order page shows of the engine's last loaded state.
  struct PageView {
    QString caption;
    QString total;
    QString note;
    bool taxExempt = false;
    OrderScreenRules::ActionKeys keys;
    int currentTab = 0;
    bool firstSeatHolds = false;
    int quickOrders = 0;
    // The selected tab's lines, read in the engine's state they came with.
    std::shared_ptr<const OrderState> state;
    const std::vector<TOrder>* seatLines = nullptr;
  };
  // What a loaded state asks of the page once: a receipt, a way out, the
  // to-go client.
  struct LoadedReaction {
    std::optional<QString> receiptOrderId;
    std::optional<NavigateTo> navigateTo;
    DOrder header;
    QString tableName;
  };
  // What the properties notified by menuChanged() last told the page, and
  // the switch's mode and badge count linesShownChanged() last told it.
  struct MenuShown {
    int columns = 0;
    bool showSearch = false;
    QString searchText;
    QString pathTitle;
    bool showHome = false;
    bool showMenuBack = false;
    bool noItems = true;
    bool operator==(const MenuShown&) const = default;
  };
  MenuShown menuShown() const;
  const std::vector<TOrder>& seatLines() const;
  // Shows `state`; with `follow` also does what it asks of the page (its
  // receipt, its way out, its failure page).
  void listen(const OrderState& state, bool follow = true);
  void refreshMenu();
  void refreshSeatCounts(bool menuChanged = false);
  void alert(const QString& message) { core_.alert(message); }
  void raise(std::shared_ptr<KitOverlayDialog> dialog) { core_.raise(std::move(dialog)); }
  void saveOrSend(bool send);
  void toOrder(OrderEvent event);
  void toItems(OrderItemsEvent event);
  QCoro::Task<> tapItem(SItem item);
  QCoro::Task<> listenLoaded(LoadedReaction reaction);
  QCoro::Task<> leave(bool saveFirst);
  QCoro::Task<> openCheckout(DOrder header, QString tableName);
  void pickQuickOrder(const DOrder& chosen);
  std::vector<OrderLineRow> lineRowsOf(const OrderLoaded& state) const;

  OrderScreenServices s_;
  OrderRouteArgs args_;
  DOrderType kind_ = DOrderType::tableService;
  OrderPageCore core_;
  std::optional<PageView> page_;
  bool linesShown_ = false;
  std::optional<MenuShown> menuShown_;
  std::optional<std::pair<bool, int>> switchShown_;
  bool clientSheetOpen_ = false;
  RecordListModel<OrderSeatTabRow> seatTabs_;
  OrderLineRowsModel lines_;
  RecordListModel<OrderMenuTileRow> tiles_;
  std::vector<OrderMenuTileRow> tileBase_;  // the tiles without the seat's counts
  // The places of each item's tiles in the menu shown, and the seat's counts
  // by item that the tiles show (when `tileCountsShown_`).
  QHash<QString, std::vector<int>> tilesOfItem_;
  QHash<QString, int> tileCounts_;
  bool tileCountsShown_ = false;
  Subscription orderStates_;
  Subscription itemStates_;
  bool previousShowSearch_ = false;
  // The table the page last showed the order on.
  QString tableName_;
  std::unique_ptr<OrderActionsController> actions_;
  std::unique_ptr<VelmarClosedOrder> closedOrder_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  OrderLineTools* lineTools_ = nullptr;
  // Last: it goes first, while what it reads of the page is still there.
  std::unique_ptr<QObject> dravonMenu_;
  QObject* dravonDialogs_ = nullptr;
};
