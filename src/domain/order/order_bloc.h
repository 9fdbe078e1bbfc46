#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_client.h"
#include "data/models/s_nds_type.h"
#include "data/models/s_types_payment.h"
#include "domain/order/calculate_order_model.h"
#include "domain/order/order_bloc_ports.h"
#include "domain/order/order_events.h"
#include "domain/order/order_enums.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/order_operation_ports.h"
#include "domain/order/order_states.h"
#include "domain/order/seat_tabs.h"

class AddRemoteImage;
class AfterFramePort;
class AutoGratuityOperations;
class CheckShiftIsOpen;
class CreateRemoteOrder;
class GetDiscountEnabledByItemId;
class GetLastActionDifference;
class GetLocalAddresses;
class ItemPictures;
class KeptOrderLines;
class GetLocalClients;
class GetLocalDiscounts;
class GetLocalMenus;
class GetLocalModifiers;
class GetLocalObjects;
class GetLocalOrderService;
class GetLocalRowDetails;
class GetLocalSAutomatedPoint;
class GetLocalSettings;
class GetRemoteOrder;
class OrderMath;
class OrderOperations;
class RemoveOperations;
class SItemOperations;
class SyncTable;
class TaxExemptOperations;
class TaxesAndFeesOperations;
class TypesOfPaymentsOperations;
class UpdateRemoteOrder;
class DiscountOperations;
class ComplimentOperations;
class OrderRightsGate;
struct ApplicationRightModel;

// The use cases and the outside state the order engine works with.
struct OrderBlocDependencies {
  std::shared_ptr<SItemOperations> sItemOperations;
  std::shared_ptr<CreateRemoteOrder> createRemoteOrder;
  std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder;
  std::shared_ptr<GetRemoteOrder> getRemoteOrder;
  std::shared_ptr<TaxesAndFeesOperations> taxesAndFeesOperations;
  std::shared_ptr<GetLocalOrderService> getLocalOrderService;
  std::shared_ptr<GetLocalDiscounts> getLocalDiscounts;
  std::shared_ptr<GetLocalMenus> getLocalMenus;
  std::shared_ptr<GetLocalSAutomatedPoint> getLocalSAutomatedPoint;
  std::shared_ptr<GetLocalModifiers> getLocalModifiers;
  std::shared_ptr<SyncTable> syncTable;
  std::shared_ptr<GetLocalClients> getLocalClients;
  std::shared_ptr<CheckShiftIsOpen> checkShiftIsOpen;
  std::shared_ptr<TypesOfPaymentsOperations> typesOfPaymentsOperations;
  std::shared_ptr<GetLocalSettings> getLocalSettings;
  std::shared_ptr<GetDiscountEnabledByItemId> getDiscountEnabledByItemId;
  std::shared_ptr<GetLastActionDifference> getLastActionDifference;
  std::shared_ptr<AddRemoteImage> addRemoteImage;
  std::shared_ptr<TaxExemptOperations> taxExemptOperations;
  std::shared_ptr<GetLocalObjects> getLocalObjects;
  std::shared_ptr<AutoGratuityOperations> autoGratuityOperations;
  std::shared_ptr<GetLocalRowDetails> getLocalRowDetails;
  std::shared_ptr<OrderMath> orderMath;

  std::shared_ptr<OrderSession> session;
  std::shared_ptr<OrderMenuItems> menuItems;
  std::shared_ptr<CustomerScreenChannel> customerScreen;
  std::shared_ptr<DiscountOperations> discountOperations;
  std::shared_ptr<ComplimentOperations> complimentOperations;
  std::shared_ptr<OrderReasonsWriter> reasons;
  std::shared_ptr<OrderRightsGate> rightsGate;

