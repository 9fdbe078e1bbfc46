#pragma once

#include <QAbstractItemModel>
#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/layout/edition/edition.h"
#include "display/order_list/dravon/dravon_order_list.h"
#include "display/order_list/order_list_actions.h"
#include "domain/order_list/order_list_bloc.h"
#include "display/order_list/order_list_card_item.h"
#include "display/order_list/order_list_rows.h"
#include "display/order_list/quenda/quenda_order_list.h"
#include "display/order_list/vantor/vantor_order_list_controller.h"
#include "domain/navigation/payment_routes.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class ChangeStreams;
class Clock;
class Navigator;
class OrderFunctions;
class SideDrawer;

// The list machine of an order list page covered by another page: the
// page's controller goes while it is covered, its machine waits here for
// the page to show again.
struct OrderListKeptMachine {
  std::shared_ptr<OrderListBloc> bloc;
  // Where the page stands in the stack.
  int position = -1;
  // The Vantor layout's own choices, kept with the machine.
  std::shared_ptr<VantorOrderListView> vantorView;
};

// What the order list screen is built from; the shell fills it.
struct OrderListScreenServices {
  // A fresh list machine over a repository of its own, one per opening.
  std::function<std::shared_ptr<OrderListBloc>()> makeBloc;
  EditionLookup edition;
  std::shared_ptr<Clock> clock;
  Navigator* navigator = nullptr;
  KitDialogHostLookup dialogHost;
  SideDrawer* drawer = nullptr;
  std::shared_ptr<AccessPinPort> accessPin;
  // The order actions over this screen's views.
  std::function<std::shared_ptr<OrderFunctions>()> functions;
  std::function<QString()> signedInEmployeeId;
  std::function<QString()> cardTypeId;
  std::function<bool()> tipsInUse;
  std::function<QCoro::Task<bool>(TOrderPriceType payment)> batchOpen;
  std::function<QCoro::Task<>(QString orderId)> reprint;
  // Voids the order's payment row with the note through the terminal flow;
  // completes when the flow is done.
  std::function<QCoro::Task<>(AOrder order, TOrderPriceType payment, QString note)> voidPayment;
  std::function<void(QString text)> snack;
  // The sales point's time pattern (ICU) and the interface language.
  std::function<QString()> timePattern;
  std::function<QString()> datePattern;
  std::function<QString()> locale;
  // The pages on the stack, and where the top-most order list page stands
  // among them (-1: none).
  std::function<int()> stackDepth;
  std::function<int()> listPosition;
  std::shared_ptr<OrderListKeptMachine> kept;
  std::function<QString(double)> formatPrice;
  // The change notices of the venue's orders (this server's own, or the
  // push channel's on a client); without them the list changes on a load.
  ChangeStreams* changes = nullptr;
  // The Quenda lists' dialogs, and the receipt with its bill (one per
  // payment row when asked).
  std::function<std::shared_ptr<OrderFunctionsView>()> quendaViews;
  std::function<QCoro::Task<>(QString orderId, bool eachPayment)> reprintBill;
  // The application's version, as the second edition's top bar shows it.
  std::function<QString()> appVersion;
  // What the Tovel edition's layout needs besides; none: no Vantor layout.
  std::function<VantorOrderListServices()> vantor;
};

