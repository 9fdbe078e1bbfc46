#pragma once

// The second edition's landscape ("album") order page.
//
// The page is one controller and one QML page, QuendaAlbumOrderScreen.qml.
// What this controller holds itself: the page's status by the engine's
// state, the view modes (info, move plates, re-order with its selection),
// the seat strip, the header's and bottom strip's categories, the search
// text, the order column's buttons and totals, and the reactions to the
// engine's states (checkout, tables, delivery, failures).
//
// Where the pieces made apart plug in (QuendaAlbumParts, handed in through
// the services):
// - the line list of the order column: `lineList`, shown by
//   QuendaAlbumLineList.qml; it reads the modes below and calls tapLine();
// - the menu grid of the right column: `menuGrid`, QuendaAlbumMenuGrid.qml;
//   it reads currentSeat;
// - the closed order's view: `closedOrder` while the status is Closed;
// - the custom dish form: QuendaAlbumParts::openCustomDish.
// Each slot is an empty stub until its maker answers an object.
//
// States of the page (status):
//   Loading ──(OrderLoaded)──> Order ──(OrderInProgress, a reload)──> Loading
//      │                         │
//      ├──(ShiftIsClosedState)──> ShiftClosed ──Open Shift accepted, shift made──> Loading
//      └──(OrderStateCannotUpdate)──> Closed
//
// Lives per screen: the order route makes one each time it opens; the
// engine and the menu side outlive it. Its shell sends the first events in
// start() and the closing ones when it goes.

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/layout/edition/edition.h"
#include "display/order/order_items_bloc.h"
#include "display/order/order_page_core.h"
#include "display/order/quenda/quenda_album_parts.h"
#include "display/order/quenda/quenda_album_rows.h"
#include "display/order/quenda/quenda_order_rules.h"
#include "domain/navigation/order_routes.h"
#include "domain/order/order_states.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class Clock;
class MoveOrderBloc;
class Navigator;
class SideDrawer;
class OrderBloc;
class QuendaPortraitOrderController;

// What the album page is built from; the order feature fills it.
struct QuendaAlbumServices {
  std::shared_ptr<OrderBloc> order;
  std::shared_ptr<OrderItemsBloc> items;
  // The moves of lines and orders; a move that changed the order reloads it.
  std::shared_ptr<MoveOrderBloc> move;
  Navigator* navigator = nullptr;
  SideDrawer* drawer = nullptr;
  // The order the checkout leaves for the page made when it closes; the
  // order route shares one between its pages.
  std::shared_ptr<OrderPageReturn> pageReturn;
  KitDialogHostLookup dialogHost;
  std::shared_ptr<AccessPinPort> accessPin;
  Clock* clock = nullptr;  // the system clock when none
  EditionLookup edition;
  std::function<void()> loadReasons;
  std::function<QCoro::Task<>()> resetCustomerScreen;
  // Opens a new shift; answers once the back office has answered, true
  // when the shift exists.
  std::function<QCoro::Task<bool>()> openShift;
  std::function<void()> popToTables;     // back to the tables
  std::function<void()> pushToDelivery;  // the delivery board ("/delivery")
  // The custom dish machine's dispose, once the form has closed.
  std::function<void()> disposeCustomDish;
  // Whether the signed-in employee may see the custom dish action.
  std::function<bool()> customDishVisible;
  // The counted stock of an item on the stop list, none when not counted.
  std::function<QCoro::Task<std::optional<double>>(QString itemId)> stockOf;
  std::function<QString(double)> formatPrice;
  // A quick order's creation time in the sales point's date and time patterns.
  std::function<QString(const QDateTime&)> quickOrderTime;
  std::shared_ptr<QuendaAlbumParts> parts;
};