  std::shared_ptr<OrderOperations> orderOperations;
  std::shared_ptr<RemoveOperations> removeOperations;
  std::shared_ptr<GetLocalAddresses> getLocalAddresses;
  std::shared_ptr<OrderKitchenTicket> receiptKitchen;
  std::shared_ptr<DeliveryBoard> deliveryBoard;
  std::shared_ptr<OrderStopList> stopList;
  std::shared_ptr<OrderScreenDialogs> dialogs;
  std::shared_ptr<ItemPictures> itemPictures;
  // Where unsent lines wait while the back office cannot store them; none:
  // a failed store keeps them only while the engine holds the order.
  std::shared_ptr<KeptOrderLines> keptLines;
  // The stamp of what the math check reads besides the order (digits, tax
  // and fee types, tips, settings), read at each reload; none: only the
  // order's own changes run the check again.
  std::function<QByteArray()> mathInputs;
  // Where the math check waits for the frame of the change it checks;
  // none: it runs from the event loop once it is free.
  std::shared_ptr<AfterFramePort> afterFrame;
};

// The default taxes given to new lines, and the time of the line being added.
struct IAddedOrder {
  QString dt;
  std::vector<SNDSType> defaultTaxes;

  static IAddedOrder initital() { return {}; }
};

// The one order state machine of the application: it holds the working copy
// of one order and every order screen drives it.
//
//   OrderScreenInitial --load--> OrderInProgress --+--> OrderLoaded (reload)
//                                                  +--> OrderStateCannotUpdate (closed)
//                                                  +--> ShiftIsClosedState (new, no shift)
//                                                  +--> OrderFailure
//   every edit adds a reload, which emits OrderLoaded again.
//
// Reloads, loads and last-action changes each run one at a time in their own
// queue; the tab events run at once. All on the UI thread, without locks:
// handlers interleave only at their waits.
class OrderBloc : public Bloc<OrderEvent, OrderState> {
 public:
  static constexpr qint64 kLockSeconds = 30;
  // How long after a change the customer display hears of it.
  static constexpr int kCustomerScreenDelayMs = 60;

  explicit OrderBloc(OrderBlocDependencies dependencies);
  // A check still waiting for its state is posted as it would have been.
  ~OrderBloc() override;

  QString name() const override { return QStringLiteral("OrderBloc"); }

  // --- working data ---
  OrderType orderType = OrderType::local;
  OrderOperationType operationType = OrderOperationType::create;
  bool isChanged = false;
  bool canHoldSend = false;

  DOrder dOrder = DOrder::empty();
  SeatTabs tabs;  // seatOrders, seatLabels, seatTotals, tabCount
  int currentTab = 0;
  std::vector<TOrderTax> tOrderTaxes;
  std::vector<TOrderDiscounts> tOrderDiscounts;
  std::vector<TOrderPriceType> tOrderPriceTypes;
  std::vector<RTableDetail> rTableDetails;
  std::optional<DOrderDelivery> dOrderDelivery;
  std::vector<DOrder> quickOrders;
  std::vector<SDiscount> discounts;
  std::vector<SClient> clients;
  std::optional<SAutomatedPoint> automatedPoint;
  IAddedOrder addedOrder = IAddedOrder::initital();
  std::optional<double> orderServicePercent;
  std::optional<QString> orderServiceTable;  // the table whose percent is held
  bool isQuenda = false;
  bool isYorv = false;
  QString lastClientId;
  bool askQuantity = false;
  std::optional<SNDSType> autoGratuity;
  bool orderTypeChanged = false;
  // The label maps of the last calculation and the header sums they belong
  // to: a reload without a calculation shows them while the sums are the same.
  struct ShownLabels {
    QString orderId;
    double subtotal = 0;
    double totalsum = 0;
    std::map<QString, double> taxes;
    std::map<QString, double> fees;
  };
  ShownLabels shownLabels_;

  // The unsent lines of the order that wait on this terminal since a store
  // failed, by id.
  const QSet<QString>& keptLineIds() const { return keptLineIds_; }

  // The main lines of all tabs, tab after tab.
  std::vector<TOrder> getAllOrders() const { return tabs.allOrders(); }

