#include "domain/order/split_figures.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_bloc_support.h"

#include <QDateTime>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

#include "core/async/after_frame_port.h"
#include "core/async/off_loop.h"
#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "core/errors/server_unreachable.h"
#include "core/l10n/app_localizations.h"
#include "domain/checks/math_order_checker.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/kept_order_lines.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_handler_guard.h"
#include "domain/order/order_math.h"
#include "domain/order/order_rows.h"
#include "domain/order/stock_limits.h"
#include "domain/order/tax_exempt_operations.h"
#include "domain/order/tax_exempt_policy.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/time/server_time_use_cases.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/sales_points.h"

namespace {

const QString kOrderBlocClass = QStringLiteral("OrderBloc");
const QString kAutoGratuityChange = QStringLiteral("change_autogratuity_tax");
const QString kPartyTooSmall = QStringLiteral("Changed order type or seat removed, minimum party size is more");

QString reasonOf(const RTableDetail& detail) {
  const Json value = Json::parse(detail.key_value.toStdString(), nullptr, false);
  return value.is_object() && value.contains("reason") ? json::textForm(value["reason"]) : QString();
}

bool isEmptyId(const QString& id) { return id.isEmpty() || id == QStringLiteral("null"); }

using order_bloc::liveDetail;


// A `dt` that does not parse ("now()" of a line not stored yet) counts as now.
QDateTime storedLineTime(const QString& dt) {
  QDateTime time = QDateTime::fromString(dt, Qt::ISODateWithMs);
  if (!time.isValid()) time = QDateTime::fromString(dt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return time;
}

int course(const TOrder& line) {
  bool ok = false;
  const int value = line.cooking_priority.toInt(&ok);
  return ok ? value : 0;
}

// What the order check reads: every line and, after it, its modifiers, each
// by its own fields. A line goes without its nested modifiers, which follow it
// anyway: a deep copy would copy each modifier twice.
// Every value that the order-math check reads of a reloaded order, laid end
// to end: an order whose values are the same as at its last check, checked
// against the same settings and reference rows, gets the same verdicts, so it
// is not checked again.
class OrderBlocCheckKey {
 public:
  // Written into `into` from its start, reusing the room it already has; an
  // order of a few hundred lines writes tens of thousands of fields, each
  // copied straight into that room.
  explicit OrderBlocCheckKey(QByteArray& into) : key_(into) { key_.resize(0); }
  ~OrderBlocCheckKey() { key_.resize(used_); }
  OrderBlocCheckKey(const OrderBlocCheckKey&) = delete;
  OrderBlocCheckKey& operator=(const OrderBlocCheckKey&) = delete;

  void text(const QString& value) {
    number(static_cast<double>(value.size()));
    put(value.constData(), value.size() * qsizetype(sizeof(QChar)));
  }
  void text(const std::optional<QString>& value) {
    flag(value.has_value());
    if (value) text(*value);
  }
  void number(double value) { put(&value, sizeof value); }
  void number(const std::optional<double>& value) {
    flag(value.has_value());
    if (value) number(*value);
  }
  void flag(bool value) {
    const char mark = value ? '1' : '0';
    put(&mark, 1);
  }
  void tax(const TOrderTax& t) {
    text(t.tax_id);
    number(t.tax_amount);
    number(t.fee_amount);
    number(t.tax_percent);
    number(t.fee_percent);
    text(t.mark_deleted);
    text(t.t_order_id);
    text(t.included);
    text(t.src_tax_fee_id);
  }
  void line(const TOrder& l) {
    text(l.id);
    text(l.name);
    text(l.itemid);
    text(l.dt);
    number(l.sum);
    number(l.servicesum);
    number(l.salesum);
    number(l.quantity);
    number(l.discountsum);
    text(l.refuse_id);
    number(static_cast<double>(l.t_order_tax.size()));
    for (const TOrderTax& t : l.t_order_tax) tax(t);
  }

 private:
  void put(const void* bytes, qsizetype count) {
    if (used_ + count > room_) {
      key_.resize(std::max<qsizetype>(2 * room_, used_ + count + 4096));
      room_ = key_.size();
      at_ = key_.data();
    }
    std::memcpy(at_ + used_, bytes, static_cast<std::size_t>(count));
    used_ += count;
  }

  QByteArray& key_;
  char* at_ = nullptr;
  qsizetype used_ = 0;
  qsizetype room_ = 0;
};

// The key of an order of a few hundred lines runs to hundreds of kilobytes:
// each reload writes it into the same buffer rather than growing a new one.
QByteArray& orderBlocCheckKeyScratch() {
  thread_local QByteArray scratch;
  return scratch;
}

void orderBlocCheckKey(QByteArray& into, const DOrder& header, const std::map<int, std::vector<TOrder>>& seatOrders,
                             const std::vector<TOrderPriceType>& payments, const std::vector<TOrderTax>& taxes,
                       bool exempt, const std::optional<RTableDetail>& changeRow) {
  OrderBlocCheckKey key(into);
  key.text(header.id);
  key.text(header.idout);
  key.text(header.creationdt);
  key.text(header.parentid);
  key.number(header.subtotal);
  key.number(header.totalsum);
  key.number(header.discountsum);
  key.number(header.servicesum);
  key.number(header.serviceFeeSum);
  key.number(static_cast<double>(header.guestcount));
  for (const auto& [index, lines] : seatOrders) {
    for (const TOrder& line : lines) {
      key.line(line);
      for (const TOrder& modifier : line.modifiers) key.line(modifier);
    }
  }
  key.flag(false);
  for (const TOrderPriceType& payment : payments) {
    key.number(payment.sum);
    key.number(payment.tip_amount);
    key.text(payment.tip_id);
    key.text(payment.payment_data);
  }
  key.flag(false);
  for (const TOrderTax& tax : taxes) key.tax(tax);
  key.flag(exempt);
  key.flag(changeRow.has_value());
  if (changeRow) {
    key.text(changeRow->id);
    key.text(changeRow->key_value);
  }
}

}  // namespace

OrderBloc::OrderBloc(OrderBlocDependencies dependencies)
    : Bloc(OrderScreenInitial{}), d_(std::move(dependencies)) {
  checksAfterState_ = onState([this](const OrderState&) { postPendingChecks(); });
  on<OrderEventReloaded>(&OrderBloc::onReloaded, sequential());
  on<OrderEventLoaded>(&OrderBloc::onLoaded, sequential());
  on<OrderEventTabAdded>(&OrderBloc::onTabAdded, concurrent());
  on<OrderEventTabUpdated>(&OrderBloc::onTabUpdated, concurrent());
  on<OrderEventDisposed>(&OrderBloc::onDisposed, concurrent());
  on<OrderEventPageLeft>(&OrderBloc::onPageLeft, sequential());
  on<OrderEventDOrderLastActionChanged>(&OrderBloc::onDOrderLastActionChanged, sequential());
  on<OrderEventReopenOrderType>(&OrderBloc::onReopenOrderType, concurrent());
  on<OrderShowLoading>(&OrderBloc::onShowLoading, concurrent());
  on<EventTOrderDiscountAdded>(&OrderBloc::onTOrderDiscountAdded, concurrent());
  on<EventDOrderDiscountAdded>(&OrderBloc::onDOrderDiscountAdded, concurrent());
  on<EventTOrderDiscountRemoved>(&OrderBloc::onTOrderDiscountRemoved, concurrent());
  on<EventDOrderDiscountRemoved>(&OrderBloc::onDOrderDiscountRemoved, concurrent());
  on<OrderEventTOrderCompliment>(&OrderBloc::onTOrderCompliment, concurrent());
  on<OrderTaxExemptApplied>(&OrderBloc::onTaxExemptApplied, concurrent());
  on<OrderTaxExemptRemoved>(&OrderBloc::onTaxExemptRemoved, concurrent());
  on<OrderTaxExemptUpdated>(&OrderBloc::onTaxExemptUpdated, concurrent());
  on<ChangeAutoGratuityTax>(&OrderBloc::onChangeAutogratuity, concurrent());
  on<EventTOrderAdded>(&OrderBloc::onTOrderAdded, sequential());
  on<OrderEventTOrdersAddedFromQuenda>(&OrderBloc::onTOrdersAddedFromQuenda, sequential());
  on<OrderEventTOrdersAddedFromYorv>(&OrderBloc::onTOrdersAddedFromYorv, sequential());
  on<OrderEventShtrikhScanned>(&OrderBloc::onShtrikhScanned, concurrent());
  on<OrderEventReorderAdded>(&OrderBloc::onReorderAdded, concurrent());
  on<OrderEventTOrderDecremented>(&OrderBloc::onTOrderDecremented, concurrent());
  on<OrderEventTOrderWeightDeleted>(&OrderBloc::onTOrderWeightDeleted, concurrent());
  on<OrderEventTOrderWeightChanged>(&OrderBloc::onTOrderWeightChanged, concurrent());
  on<OrderEventTOrderPriceChanged>(&OrderBloc::onTOrderPriceChanged, concurrent());
  on<OrderEventTOrderPrioritySet>(&OrderBloc::onTOrderPrioritySet, concurrent());
  on<OrderEventTOrderWrapped>(&OrderBloc::onTOrderWrapped, concurrent());
  on<OrderEventChangeOrderType>(&OrderBloc::onChangeOrderType, concurrent());
  on<OrderEventClientChanged>(&OrderBloc::onClientChange, concurrent());
  on<OrderLoadClients>(&OrderBloc::onLoadOrderClients, concurrent());
  on<OrderEventSubmitted>(&OrderBloc::onSubmitted, sequential());
  on<OrderEventPrint>(&OrderBloc::onPrint, sequential());
  on<OrderSaveEvent>(&OrderBloc::onSave, sequential());
  on<OrderSItemAndStopListChanged>(&OrderBloc::onSItemAndStopListChanged, concurrent());
  on<OrderEventCourseChanged>(&OrderBloc::onCourseChanged, concurrent());
  on<OrderEventCourseFireTapped>(&OrderBloc::onCourseFireTapped, concurrent());
  on<OrderEventTapOnFire>(&OrderBloc::onTapOnFire, concurrent());
  on<OrderEventTOrderEditSeatChangeQuenda>(&OrderBloc::onTOrderEditSeatChangeQuenda, concurrent());
  on<OrderEventMovePlatesQuenda>(&OrderBloc::onMovePlatesQuenda, concurrent());
  on<OrderTabRemove>(&OrderBloc::onTabRemoved, concurrent());
  on<OrderEventSplitted>(&OrderBloc::onSplitted, concurrent());
  on<OrderEventRemoveAll>(&OrderBloc::onRemoveAll, concurrent());
  on<OrderEventCustomerScreenDue>(&OrderBloc::onCustomerScreenDue, sequential());
  customerScreenDue_.setSingleShot(true);
  customerScreenDue_.setInterval(kCustomerScreenDelayMs);
  QObject::connect(&customerScreenDue_, &QTimer::timeout, this, [this] { add(OrderEventCustomerScreenDue{}); });
}

// --- load ---

QCoro::Task<> OrderBloc::onLoaded(const OrderEventLoaded& event, Emit& out) {
  co_await guarded(QStringLiteral("_onLoaded"), out, [&]() -> QCoro::Task<> {
    OrderSession& session = *d_.session;
    isChanged = false;
    if (event.fromCheckout) out(OrderScreenInitial{});
    out(OrderInProgress{QStringLiteral("Loading Order...")});
    const std::optional<QString> apId = session.preference(QStringLiteral("apid"));
    if (event.firstLoad) {
      tabs.seatLabels.clear();
      currentTab = 0;
      orderType = OrderType::local;
      operationType = OrderOperationType::create;
      tOrderTaxes.clear();
      rTableDetails.clear();
      tOrderDiscounts.clear();
      tOrderPriceTypes.clear();
      dOrderDelivery.reset();
      orderServicePercent.reset();
      orderServiceTable.reset();
      auditRowsAfterSave.clear();
    }
    if (event.firstLoad) {
      isQuenda = session.edition() == AppInterface::quenda;
      isYorv = session.edition() == AppInterface::yorv;
    }
    const QString wpId = session.preference(QStringLiteral("wpid")).value_or(QString());
    tabs.seatOrders.clear();
    tabs.seatTotals.clear();
    tabs.tabCount = 0;
    keptLineIds_.clear();
    storedKitchenState_.clear();
    dOrder = DOrder::empty();
    dOrder.id = event.orderId;

    auto point = co_await d_.getLocalSAutomatedPoint->handle(apId.value_or(QStringLiteral("0")));
    if (!out.isActive()) co_return;
    if (point) automatedPoint = std::move(point);

    if (dOrder.clientid.isEmpty() && event.dOrderType != DOrderType::togo) {
      const std::optional<QString> cashClient = session.preference(QStringLiteral("default_cash_client_id"));
      if (cashClient && *cashClient != QStringLiteral("null")) {
        dOrder.clientid = *cashClient;
      } else if (automatedPoint && !isEmptyId(automatedPoint->cashclientid)) {
        dOrder.clientid = automatedPoint->cashclientid;
      } else {
        dOrder.clientid = QStringLiteral("1");
      }
    }
    dOrder.objectid = event.objectId;

    // The percent belongs to its table: another table's order reads its own.
    if (!orderServicePercent || orderServiceTable != event.objectId) {
      const QString percent = co_await d_.getLocalOrderService->handle(event.objectId);
      if (!out.isActive()) co_return;
      bool ok = false;
      const double value = percent.toDouble(&ok);
      orderServicePercent = ok ? value : 0.0;
      orderServiceTable = event.objectId;
    }
    dOrder.order_type = event.dOrderType;

    auto defaultTaxes = co_await d_.taxesAndFeesOperations->getDefaultNDSTypes();
    if (!out.isActive()) co_return;
    addedOrder = IAddedOrder{QString(), std::move(defaultTaxes)};
    auto pointDiscounts = co_await d_.getLocalDiscounts->handle();
    if (!out.isActive()) co_return;
    discounts = std::move(pointDiscounts);

    const QString shiftId = session.preference(QStringLiteral("changeid")).value_or(QString());
    const QString employeeId = session.employeeId().value_or(QString());
    QString employeeCondition = QStringLiteral("changeid=") + shiftId;
    if (!session.mayEditOtherEmployeesOrders()) employeeCondition += QStringLiteral(" and employeeid = ") + employeeId;
    if (event.dOrderType == DOrderType::quickOrder) {
      auto open = co_await d_.getRemoteOrder->getByConditionOrder(QStringLiteral("closed=0 and order_type=2 and ") +
                                                                  employeeCondition);
      if (!out.isActive()) co_return;
      quickOrders = std::move(open);
      if (!quickOrders.empty() && isEmptyId(dOrder.id) && !event.createNewQuickOrder && isQuenda) {
        dOrder.id = quickOrders.back().id;
        dOrder.employeeid = quickOrders.back().employeeid;
      }
    } else if (event.dOrderType == DOrderType::togo) {
      auto open = co_await d_.getRemoteOrder->getByConditionOrder(QStringLiteral("closed=0 and order_type=3 and ") +
                                                                  employeeCondition);
      if (!out.isActive()) co_return;
      quickOrders = std::move(open);
    }
    isQuenda = session.edition() == AppInterface::quenda;
    isYorv = session.edition() == AppInterface::yorv;

    if (event.close) {
      OrderEventReloaded reload;
      reload.savingOrderWithoutSending = event.savingOrderWithoutSending;
      reload.close = true;
      reload.navigateTo = event.navigateTo;
      reload.aOrder = event.aOrder;
      reload.printBill = event.printBill;
      add(std::move(reload));
      co_return;
    }

    if (!isEmptyId(dOrder.id)) {
      if (!co_await loadStored(event, out)) co_return;
      if (!out.isActive()) co_return;
      OrderEventReloaded reload;
      reload.navigateTo = event.navigateTo;
      reload.aOrder = event.aOrder;
      reload.rejectedOrders = event.rejectedOrders;
      reload.printBill = event.printBill;
      reload.savingOrderWithoutSending = event.savingOrderWithoutSending;
      reload.recalculate = true;
      reload.animateToLast = event.firstLoad;
      add(std::move(reload));
      co_return;
    }

    tabs.createTabs(event.numberOfGuests, false, orderType == OrderType::remote);
    currentTab = 0;
    // Lines typed at this table in this shift that never reached the back
    // office come back as they were; the shift was open when they were typed.
    const bool restored = co_await restoreKeptNewOrder(event);
    if (!out.isActive()) co_return;
    if (restored) {
      OrderEventReloaded reload;
      reload.navigateTo = event.navigateTo;
      reload.recalculate = true;
      reload.animateToLast = event.firstLoad;
      add(std::move(reload));
      co_return;
    }
    // A read that got no answer says nothing of the shift: never offer to open one for it.
    std::optional<QString> unreachable;
    bool shiftOpen = false;
    try {
      shiftOpen = co_await d_.checkShiftIsOpen->handle(wpId);
    } catch (const ServerUnreachableException& e) {
      unreachable = e.operatorText();
    }
    if (!out.isActive()) co_return;
    if (unreachable) {
      out(OrderServerUnreachable{*unreachable});
      co_return;
    }
    if (!shiftOpen) {
      out(ShiftIsClosedState{});
      co_return;
    }
    OrderEventReloaded reload;
    reload.navigateTo = event.navigateTo;
    add(std::move(reload));
  });
}

QCoro::Task<bool> OrderBloc::loadStored(const OrderEventLoaded& event, Emit& out) {
  OrderSession& session = *d_.session;
  orderType = OrderType::remote;
  const QString employeeId = session.employeeId().value_or(QString());
  if (event.dOrderType == DOrderType::quickOrder && !isYorv && dOrder.employeeid != employeeId) {
    const std::optional<qint64> seconds = co_await d_.getLastActionDifference->handle(dOrder.id);
    if (!out.isActive()) co_return false;
    if (seconds && *seconds < kLockSeconds && event.navigateTo != NavigateTo::orderList) {
      OrderEventReloaded lock;
      lock.failure = QStringLiteral("Order is used by another employee.");
      add(std::move(lock));
    }
  }

  RemoteOrderRead read = co_await d_.getRemoteOrder->handle(dOrder.id);
  if (!out.isActive()) co_return false;
  if (read.failed()) {
    // Unknown is not absent: opening an empty order under a new id would
    // leave the stored one and start a second order at the same table.
    if (read.unreachable) out(OrderServerUnreachable{*read.failure});
    else out(OrderFailure{*read.failure, CustomStatusType::failure});
    co_return false;
  }
  if (!read.order) {
    out(OrderFailure{QStringLiteral("Order not found"), CustomStatusType::failure});
    dOrder.id = session.newId();
    orderType = OrderType::local;
    tabs.createTabs(1, true, false);
    co_return true;
  }
  AOrder stored = std::move(*read.order);
  SplitShares::noteCashDiscountsGiven(stored, stored.dOrder);

  if (stored.dOrder.closed == QStringLiteral("1")) {
    std::vector<TOrder> lines = NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(stored.tOrders);
    DOrder header = stored.dOrder;
    OrderMath::CalcArgs args;
    args.tOrders = &lines;
    args.calcCashDiscount = true;
    args.calcTax = !TaxExemptPolicy::live(stored.rTableDetails).has_value();
    args.autogratuityDetails = liveDetail(stored.rTableDetails, kAutoGratuityChange);
    const CalculateOrderModel model = co_await d_.orderMath->calc(header, args);
    if (!out.isActive()) co_return false;
    auto types = co_await d_.typesOfPaymentsOperations->getLocalTypesOfPayments();
    if (!out.isActive()) co_return false;
    OrderStateCannotUpdate closed;
    closed.includedFees = model.includedFees;
    closed.includedTaxes = model.includedTaxes;
    closed.message = QStringLiteral("Order ") + stored.dOrder.idout.value_or(QString()) +
                     QStringLiteral(" is closed, you cannot change it.");
    closed.typesOfPayments = std::move(types);
    closed.aOrder = std::move(stored);
    isChanged = false;
    out(std::move(closed));
    co_return false;
  }

  for (const TOrder& line : stored.tOrders) {
    if (line.print_priority == -2) canHoldSend = true;
  }
  operationType = OrderOperationType::update;
  noteKitchenState(stored.tOrders);
  dOrder = stored.dOrder;
  tOrderTaxes = stored.tOrderTaxes;
  dOrderDelivery = stored.dOrderDelivery;
  tOrderDiscounts = stored.tOrderDiscounts;
  rTableDetails = stored.rTableDetails;

  qint64 guests = dOrder.guestcount == 0 ? 1 : dOrder.guestcount;
  if (guests == 1 && !stored.tOrders.empty() && stored.tOrders.front().label == SeatTabs::kCenter) {
    if (!tabs.seatLabels.contains(SeatTabs::kCenter)) tabs.seatLabels.append(SeatTabs::kCenter);
    guests = 2;
  }
  if (guests >= 2 && !tabs.seatLabels.contains(SeatTabs::kCenter)) tabs.seatLabels.append(SeatTabs::kCenter);
  for (qint64 seat = 1; seat <= guests; ++seat) {
    const QString label = QString::number(seat);
    if (!tabs.seatLabels.contains(label)) tabs.seatLabels.append(label);
  }
  tOrderPriceTypes = stored.tOrderPriceTypes;

  for (TOrder& line : stored.tOrders) {
    if (line.label == QStringLiteral("null")) line.label = QStringLiteral("1");
    if (line.note == QStringLiteral("null")) line.note.clear();
    for (TOrderTax& tax : line.t_order_tax) {
      const std::optional<SNDSType> type = co_await d_.taxesAndFeesOperations->getNDSTypeByTaxID(tax.tax_id);
      if (!out.isActive()) co_return false;
      tax.isDefault = type && type->isDefault == QStringLiteral("1");
    }
  }
  tabs.seatLabels = SeatTabs::ordered(tabs.seatLabels);
  for (int position = 0; position < tabs.seatLabels.size(); ++position) tabs.seatOrders[position] = {};
  for (TOrder& line : stored.tOrders) {
    if (line.parentid != QStringLiteral("0")) continue;
    auto details = co_await d_.getLocalRowDetails->handle(line.id);
    if (!out.isActive()) co_return false;
    line.rTableDetails = std::move(details);
    line.isDisabled = true;
    const bool discountable = co_await d_.getDiscountEnabledByItemId->handle(line.itemid);
    if (!out.isActive()) co_return false;
    line.isDiscountOn = discountable;
    for (const TOrder& modifier : stored.tOrders) {
      if (modifier.parentid == line.id) line.modifiers.push_back(modifier);
    }
    tabs.seatOrders[tabs.positionOf(line.label)].push_back(std::move(line));
  }

  co_await mergeKeptLines();
  if (!out.isActive()) co_return false;
  add(OrderEventDOrderLastActionChanged{false});
  tabs.createTabs(tabs.seatOrders.empty() ? 1 : static_cast<int>(tabs.seatOrders.size()), true, true);
  co_return true;
}

// --- reload ---

QCoro::Task<> OrderBloc::onReloaded(const OrderEventReloaded& event, Emit& out) {
  co_await guarded(QStringLiteral("_emitOrderScreenLoaded"), out,
                   [&]() -> QCoro::Task<> { co_await emitLoaded(event, out); });
}

QCoro::Task<bool> OrderBloc::capToStock() {
  QHash<QString, std::optional<int>> stock;
  QHash<QString, double> left;
  bool changed = false;
  for (TOrder* line : tabs.allOrderRefs()) {
    auto known = stock.constFind(line->itemid);
    if (known == stock.constEnd()) {
      const std::optional<SItem> item = co_await d_.sItemOperations->getItemById(line->itemid);
      std::optional<int> limit;
      if (item && item->s_stop_list_mark_deleted != QStringLiteral("1") && item->stock_quantity &&
          *item->stock_quantity >= 1) {
        limit = item->stock_quantity;
      }
      known = stock.insert(line->itemid, limit);
      if (limit) left.insert(line->itemid, *limit);
    }
    // Most items keep no stock: their lines need nothing more.
    if (!known.value()) continue;
    double& remaining = left[line->itemid];
    // A stored line is never edited; only the lines not yet sent give way.
    if (!line->isDisabled && line->quantity > remaining) {
      line->quantity = std::max(0.0, std::floor(remaining));
      for (TOrder& modifier : line->modifiers) modifier.quantity = modifier.unit_quantity * line->quantity;
      changed = true;
    }
    remaining = std::max(0.0, remaining - std::trunc(line->quantity));
  }
  co_return changed;
}

QCoro::Task<> OrderBloc::emitLoaded(const OrderEventReloaded& event, Emit& out) {
  OrderSession& session = *d_.session;
  const QString employeeName = session.employeeName();
  auto localClients = co_await d_.getLocalClients->handle();
  if (!out.isActive()) co_return;
  clients = std::move(localClients);
  askQuantity = session.preference(QStringLiteral("ask_quantity")) == QStringLiteral("1");

  QString taxExemptId;
  if (const auto exempt = TaxExemptPolicy::live(rTableDetails)) {
    taxExemptId = exempt->row.key_value;
    co_await d_.taxExemptOperations->applyTaxExempt(tabs.allOrderRefs(), tOrderTaxes);
    if (!out.isActive()) co_return;
  }
  std::optional<RTableDetail> changeRow = liveDetail(rTableDetails, kAutoGratuityChange);
  if (!autoGratuity) {
    auto type = co_await d_.autoGratuityOperations->getAutoGratuity();
    if (!out.isActive()) co_return;
    autoGratuity = std::move(type);
  }
  QString autoGratuityOrderTypes;
  if (autoGratuity && autoGratuity->extra && !autoGratuity->extra->isEmpty()) {
    const Json extra = Json::parse(autoGratuity->extra->toStdString(), nullptr, false);
    if (extra.is_object() && extra.contains("ordertypes")) autoGratuityOrderTypes = json::textForm(extra["ordertypes"]);
  }
  dOrder.guestcount = tabs.seatOrders.size() < 2 ? 1 : static_cast<qint64>(tabs.seatOrders.size()) - 1;

  // What the screen shows equals what a save stores: the working lines
  // themselves give way to the stock, then the totals follow them.
  const bool capped = co_await capToStock();
  if (!out.isActive()) co_return;

  std::map<QString, double> includedTaxes;
  std::map<QString, double> includedFees;
  // A cap changed quantities: the totals must follow them.
  if (event.recalculate || capped) {
    const CalculateOrderModel model = co_await recalculate(event.calcTaxes.value_or(true), changeRow);
    if (!out.isActive()) co_return;
    includedTaxes = model.includedTaxes;
    includedFees = model.includedFees;
    shownLabels_ = ShownLabels{dOrder.id, dOrder.subtotal, dOrder.totalsum, includedTaxes, includedFees};
  } else if (shownLabels_.orderId == dOrder.id && shownLabels_.subtotal == dOrder.subtotal &&
             shownLabels_.totalsum == dOrder.totalsum) {
    // A reload that only shows (a line opened, a seat chosen) keeps the
    // taxes and fees of the totals it shows, so no row of them drops out.
    includedTaxes = shownLabels_.taxes;
    includedFees = shownLabels_.fees;
  }

  // Netting void lines into the lines they cancel, on copies.
  std::vector<TOrder> kept;
  size_t lineCount = 0;
  for (const auto& [index, lines] : tabs.seatOrders) lineCount += lines.size();
  kept.reserve(lineCount);
  QHash<QString, size_t> keptById;
  keptById.reserve(static_cast<qsizetype>(lineCount));
  for (const auto& [index, lines] : tabs.seatOrders) {
    for (const TOrder& line : lines) {
      // Only a void line names the line it cancels.
      const auto target =
          line.refuse_id != QStringLiteral("0") ? keptById.constFind(line.refuse_id) : keptById.constEnd();
      if (target != keptById.constEnd()) {
        TOrder& cancelled = kept[*target];
        cancelled.sum += line.sum;
        cancelled.discountsum += line.discountsum;
        cancelled.discountamount += line.discountamount;
        cancelled.sumWithModifiers += line.sumWithModifiers;
        cancelled.discountAmountCalc += line.discountAmountCalc;
        cancelled.salesum += line.salesum;
        cancelled.quantity += line.quantity;
        if (cancelled.quantity == 0) {
          cancelled.t_order_tax.clear();
          cancelled.isVoided = true;
        }
        continue;
      }
      keptById.insert(line.id, kept.size());
      kept.push_back(line);
    }
  }
  // Sorted by position: a line is large, and moving it costs as much as a
  // copy. The sort keys are read once per line, not once per comparison.
  std::vector<qint64> times;
  std::vector<int> courses;
  std::vector<char> unstored;
  times.reserve(kept.size());
  courses.reserve(kept.size());
  unstored.reserve(kept.size());
  // Lines added together share their time text; parsing it is the dear part.
  // A text that does not parse (a line not yet stored) counts as now.
  QHash<QString, qint64> parsed;
  std::optional<qint64> now;
  for (const TOrder& line : kept) {
    auto known = parsed.constFind(line.dt);
    if (known == parsed.constEnd()) {
      const QDateTime time = storedLineTime(line.dt);
      qint64 msecs = 0;
      if (time.isValid()) {
        msecs = time.toMSecsSinceEpoch();
      } else {
        if (!now) now = QDateTime::currentMSecsSinceEpoch();
        msecs = *now;
      }
      known = parsed.insert(line.dt, msecs);
    }
    times.push_back(*known);
    courses.push_back(course(line));
    unstored.push_back(line.dt == QStringLiteral("now()"));
  }
  std::vector<size_t> shownOrder(kept.size());
  std::iota(shownOrder.begin(), shownOrder.end(), size_t{0});
  std::stable_sort(shownOrder.begin(), shownOrder.end(), [&](size_t a, size_t b) { return times[a] < times[b]; });
  std::stable_sort(shownOrder.begin(), shownOrder.end(), [&](size_t a, size_t b) {
    if (courses[a] != courses[b]) return courses[a] < courses[b];
    if (unstored[a] || unstored[b]) return kept[a].id < kept[b].id;
    return false;
  });

  std::map<int, std::vector<TOrder>> tabOrders;
  for (int position = 0; position < tabs.seatLabels.size(); ++position) tabOrders[position] = {};
  // Each seat's list made its size at once: growing it would move its
  // lines, each as dear as a copy.
  {
    std::map<int, std::size_t> perSeat;
    for (const TOrder& line : kept) ++perSeat[tabs.positionOf(line.label)];
    for (const auto& [seat, count] : perSeat) tabOrders[seat].reserve(count);
  }
  QHash<QString, double> soldByItem;  // the displayed lines' quantities
  // Read once per type for this reload only: a renamed type shows at the next.
  QHash<QString, std::optional<QString>> typeNames;
  for (const size_t position : shownOrder) {
    TOrder& line = kept[position];
    for (TOrderTax& tax : line.t_order_tax) {
      if (!typeNames.contains(tax.tax_id)) {
        const std::optional<SNDSType> type = co_await d_.taxesAndFeesOperations->getNDSTypeByTaxID(tax.tax_id);
        if (!out.isActive()) co_return;
        typeNames.insert(tax.tax_id, type ? std::optional<QString>(type->name) : std::nullopt);
      }
      tax.name = typeNames.value(tax.tax_id);
    }
    soldByItem[line.itemid] += line.quantity;
    tabOrders[tabs.positionOf(line.label)].push_back(std::move(line));
  }

  std::vector<SItem>& menu = d_.menuItems->items();
  auto refreshed = co_await OrderUtils::editStopList(menu, std::move(soldByItem), *d_.sItemOperations);
  if (!out.isActive()) co_return;
  if (!refreshed.empty() || menu.empty()) menu = std::move(refreshed);
  for (auto& [position, lines] : tabOrders) {
    for (TOrder& line : lines) {
      const auto item = std::find_if(menu.begin(), menu.end(), [&](const SItem& m) { return m.id == line.itemid; });
      // An item the held menu does not list keeps what the line knew of it:
      // a weighed line stays weighed whichever category is shown.
      if (item == menu.end()) continue;
      line.isWeight = item->weight;
      line.measure_id = item->measurement;
      if (line.stockQuantity && item->stock_quantity) line.stockQuantity = *item->stock_quantity;
    }
  }

  // The customer display is told a moment after the page: its message
  // writes out every line, so the page's redraw should not wait for it, and
  // a burst of taps sends it once, with the lines as they then stand. It
  // carries the header as it stands here, before a stored order replaces it.
  std::optional<DOrder> customerHeader;
  if (event.sendMessageToCustomerScreen) customerHeader = dOrder;

  if (event.aOrder) dOrder = event.aOrder->dOrder;
  const double totalAfterDiscount = std::max(0.0, dOrder.subtotal - dOrder.discountsum);

  QString tableName;
  if (!dOrder.objectid.trimmed().isEmpty()) {
    const std::optional<SObject> table = co_await d_.getLocalObjects->getTableByObjectId(dOrder.objectid);
    if (!out.isActive()) co_return;
    if (table) tableName = table->name;
  }
  for (auto& [position, lines] : tabOrders) {
    for (TOrder& line : lines) {
      for (TOrderTax& tax : line.t_order_tax) {
        if (tax.isDefault) tax.showTax = false;
      }
    }
  }

  OrderLoaded loaded;
  loaded.tOrders = getAllOrders();
  loaded.isChanged = isChanged;
  loaded.currentTab = currentTab;
  loaded.dOrder = dOrder;
  loaded.employeeName = employeeName;
  loaded.totalAfterDiscount = totalAfterDiscount;
  loaded.subtotal = dOrder.subtotal;
  loaded.total = dOrder.totalsum;
  if (event.close) loaded.navigateTo = event.navigateTo;
  loaded.tabOrders = std::move(tabOrders);
  loaded.orderType = orderType;
  loaded.tOrderPriceTypes = tOrderPriceTypes;
  loaded.rTableDetails = rTableDetails;
  loaded.discounts = discounts;
  loaded.tableName = tableName;
  loaded.seatLabels = tabs.seatLabels;
  loaded.seatTotals = tabs.seatTotals;
  loaded.autoGratuity = autoGratuity;
  loaded.autoGratuityOrderTypes = autoGratuityOrderTypes;
  loaded.taxExemptId = taxExemptId;
  loaded.quickOrders = quickOrders;
  loaded.tOrderDiscounts = tOrderDiscounts;
  loaded.dOrderTaxes = tOrderTaxes;
  loaded.canHoldSend = canHoldSend;
  loaded.addedTOrder = event.addedTOrder;
  loaded.aOrder = event.aOrder;
  loaded.printBill = event.printBill;
  loaded.askQuantity = askQuantity;
  loaded.savingOrderWithoutSending = event.savingOrderWithoutSending;
  loaded.failure = event.failure;
  loaded.animateToLast = event.animateToLast;
  loaded.includedTaxes = std::move(includedTaxes);
  loaded.includedFees = std::move(includedFees);
  loaded.keptLineIds = keptLineIds_;
  out(std::move(loaded));
  if (customerHeader) {
    customerScreenPending_ = CustomerScreenPending{changeRow, std::move(*customerHeader)};
    if (!customerScreenDue_.isActive()) customerScreenDue_.start();
  }
}

QCoro::Task<> OrderBloc::onCustomerScreenDue(const OrderEventCustomerScreenDue&, Emit&) {
  std::optional<CustomerScreenPending> pending = std::exchange(customerScreenPending_, std::nullopt);
  if (!pending) co_return;
  co_await logged(kOrderBlocClass, QStringLiteral("sendMessageToCustomerScreen"),
                  [&]() -> QCoro::Task<> { co_await sendToCustomerScreen(pending->changeRow, pending->header); });
}

QCoro::Task<CalculateOrderModel> OrderBloc::recalculate(bool calcTax, std::optional<RTableDetail>& changeRow) {
  // The totals are worked out on a copy of the lines, which takes their
  // place once done: a read the totals wait on may let another event see
  // the lines meanwhile, and it sees them whole.
  SeatGroups groups = std::exchange(replacedLines_, {});
  copySeatGroups(groups);
  DOrder header = dOrder;
  OrderMath::CalcArgs args;
  args.tOrdersWithGuests = &groups;
  args.calcTax = calcTax;
  args.autogratuityDetails = changeRow;
  CalculateOrderModel model = co_await d_.orderMath->calc(header, args);

  OrderRows::mergeTaxesOnFees(model, tOrderTaxes);
  if (header.totalsum == 0) {
    for (TOrderTax& row : tOrderTaxes) {
      row.fee_amount = 0;
      row.tax_amount = 0;
    }
  }
  if (model.autoGratuityTaxId) keepAutoGratuityRows(model, changeRow);

  dOrder = std::move(header);
  auto group = groups.begin();
  for (auto& [index, lines] : tabs.seatOrders) std::swap(lines, (group++)->second);
  replacedLines_ = std::move(groups);

  // The check only logs what does not add up; it is posted once the state
  // of this reload is out and runs after the frame that shows it, so it
  // never holds up the frame of a tap, and only when the order's checked
  // values, or what the check reads besides the order, changed since its
  // last check.
  const bool exempt = TaxExemptPolicy::live(rTableDetails).has_value();
  QByteArray& checkKey = orderBlocCheckKeyScratch();
  orderBlocCheckKey(checkKey, dOrder, tabs.seatOrders, tOrderPriceTypes, tOrderTaxes, exempt, changeRow);
  if (d_.mathInputs) checkKey += d_.mathInputs();
  if (checkKey != lastCheckKey_) {
    // The last key's buffer becomes the scratch for the next one.
    lastCheckKey_.swap(checkKey);
    scheduleMathCheck(changeRow);
  }
  if (!model.guestTotals.empty()) tabs.seatTotals = model.guestTotals;
  co_return model;
}

void OrderBloc::scheduleMathCheck(const std::optional<RTableDetail>& changeRow) {
  // Refunds are not checked.
  if (!dOrder.parentid.isEmpty() && dOrder.parentid != QLatin1String("0")) return;
  // Each line is followed by its modifiers, each a line of its own.
  std::size_t count = 0;
  for (const auto& [index, lines] : tabs.seatOrders) {
    for (const TOrder& line : lines) count += 1 + line.modifiers.size();
  }
  MathOrderRecords records = MathOrderRecords::of(dOrder, {}, tOrderPriceTypes, tOrderTaxes, QString(),
                                                  TaxExemptPolicy::live(rTableDetails).has_value(), changeRow, true);
  records.lines.reserve(count);
  for (const auto& [index, lines] : tabs.seatOrders) {
    for (const TOrder& line : lines) {
      records.lines.push_back(DtoCheckMathTOrder::of(line));
      for (const TOrder& modifier : line.modifiers) records.lines.push_back(DtoCheckMathTOrder::of(modifier));
    }
  }
  auto check = [records = std::move(records), shown = DOrder(dOrder)]() mutable {
    records.reply = QString::fromStdString(shown.toJson().dump(4));
    MathOrderChecks::check(std::move(records));
  };
  pendingChecks_.push_back(std::move(check));
}

OrderBloc::~OrderBloc() { postPendingChecks(); }

void OrderBloc::postPendingChecks() {
  for (auto& check : std::exchange(pendingChecks_, {})) {
    if (d_.afterFrame)
      d_.afterFrame->post(std::move(check));
    else
      QTimer::singleShot(0, std::move(check));
  }
}

void OrderBloc::keepAutoGratuityRows(const CalculateOrderModel& model, std::optional<RTableDetail>& changeRow) {
  const QString& typeId = *model.autoGratuityTaxId;
  const auto held =
      std::find_if(tOrderTaxes.begin(), tOrderTaxes.end(), [&](const TOrderTax& row) { return row.tax_id == typeId; });
  if (model.autoGratuity) {
    if (held == tOrderTaxes.end()) {
      tOrderTaxes.push_back(*model.autoGratuity);
    } else if (held->fee_amount != model.autoGratuity->fee_amount) {
      held->fee_amount = model.autoGratuity->fee_amount;
      held->fee_percent = model.autoGratuity->fee_percent;
    }
    if (changeRow && reasonOf(*changeRow) == kPartyTooSmall) {
      for (RTableDetail& detail : rTableDetails) {
        if (detail.key_name == kAutoGratuityChange && detail.mark_deleted == QStringLiteral("0")) {
          detail.mark_deleted = QStringLiteral("1");
        }
      }
    }
    return;
  }
  if (held == tOrderTaxes.end()) return;
  if (held->d_order_id.isEmpty()) {
    std::erase_if(tOrderTaxes, [&](const TOrderTax& row) { return row.tax_id == typeId; });
    return;
  }
  held->fee_amount = 0;
  held->fee_percent = 0;
  // The change is the engine's own, not an approval: it names whoever is
  // signed in, never the employee who last confirmed an access PIN.
  Json value = Json::object();
  value["reason"] = json::utf8(kPartyTooSmall);
  value["employee_id"] = json::utf8(d_.session->employeeId().value_or(QString()));
  value["isPercent"] = "true";
  value["value"] = "0";
  value["wp_id"] = json::utf8(d_.session->preference(QStringLiteral("wpid")).value_or(QStringLiteral("0")));
  RTableDetail detail;
  detail.id = d_.session->newId();
  detail.table_name = QStringLiteral("d_order");
  detail.table_row_id = dOrder.id;
  detail.key_name = kAutoGratuityChange;
  detail.key_value = QString::fromStdString(value.dump());
  detail.dtedit = QStringLiteral("now()");
  detail.mark_deleted = QStringLiteral("0");
  rTableDetails.push_back(detail);
  changeRow = detail;
}

namespace {

// From this many lines and modifiers on, the customer display's records are
// written on a worker thread: a few are written sooner than a thread is
// handed them.
constexpr std::size_t kCustomerScreenRecordsOffLoop = 64;

}  // namespace

QCoro::Task<> OrderBloc::sendToCustomerScreen(const std::optional<RTableDetail>& changeRow) {
  const DOrder header = dOrder;
  co_await sendToCustomerScreen(changeRow, header);
}

QCoro::Task<> OrderBloc::sendToCustomerScreen(const std::optional<RTableDetail>& changeRow, const DOrder& header) {
  // Every line of the order goes into the message: its records are written
  // on a worker thread from a copy of the lines as they are now, so that a
  // tap that comes meanwhile is drawn without waiting for them.
  struct Shown {
    std::vector<TOrder> lines;
    Json orders = Json::array();
  };
  auto shown = std::make_shared<Shown>();
  shown->lines = getAllOrders();
  DOrder working = header;
  DOrder card = DOrder::fromJson(working.toJson());
  DOrder cash = DOrder::fromJson(card.toJson());
  std::vector<TOrder> lines = shown->lines;
  // The engine can go (a sign-out, a test's end) while the records are
  // written or the totals read.
  const QPointer<OrderBloc> alive(this);
  std::size_t count = shown->lines.size();
  for (const TOrder& line : shown->lines) count += line.modifiers.size();
  const auto write = [shown, count] {
    Json& orders = shown->orders;
    orders.get_ref<Json::array_t&>().reserve(count);
    for (const TOrder& line : shown->lines) {
      orders.push_back(line.toJson());
      for (const TOrder& modifier : line.modifiers) orders.push_back(modifier.toJson());
    }
  };
  if (count < kCustomerScreenRecordsOffLoop) {
    write();
  } else {
    co_await runOffLoop(write);
    if (!alive) co_return;
  }
  Json orders = std::move(shown->orders);
  OrderMath::CalcArgs args;
  args.tOrders = &lines;
  args.calcCashDiscount = true;
  args.applyCashDiscount = true;
  args.autogratuityDetails = changeRow;
  const CalculateOrderModel model = co_await d_.orderMath->calc(cash, args);
  if (!alive) co_return;
  auto labelled = [](const std::map<QString, double>& amounts) {
    Json map = Json::object();
    for (const auto& [label, amount] : amounts) map[json::utf8(label)] = amount;
    return map;
  };
  // Room for every key first: a growing map copies its values, and the
  // lines are the whole order.
  Json details = Json::object();
  details.get_ref<Json::object_t&>().reserve(7);
  details["orders"] = std::move(orders);
  details["includedTaxes"] = labelled(model.includedTaxes);
  details["includedFees"] = labelled(model.includedFees);
  details["discountSum"] = header.discountsum;
  details["totalCashSum"] = cash.totalsum;
  details["totalCardSum"] = card.totalsum;
  details["subtotal"] = header.subtotal;
  d_.customerScreen->send({QStringLiteral("customer_screen")}, QStringLiteral("for_customer_screen"), std::move(details));
}