class QuendaAlbumOrderController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order route with the order engine")
  // stateChanged: what the page shows by the engine's state.
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY stateChanged)
  // The loading page waits for a server that gave no answer.
  Q_PROPERTY(bool waitingForServer READ waitingForServer NOTIFY stateChanged)
  Q_PROPERTY(QObject* closedOrder READ closedOrder NOTIFY stateChanged)
  // orderChanged: the loaded order's header, buttons and totals.
  Q_PROPERTY(QString employeeName READ employeeName NOTIFY orderChanged)
  Q_PROPERTY(QString orderKindText READ orderKindText NOTIFY orderChanged)
  Q_PROPERTY(QString tableName READ tableName NOTIFY orderChanged)
  Q_PROPERTY(bool quickOrder READ quickOrder NOTIFY orderChanged)
  Q_PROPERTY(bool hasSeatLabels READ hasSeatLabels NOTIFY orderChanged)
  Q_PROPERTY(int currentSeat READ currentSeat NOTIFY orderChanged)
  Q_PROPERTY(QString grandTotalText READ grandTotalText NOTIFY orderChanged)
  Q_PROPERTY(QString totalText READ totalText NOTIFY orderChanged)
  Q_PROPERTY(bool saveShown READ saveShown NOTIFY orderChanged)
  Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY orderChanged)
  Q_PROPERTY(QString saveCaption READ saveCaption NOTIFY orderChanged)
  Q_PROPERTY(int quickOrderCount READ quickOrderCount NOTIFY orderChanged)
  Q_PROPERTY(bool reorderEnabled READ reorderEnabled NOTIFY orderChanged)
  Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY orderChanged)
  Q_PROPERTY(bool movePlatesShown READ movePlatesShown NOTIFY orderChanged)
  Q_PROPERTY(bool buttonsAtEnd READ buttonsAtEnd NOTIFY orderChanged)
  Q_PROPERTY(bool customDishShown READ customDishShown NOTIFY orderChanged)
  // Rows of QuendaSeatTabRow: the numbered seats; the "All Seats" tab apart.
  Q_PROPERTY(QAbstractItemModel* seatTabs READ seatTabs CONSTANT)
  Q_PROPERTY(bool allSeatsShown READ allSeatsShown NOTIFY orderChanged)
  Q_PROPERTY(int allSeatsIndex READ allSeatsIndex NOTIFY orderChanged)
  Q_PROPERTY(bool allSeatsSelected READ allSeatsSelected NOTIFY orderChanged)
  // modesChanged: the view modes, which outlive the engine's states.
  Q_PROPERTY(bool infoMode READ infoMode NOTIFY modesChanged)
  Q_PROPERTY(bool movePlatesMode READ movePlatesMode NOTIFY modesChanged)
  Q_PROPERTY(bool reorderMode READ reorderMode NOTIFY modesChanged)
  Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY modesChanged)
  Q_PROPERTY(QStringList selectedLineIds READ selectedLineIds NOTIFY modesChanged)
  Q_PROPERTY(QString reorderCaption READ reorderCaption NOTIFY modesChanged)
  // menuChanged: rows of QuendaCategoryRow of the header and bottom strip,
  // the drop-down's menus and the search text.
  Q_PROPERTY(QAbstractItemModel* topCategories READ topCategories CONSTANT)
  Q_PROPERTY(QAbstractItemModel* bottomCategories READ bottomCategories CONSTANT)
  // The bottom strip takes room only while it has categories to offer.
  Q_PROPERTY(bool bottomRowShown READ bottomRowShown NOTIFY menuChanged)
  Q_PROPERTY(QStringList dropDownMenus READ dropDownMenus NOTIFY menuChanged)
  Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
  // The pieces made apart (see the header comment); null until built.
  Q_PROPERTY(QObject* lineList READ lineList CONSTANT)
  Q_PROPERTY(QObject* menuGrid READ menuGrid CONSTANT)
  // What the portrait layout adds over this page (QuendaPortraitOrderController).
  Q_PROPERTY(QObject* portrait READ portrait CONSTANT)

 public:
  enum class Status {
    Loading = static_cast<int>(OrderPageCore::Status::loading),
    Order = static_cast<int>(OrderPageCore::Status::order),
    Closed = static_cast<int>(OrderPageCore::Status::closed),
    ShiftClosed = static_cast<int>(OrderPageCore::Status::shiftClosed)
  };
  Q_ENUM(Status)

  QuendaAlbumOrderController(QuendaAlbumServices services, OrderRouteArgs args, QObject* parent = nullptr);
  ~QuendaAlbumOrderController() override;

  // The shell's first show: the load, the clients, the reasons and the menu.
  void start();
  // Back from a page the order page opened: the engine's order stays.
  void resume();

  Status status() const { return static_cast<Status>(core_.status()); }
  QString statusMessage() const { return core_.message(); }
  bool waitingForServer() const { return core_.waitingForServer(); }
  QObject* closedOrder() const { return closedOrder_.get(); }
  QString employeeName() const;
  QString orderKindText() const;
  QString tableName() const;
  bool quickOrder() const;
  bool hasSeatLabels() const;
  int currentSeat() const;
  QString grandTotalText() const;
  QString totalText() const;
  bool saveShown() const { return buttons_.saveShown; }
  bool saveEnabled() const { return buttons_.saveEnabled; }
  QString saveCaption() const;
  int quickOrderCount() const { return buttons_.quickOrderCount; }
  bool reorderEnabled() const { return buttons_.reorderEnabled; }
  bool sendEnabled() const { return buttons_.sendEnabled; }
  bool movePlatesShown() const { return buttons_.movePlatesShown; }
  bool buttonsAtEnd() const { return buttons_.atEnd; }
  bool customDishShown() const;
  QAbstractItemModel* seatTabs() { return &seatTabs_; }
  const std::vector<QuendaSeatTabRow>& seatTabRows() const { return seatTabs_.records(); }
  bool allSeatsShown() const { return allSeats_.has_value(); }
  int allSeatsIndex() const { return allSeats_ ? allSeats_->index : -1; }
  bool allSeatsSelected() const { return allSeats_ && allSeats_->selected; }
  bool infoMode() const { return modes_.info; }
  bool movePlatesMode() const { return modes_.movePlates; }
  bool reorderMode() const { return modes_.reorder; }
  bool hasSelection() const { return modes_.hasSelection(); }
  QStringList selectedLineIds() const;
  QString reorderCaption() const;
  const QuendaOrderRules::Modes& modes() const { return modes_; }
  QAbstractItemModel* topCategories() { return &top_; }
  QAbstractItemModel* bottomCategories() { return &bottom_; }
  const std::vector<QuendaCategoryRow>& topRows() const { return top_.records(); }
  const std::vector<QuendaCategoryRow>& bottomRows() const { return bottom_.records(); }
  bool bottomRowShown() const { return !bottom_.records().empty(); }
  QStringList dropDownMenus() const;
  QString searchText() const { return searchText_; }
  QObject* lineList() const { return lineList_.get(); }
  QObject* menuGrid() const { return menuGrid_.get(); }
  QObject* portrait() const;
  QuendaPortraitOrderController& portraitPage() const { return *portrait_; }
  const OrderRouteArgs& args() const { return args_; }
  // The engine's loaded state, or null while none is loaded.
  const OrderLoaded* loaded() const;

  // Seat strip.
  Q_INVOKABLE void tapSeat(int index);
  Q_INVOKABLE void addSeat();
  Q_INVOKABLE void removeSeat();
  // Mode buttons.
  Q_INVOKABLE void toggleInfo();
  Q_INVOKABLE void toggleMovePlates();
  Q_INVOKABLE void customDish();
  // The re-order button: starts re-order mode, cancels it, or confirms the
  // selection after the stock check.
  Q_INVOKABLE void tapReorder();
  // A line's tap in the line list; only re-order mode listens.
  Q_INVOKABLE void tapLine(const QString& lineId);
  // Order column and header.
  Q_INVOKABLE void save();
  Q_INVOKABLE void openQuickOrders();
  Q_INVOKABLE void send();
  Q_INVOKABLE void processPayment();
  Q_INVOKABLE void back();
  // Categories and search.
  Q_INVOKABLE void tapTopCategory(int index);
  Q_INVOKABLE void pickMenu(int index);
  Q_INVOKABLE void tapBottomCategory(int index);
  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void clearSearch();
  // The shift-closed page: its question, and the drawer beside its back key.
  Q_INVOKABLE void askToOpenShift();
  Q_INVOKABLE void openDrawer();
  // The counter's limits text ("(1.0/3.0)"), for the modifier buttons;
  // a negative-infinite value stands for an absent limit.
  Q_INVOKABLE QString counterLimits(const QVariant& minimum, const QVariant& maximum) const;

  // The re-order confirm: the stock check, then the engine's event.
  QCoro::Task<> confirmReorder();

 signals:
  void orderChanged();
  void modesChanged();
  void menuChanged();
  void searchTextChanged();

 private:
  // The portrait layout shares this page's order, modes and pieces.
  friend class QuendaPortraitOrderController;
  void listen(const OrderState& state, bool follow);
  void showLoaded(const OrderLoaded& state);
  void followLoaded(const OrderLoaded& state);
  void refreshMenu(const OrderItemsState& state);
  void setModes(QuendaOrderRules::Modes modes);
  void toOrder(OrderEvent event);
  void toItems(OrderItemsEvent event);
  void raise(std::shared_ptr<KitOverlayDialog> dialog) { core_.raise(std::move(dialog)); }
  void alert(const QString& message) { core_.alert(message); }
  QString price(double amount) const;
  const Edition& edition() const;
  // `tableName`: the portrait layout names the table to the checkout.
  QCoro::Task<> openCheckout(DOrder header, QString tableName = {});

  QuendaAlbumServices s_;
  OrderRouteArgs args_;
  OrderPageCore core_;
  QuendaOrderRules::Modes modes_;
  QuendaOrderRules::Buttons buttons_;
  std::optional<QuendaSeatTabRow> allSeats_;
  RecordListModel<QuendaSeatTabRow> seatTabs_;
  RecordListModel<QuendaCategoryRow> top_;
  RecordListModel<QuendaCategoryRow> bottom_;
  std::vector<SItem> topItems_;
  std::vector<SItem> bottomItems_;
  std::vector<SItem> menus_;
  QString searchText_;
  std::unique_ptr<QObject> closedOrder_;
  std::unique_ptr<QObject> lineList_;
  std::unique_ptr<QObject> menuGrid_;
  Subscription orderStates_;
  Subscription itemStates_;
  // A send to the delivery board waits for the engine's reload, which
  // names the tables whatever the target was.
  bool sendingToDelivery_ = false;
  bool reorderChecking_ = false;
  bool localLinesAdded_ = false;  // the route's local lines went to the new order
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Last: it goes before the services it listens to.
  std::unique_ptr<QuendaPortraitOrderController> portrait_;
  bool portraitShown_ = false;
  QString shownTable_;  // the checkout's state carries the header alone
};