  // Audit rows of changes that count only once the order is stored (a
  // removed discount): the save releases them after the server stored the
  // order; a fresh load or a dispose drops them.
  std::vector<OrderReasonCreateRTableDetail> auditRowsAfterSave;
  void releaseAuditRowsAfterSave();

  // --- lines ---
  // One new line of `item` in the seat tab (none: the current tab); none
  // when it could not be made.
  struct LineOptions {
    std::optional<QString> cookingPriority;
    std::optional<QString> note;
    std::optional<qint64> priorityPrint;
    std::optional<int> seatIndex;
  };
  QCoro::Task<std::optional<TOrder>> addingTOrder(SItem item, std::optional<double> quantity, QString employeeId,
                                                  LineOptions options = {});
  // Replaces the modifiers of the line with those of the selection.
  QCoro::Task<> addModifiers(QString employeeId, ModifierSelection selection, QString lineId,
                             std::optional<bool> needRecalculate = std::nullopt,
                             std::optional<qint64> priorityPrint = std::nullopt,
                             std::optional<int> seatIndex = std::nullopt);
  // The line of that id in the current tab, else in any tab; null when none.
  TOrder* getTOrder(const QString& lineId);
  // Raises a line by `step` units, its modifier lines with it, and asks for
  // the menu side's and the order's reload.
  void incrementTOrder(const QString& lineId, double step);
  TOrder* getTorderFromSeat(const QString& lineId);
  std::vector<TOrder> getTOrders() const { return getAllOrders(); }
  // "full address| unit| city| state| postal code"; empty without such an address.
  QCoro::Task<QString> getClientAddress(QString addressId);

 private:
  QCoro::Task<> onReloaded(const OrderEventReloaded& event, Emit& out);
  QCoro::Task<> onLoaded(const OrderEventLoaded& event, Emit& out);
  QCoro::Task<> onTabAdded(const OrderEventTabAdded& event, Emit& out);
  QCoro::Task<> onTabUpdated(const OrderEventTabUpdated& event, Emit& out);
  QCoro::Task<> onDisposed(const OrderEventDisposed& event, Emit& out);
  QCoro::Task<> onPageLeft(const OrderEventPageLeft& event, Emit& out);
  QCoro::Task<> onDOrderLastActionChanged(const OrderEventDOrderLastActionChanged& event, Emit& out);
  QCoro::Task<> onReopenOrderType(const OrderEventReopenOrderType& event, Emit& out);
  QCoro::Task<> onShowLoading(const OrderShowLoading& event, Emit& out);
  QCoro::Task<> onDOrderDiscountAdded(const EventDOrderDiscountAdded& event, Emit& out);
  QCoro::Task<> onDOrderDiscountRemoved(const EventDOrderDiscountRemoved& event, Emit& out);
  QCoro::Task<> onTOrderDiscountAdded(const EventTOrderDiscountAdded& event, Emit& out);
  QCoro::Task<> onTOrderDiscountRemoved(const EventTOrderDiscountRemoved& event, Emit& out);
  QCoro::Task<> onTOrderCompliment(const OrderEventTOrderCompliment& event, Emit& out);
  QCoro::Task<> onTaxExemptApplied(const OrderTaxExemptApplied& event, Emit& out);
  QCoro::Task<> onTaxExemptRemoved(const OrderTaxExemptRemoved& event, Emit& out);
  QCoro::Task<> onTaxExemptUpdated(const OrderTaxExemptUpdated& event, Emit& out);
  QCoro::Task<> onChangeAutogratuity(const ChangeAutoGratuityTax& event, Emit& out);