// The order list ("/order-list") in the Velmar layout, which every edition
// shows until its own exists: the tabs with their counts over the cards of
// the active list, the reset, filter and deletion actions.
//
// Lives while its page is shown; each opening of the page makes its own list
// machine, which outlives the controller while another page covers the list
// and goes with the page.
class OrderListScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the order list page")
  Q_PROPERTY(bool isTableService READ isTableService CONSTANT)
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(int tabIndex READ tabIndex NOTIFY stateChanged)
  Q_PROPERTY(bool useTips READ useTips NOTIFY stateChanged)
  Q_PROPERTY(int openCount READ openCount NOTIFY stateChanged)
  Q_PROPERTY(int pendingTipsCount READ pendingTipsCount NOTIFY stateChanged)
  Q_PROPERTY(int closedCount READ closedCount NOTIFY stateChanged)
  Q_PROPERTY(bool showDelete READ showDelete CONSTANT)
  Q_PROPERTY(bool showDrawer READ showDrawer CONSTANT)
  Q_PROPERTY(QString listKey READ listKey NOTIFY stateChanged)
  // Rows of OrderListCardRow, the entries of the active list.
  Q_PROPERTY(QAbstractItemModel* cards READ cards CONSTANT)
  // The edition's own layout over the same list machine, when it has one.
  Q_PROPERTY(Layout layout READ layout CONSTANT)
  Q_PROPERTY(DravonOrderListController* dravon READ dravon CONSTANT)
  Q_PROPERTY(QuendaOrderListController* quenda READ quenda CONSTANT)
  // The Tovel edition's layout, which takes the page's place; null otherwise.
  Q_PROPERTY(VantorOrderListController* vantor READ vantor CONSTANT)

 public:
  enum class Status { Initial, Loading, Completed, Failed };
  Q_ENUM(Status)
  enum class Layout { Velmar, Dravon, Quenda };
  Q_ENUM(Layout)

  OrderListScreenController(OrderListScreenServices services, OrderListRouteArgs args, QObject* parent = nullptr);
  ~OrderListScreenController() override;

  // The events an opening sends first, by edition: the employee filter when
  // an employee is given, then the first load.
  static std::vector<OrderListEvent> firstEvents(const OrderListRouteArgs& args, const Edition& edition,
                                                 const QDateTime& now);

  // Sends the first events of a new opening; nothing when the page shows
  // again with its machine.
  void start();
  bool resumed() const { return resumed_; }

  bool isTableService() const { return args_.isTableService; }
  Status status() const;
  int tabIndex() const;
  bool useTips() const;
  int openCount() const { return count(0); }
  int pendingTipsCount() const { return count(1); }
  int closedCount() const { return count(2); }
  bool showDelete() const;
  bool showDrawer() const { return !args_.isTableService && drawer_; }
  QString listKey() const;
  QAbstractItemModel* cards() { return &cards_; }
  Layout layout() const { return layout_; }
  DravonOrderListController* dravon() const { return dravon_.get(); }
  QuendaOrderListController* quenda() const { return quenda_.get(); }
  OrderListCardItem* card(int index) const;
  int cardCount() const { return static_cast<int>(items_.size()); }
  OrderListBloc& bloc() { return *bloc_; }
  const OrderListActions& actions() const { return *actions_; }
  VantorOrderListController* vantor() const { return vantor_.get(); }

  Q_INVOKABLE void tapTab(int position);
  Q_INVOKABLE void resetFilters();
  Q_INVOKABLE void openFilters();
  Q_INVOKABLE void openDeletionMenu();
  Q_INVOKABLE void openDrawer();
  Q_INVOKABLE void back();

 protected:
  void refresh() override;

 private:
  OrderListScreenController(OrderListScreenServices services, OrderListRouteArgs args,
                            std::pair<std::shared_ptr<OrderListBloc>, bool> bloc, QObject* parent);
  static std::pair<std::shared_ptr<OrderListBloc>, bool> machineFor(const OrderListScreenServices& services);
  int count(int position) const;
  void raise(std::shared_ptr<KitOverlayDialog> dialog);
  void showVoidDialog(AOrder order, OrderListType listType, bool paymentMode);
  void followOrderChanges();

  OrderListScreenServices s_;
  OrderListRouteArgs args_;
  std::shared_ptr<OrderListBloc> bloc_;
  std::shared_ptr<OrderListActions> actions_;
  SideDrawer* drawer_ = nullptr;
  RecordListModel<OrderListCardRow> cards_;
  std::vector<std::unique_ptr<OrderListCardItem>> items_;
  std::shared_ptr<const std::vector<SOrderList>> shownEntries_;
  bool resumed_ = false;
  Layout layout_ = Layout::Velmar;
  std::unique_ptr<DravonOrderListController> dravon_;
  std::unique_ptr<QuendaOrderListController> quenda_;
  std::unique_ptr<VantorOrderListController> vantor_;
};
