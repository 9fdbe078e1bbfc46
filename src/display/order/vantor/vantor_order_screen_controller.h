#pragma once

// The Vantor layout's order page (the Tovel edition's), VantorOrderScreen.qml.
//
// A view over the order engine, the menu side and the application-wide view
// state (VantorOrderCubit): the page by the engine's state, its layout by
// the window (side by side from 620 wide, else the goods in a sheet over the
// order panel), the sheet's position, the goods area's cover (the modifier
// panel or the order discount, by the view state's last showing state), the
// order footer, and the reactions to the engine's states (the bill, the
// checkout once per load, the tables, failures, a closed order).
//
// States of the page (status):
//   Loading ──(OrderLoaded)──> Order ──(OrderInProgress)──> Progress ──> …
//      │
//      └──(ShiftIsClosedState)──> ShiftClosed ──Open Shift accepted, shift made──> Progress
// Every other state of the engine shows Loading.
//
// The pieces made apart (the order panel with its lines, its header, the
// goods, the modifier panel, the order discount) come from VantorOrderPanels;
// a slot without its piece shows a placeholder.
//
// Lives per screen: the order route makes one each time it opens; the
// engine, the menu side and the view state outlive it.

#include <QtQml/qqmlregistration.h>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/layout/edition/edition.h"
#include "display/order/order_items_bloc.h"
#include "display/order/order_page_core.h"
#include "display/order/vantor/vantor_order_cubit.h"
#include "display/order/vantor/vantor_order_rules.h"
#include "domain/navigation/order_routes.h"
#include "domain/order/order_states.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class Navigator;
class OrderBloc;
class SideDrawer;
class VantorOrderScreenController;

// The pieces of the page made apart; each answers its object, or null for
// the placeholder its slot shows until it is built.
class VantorOrderPanels {
 public:
  virtual ~VantorOrderPanels() = default;
  virtual std::unique_ptr<QObject> orderData(VantorOrderScreenController&) { return nullptr; }
  virtual std::unique_ptr<QObject> header(VantorOrderScreenController&) { return nullptr; }
  virtual std::unique_ptr<QObject> goods(VantorOrderScreenController&) { return nullptr; }
  virtual std::unique_ptr<QObject> modifiers(VantorOrderScreenController&) { return nullptr; }
  virtual std::unique_ptr<QObject> discount(VantorOrderScreenController&) { return nullptr; }
};

// The reload the page owes the engine once the checkout it opened has
// closed. The order route keeps it: the page goes while the checkout shows,
// and the page made when the checkout closes sends it instead of a first load.
struct VantorCheckoutReturn {
  std::optional<OrderEventLoaded> pending;
};

// What the page is built from; the order feature fills it.
struct VantorOrderServices {
  std::shared_ptr<OrderBloc> order;
  std::shared_ptr<OrderItemsBloc> items;
  std::shared_ptr<VantorOrderCubit> view;
  Navigator* navigator = nullptr;
  KitDialogHostLookup dialogHost;
  SideDrawer* drawer = nullptr;
  EditionLookup edition;
  std::function<void()> loadReasons;
  std::function<QCoro::Task<>()> resetCustomerScreen;
  // Opens a new shift; answers once the back office has answered, true
  // when the shift exists.
  std::function<QCoro::Task<bool>()> openShift;
  // The bill of a stored order on the bill printers.
  std::function<QCoro::Task<>(QString orderId)> printBill;
  std::function<void()> popToTables;
  // The checkout engine loads a stored order (its header and discounts).
  std::function<void(QString orderId)> loadCheckout;
  // An amount with the configured currency mark and decimals.
  std::function<QString(double)> formatPrice;
  std::shared_ptr<VantorOrderPanels> panels;
  std::shared_ptr<VantorCheckoutReturn> checkoutReturn;
  // Back from the failure of a store, the page made again shows the order
  // the engine kept.
  std::shared_ptr<OrderPageReturn> pageReturn;
  // Whether a fresh order was asked for after a paid order since the last
  // order page was made; taking it answers it for the next page too.
  std::function<bool()> freshOrderAsked;
};

class VantorOrderScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order route with the order engine")
  // stateChanged: what the page shows by the engine's state.
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY stateChanged)
  // The status page shows a read that got no answer: its way back and the
  // drawer show over it while it waits to load again.
  Q_PROPERTY(bool waitingForServer READ waitingForServer NOTIFY stateChanged)
  // orderChanged: the placeholder header's caption and the lines' count.
  Q_PROPERTY(QString caption READ caption NOTIFY orderChanged)
  Q_PROPERTY(int lineCount READ lineCount NOTIFY orderChanged)
  // footerChanged: the order footer.
  Q_PROPERTY(bool holdStayShown READ holdStayShown NOTIFY footerChanged)
  Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY footerChanged)
  Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY footerChanged)
  Q_PROPERTY(QString taxText READ taxText NOTIFY footerChanged)
  Q_PROPERTY(bool taxStruck READ taxStruck NOTIFY footerChanged)
  Q_PROPERTY(QStringList chargeLabels READ chargeLabels NOTIFY footerChanged)
  Q_PROPERTY(QStringList chargeAmounts READ chargeAmounts NOTIFY footerChanged)
  Q_PROPERTY(bool discountShown READ discountShown NOTIFY footerChanged)
  Q_PROPERTY(QString discountText READ discountText NOTIFY footerChanged)
  Q_PROPERTY(QString payLabel READ payLabel NOTIFY footerChanged)
  // layoutChanged: the layout by the window and the phone sheet.
  Q_PROPERTY(bool sideBySide READ sideBySide NOTIFY layoutChanged)
  Q_PROPERTY(double sheetHeight READ sheetHeight NOTIFY layoutChanged)
  Q_PROPERTY(Panel panel READ panel NOTIFY layoutChanged)
  // goodsChanged: what covers the goods.
  Q_PROPERTY(Cover cover READ cover NOTIFY goodsChanged)
  // The pieces made apart; null for their placeholders.
  Q_PROPERTY(QObject* orderDataPanel READ orderDataPanel CONSTANT)
  Q_PROPERTY(QObject* headerPanel READ headerPanel CONSTANT)
  Q_PROPERTY(QObject* goodsPanel READ goodsPanel CONSTANT)
  Q_PROPERTY(QObject* modifiersPanel READ modifiersPanel CONSTANT)
  Q_PROPERTY(QObject* discountPanel READ discountPanel CONSTANT)

 public:
  enum class Status {
    Loading = static_cast<int>(OrderPageCore::Status::loading),
    Progress = static_cast<int>(OrderPageCore::Status::progress),
    Order = static_cast<int>(OrderPageCore::Status::order),
    ShiftClosed = static_cast<int>(OrderPageCore::Status::shiftClosed)
  };
  Q_ENUM(Status)
  enum class Panel { Open, Mid, Close };
  Q_ENUM(Panel)
  enum class Cover { None, Modifiers, Discount };
  Q_ENUM(Cover)

  VantorOrderScreenController(VantorOrderServices services, OrderRouteArgs args, QObject* parent = nullptr);
  ~VantorOrderScreenController() override;

  // The shell's first show: the load, the clients, the reasons and the menu.
  void start();
  // Back from a page the order page opened: the engine's order stays.
  void resume();
  // Back from the checkout it opened: the reload it owed instead of a first load.
  void returnFromCheckout(OrderEventLoaded reload);
  // The first show of a page made again on the way back to the order page:
  // after a paid order on the way to a fresh one (`paid`) the engine's fresh
  // order, else the reload owed by the checkout, else the engine's order
  // back from the split page, else the first load.
  void comeBack(bool paid, bool fromSplit);

  Status status() const { return static_cast<Status>(core_.status()); }
  QString statusMessage() const { return core_.message(); }
  bool waitingForServer() const { return core_.waitingForServer(); }
  QString caption() const;
  int lineCount() const;
  bool holdStayShown() const { return footer_.holdStayShown; }
  bool sendEnabled() const { return footer_.sendEnabled; }
  QString subtotalText() const { return footer_.subtotal; }
  QString taxText() const { return footer_.tax; }
  bool taxStruck() const { return footer_.taxStruck; }
  QStringList chargeLabels() const { return footer_.chargeLabels; }
  QStringList chargeAmounts() const { return footer_.chargeAmounts; }
  bool discountShown() const { return footer_.discountShown; }
  QString discountText() const { return footer_.discount; }
  QString payLabel() const { return footer_.payLabel; }
  bool sideBySide() const { return VantorOrderRules::sideBySide(window_); }
  double sheetHeight() const;
  Panel panel() const;
  VantorOrderRules::PanelState panelState() const { return panel_; }
  Cover cover() const { return cover_; }
  QObject* orderDataPanel() const { return orderData_.get(); }
  QObject* headerPanel() const { return header_.get(); }
  QObject* goodsPanel() const { return goods_.get(); }
  QObject* modifiersPanel() const { return modifiers_.get(); }
  QObject* discountPanel() const { return discount_.get(); }
  const OrderRouteArgs& args() const { return args_; }
  DOrderType orderType() const { return kind_; }
  // The engine's loaded state, or null while none is loaded.
  const OrderLoaded* loaded() const;
  const std::shared_ptr<VantorOrderCubit>& view() const { return s_.view; }

  // The window's logical size and the status bar over it; the on-screen
  // keyboard under it is followed here.
  Q_INVOKABLE void setWindow(double width, double height, double topInset);
  void setKeyboard(double height);
  // The phone sheet's drag handle.
  Q_INVOKABLE void tapHandle();
  Q_INVOKABLE void flingHandle(double velocity);
  // The footer.
  Q_INVOKABLE void hold();
  Q_INVOKABLE void stay();
  Q_INVOKABLE void send();
  Q_INVOKABLE void discount();
  Q_INVOKABLE void pay();
  // A placeholder cover's close.
  Q_INVOKABLE void closeCover();
  // The placeholder header's menu button: the side drawer.
  Q_INVOKABLE void openMenu();
  // The shift-closed page: its question, and its back key to the tables
  // (which the page waiting for the server has too).
  Q_INVOKABLE void askToOpenShift();
  Q_INVOKABLE void leaveShiftPage();

 signals:
  void orderChanged();
  void footerChanged();
  void layoutChanged();
  void goodsChanged();

 private:
  // What the page shares with every order page: its progress and shift pages.
  OrderPageCore::Hooks pageHooks();
  void listen(const OrderState& state, bool follow);
  void showLoaded(const OrderLoaded& state);
  void followLoaded(const OrderLoaded& state);
  void followView(const VantorOrderState& state);
  void openCheckout(const OrderLoaded& state);
  void toOrder(OrderEvent event);
  void raise(std::shared_ptr<KitOverlayDialog> dialog) { core_.raise(std::move(dialog)); }
  void holdOrStay(bool hold);

  VantorOrderServices s_;
  OrderRouteArgs args_;
  DOrderType kind_;
  OrderPageCore core_;
  VantorOrderRules::Footer footer_;
  QSizeF window_{1920, 1080};
  double topInset_ = 0;
  double bottomInset_ = 0;
  VantorOrderRules::PanelState panel_ = VantorOrderRules::PanelState::mid;
  Cover cover_ = Cover::None;
  // The checkout opens at most once per load of the order.
  bool mayOpenCheckout_ = true;
  bool checkoutLoaded_ = false;
  std::unique_ptr<QObject> orderData_;
  std::unique_ptr<QObject> header_;
  std::unique_ptr<QObject> goods_;
  std::unique_ptr<QObject> modifiers_;
  std::unique_ptr<QObject> discount_;
  Subscription orderStates_;
  Subscription viewStates_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