  QCoro::Task<> onTOrderAdded(const EventTOrderAdded& event, Emit& out);
  QCoro::Task<> onTOrdersAddedFromQuenda(const OrderEventTOrdersAddedFromQuenda& event, Emit& out);
  QCoro::Task<> onTOrdersAddedFromYorv(const OrderEventTOrdersAddedFromYorv& event, Emit& out);
  QCoro::Task<> onShtrikhScanned(const OrderEventShtrikhScanned& event, Emit& out);
  QCoro::Task<> onReorderAdded(const OrderEventReorderAdded& event, Emit& out);
  QCoro::Task<> onTOrderDecremented(const OrderEventTOrderDecremented& event, Emit& out);
  QCoro::Task<> onTOrderWeightDeleted(const OrderEventTOrderWeightDeleted& event, Emit& out);
  QCoro::Task<> onTOrderWeightChanged(const OrderEventTOrderWeightChanged& event, Emit& out);
  QCoro::Task<> onTOrderPriceChanged(const OrderEventTOrderPriceChanged& event, Emit& out);
  QCoro::Task<> onTOrderPrioritySet(const OrderEventTOrderPrioritySet& event, Emit& out);
  QCoro::Task<> onTOrderWrapped(const OrderEventTOrderWrapped& event, Emit& out);
  QCoro::Task<> onChangeOrderType(const OrderEventChangeOrderType& event, Emit& out);
  QCoro::Task<> onClientChange(const OrderEventClientChanged& event, Emit& out);
  QCoro::Task<> onLoadOrderClients(const OrderLoadClients& event, Emit& out);
  QCoro::Task<> onSubmitted(const OrderEventSubmitted& event, Emit& out);
  QCoro::Task<> onPrint(const OrderEventPrint& event, Emit& out);
  QCoro::Task<> onSave(const OrderSaveEvent& event, Emit& out);
  QCoro::Task<> onSItemAndStopListChanged(const OrderSItemAndStopListChanged& event, Emit& out);

  QCoro::Task<> onCourseChanged(const OrderEventCourseChanged& event, Emit& out);
  QCoro::Task<> onCourseFireTapped(const OrderEventCourseFireTapped& event, Emit& out);
  QCoro::Task<> onTapOnFire(const OrderEventTapOnFire& event, Emit& out);
  QCoro::Task<> onTOrderEditSeatChangeQuenda(const OrderEventTOrderEditSeatChangeQuenda& event, Emit& out);
  QCoro::Task<> onMovePlatesQuenda(const OrderEventMovePlatesQuenda& event, Emit& out);
  QCoro::Task<> onTabRemoved(const OrderTabRemove& event, Emit& out);
  QCoro::Task<> onSplitted(const OrderEventSplitted& event, Emit& out);
  QCoro::Task<> onRemoveAll(const OrderEventRemoveAll& event, Emit& out);
  // Every line of the tabs that `matches` gets the kitchen priority; a held
  // line that was sent is marked to be fired.
  template <typename Matches>
  void fire(Matches matches, qint64 priority);

  // The line factory: a line of `item` or a modifier line of `modifier`.
  struct FactoryArgs {
    std::optional<SItem> item;
    std::optional<SModifier> modifier;
    std::optional<qint64> priorityPrint;
    std::optional<int> seatIndex;
    QString id;
    QString parentId = QStringLiteral("0");
    std::optional<QString> cookingPriority;
    std::optional<double> customQuantity;
    std::optional<double> modifierQuantity;
    std::optional<QString> note;
    std::optional<double> unitQuantity;
  };
  QCoro::Task<std::optional<TOrder>> addTOrder(QString employeeId, FactoryArgs args);
  void wrapOnly(const QString& lineId);
  // The modifier line of a void line, made a void modifier line of its own.
  void addVoidedModifier(TOrder& modifier, const TOrder& voidLine);
  // Save, print and submit share one sequence; `Store` tells them apart.
  enum class Store { submit, print, save };
  struct StoreRequest;
  QCoro::Task<> store(const StoreRequest& request, Emit& out);

  // Runs a handler body, turning an error into a log entry and one failure.
  template <typename Body>
  QCoro::Task<> guarded(QString method, Emit& out, Body body);

  // The load of a stored order, from the lock test on (false: stop).
  QCoro::Task<bool> loadStored(const OrderEventLoaded& event, Emit& out);
  // A new order at the event's table whose lines were kept after a failed
  // store, or the employee's quick order of the shift whose page was left
  // unstored, put in place of the empty one; false when there is none.
  QCoro::Task<bool> restoreKeptNewOrder(const OrderEventLoaded& event);
  // The kept lines of the loaded stored order that the back office does not
  // have yet, added to their seats; a kept record with none left is dropped.
  QCoro::Task<> mergeKeptLines();
  // Keeps the lines not sent yet after a store that did not go through, and
  // marks them; forgotten again by the next store that does.
  QCoro::Task<> keepUnsent();
  QCoro::Task<> forgetKept();
  // Caps the working lines of stocked items so that, per item, they sell no
  // more than its stock; true when a quantity changed.
  QCoro::Task<bool> capToStock();
  QCoro::Task<> emitLoaded(const OrderEventReloaded& event, Emit& out);
  // The totals of the working order, its order-level rows kept in line
  // with them (taxes on fees, the auto-gratuity and its change row).
  QCoro::Task<CalculateOrderModel> recalculate(bool calcTax, std::optional<RTableDetail>& changeRow);
  void keepAutoGratuityRows(const CalculateOrderModel& model, std::optional<RTableDetail>& changeRow);
  // The temporary order-math check of the order as it stands, from the event loop.
  void scheduleMathCheck(const std::optional<RTableDetail>& changeRow);
  QCoro::Task<> sendToCustomerScreen(const std::optional<RTableDetail>& changeRow);
  QCoro::Task<> sendToCustomerScreen(const std::optional<RTableDetail>& changeRow, const DOrder& header);
  QCoro::Task<> onCustomerScreenDue(const OrderEventCustomerScreenDue& event, Emit& out);
  // The customer display's next message: the header and change row of the
  // latest reload that asked for one, sent when the timer runs out.
  struct CustomerScreenPending {
    std::optional<RTableDetail> changeRow;
    DOrder header;
  };
  std::optional<CustomerScreenPending> customerScreenPending_;
  QTimer customerScreenDue_;
  // The tabs' lines copied into `groups`, each seat's list with room for
  // the next line a tap adds to it.
  void copySeatGroups(SeatGroups& groups) const;
  // The lines the last totals replaced: the next totals copy the lines into
  // them, reusing what they hold, rather than into new lists.
  SeatGroups replacedLines_;

  // False, with the refusal emitted, when the right is missing.
  QCoro::Task<bool> mayChange(const ApplicationRightModel& right, Emit& out);
  // A line of any tab, the current tab first; null when there is none.
  TOrder* lineOfAnyTab(const QString& id);
  // The first line of the tabs, in tab order, that voids line `id`.
  TOrder* voidPartner(const QString& id);
  double paid() const;
  // The order loaded afresh from the server, as it stands now.
  void loadAgain();

  OrderBlocDependencies d_;
  QSet<QString> keptLineIds_;
  // The kitchen state ("printed", "print_priority") of each stored line and
  // modifier as this engine last read or wrote it. The server's state moves
  // on when the kitchen runs; a store writes the state only of the lines
  // whose state the engine changed since, so a stale copy of a sent line
  // never makes it due again.
  QHash<QString, std::pair<qint64, qint64>> storedKitchenState_;
  QSet<QString> changedKitchenState(const std::vector<TOrder>& rows) const;
  void noteKitchenState(const std::vector<TOrder>& rows);
  // What the last temporary order-math check was given, laid end to end.
  QByteArray lastCheckKey_;
  // The checks of the values a reload computed, posted once the state that
  // shows them is out: a frame drawn while the reload still reads the
  // database shows the order as it was before.
  std::vector<std::function<void()>> pendingChecks_;
  void postPendingChecks();
  Subscription checksAfterState_;
};
