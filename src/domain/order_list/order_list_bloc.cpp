/*
 * Keeps the order list's filters, sort and loaded data in one state that changes only through
 * events. Handlers copy the current state, edit the copy and emit it; those that need fresh data
 * then add an OrderListLoad. onLoad takes its filters from the state, not from the event that
 * caused the reload, so a handler must emit its change before adding the load. Errors from the
 * repository are caught in the handler and end in failed, provided the emitter is still active.
 */
#include "domain/order_list/order_list_bloc.h"

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "domain/order_list/order_list_logging.h"

namespace {

// Part of the state's equality: a difference in a field not compared here does not count as a
// change.
bool orderListSameType(const STypesPayment& a, const STypesPayment& b) {
  return a.id == b.id && a.name == b.name && a.dtedit == b.dtedit && a.markDeleted == b.markDeleted;
}

bool orderListSameTable(const SObjectWithOrderId& a, const SObjectWithOrderId& b) {
  return a.id == b.id && a.name == b.name && a.location_name == b.location_name && a.locationid == b.locationid;
}

template <typename T, typename Same>
bool orderListSameOptional(const std::optional<T>& a, const std::optional<T>& b, Same same) {
  // Two empty optionals are equal and one empty side is a difference; the comparison itself runs
  // only when both hold a value.
  if (a.has_value() != b.has_value()) return false;
  return !a || same(*a, *b);
}

template <typename T, typename Same>
bool orderListSameList(const std::vector<T>& a, const std::vector<T>& b, Same same) {
  // The form with both end iterators also compares lengths, so a list never equals a longer one
  // that starts with it.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

// Returns a copy, or nothing for an unknown id, which the filter handlers take as a sign to keep
// the present selection.
template <typename T>
std::optional<T> orderListFirstWithId(const std::vector<T>& list, const QString& id) {
  for (const T& entry : list) {
    if (entry.id == id) return entry;
  }
  return std::nullopt;
}

template <typename T>
std::optional<T> orderListFirstOf(const std::vector<T>& list) {
  if (list.empty()) return std::nullopt;
  return list.front();
}

}  // namespace

bool OrderListState::operator==(const OrderListState& o) const {
  return status == o.status && sOrderList == o.sOrderList && useTips == o.useTips && isFiscal == o.isFiscal &&
         error == o.error && selectedEmployee == o.selectedEmployee &&
         orderListSameOptional(selectedPriceType, o.selectedPriceType, orderListSameType) &&
         orderListSameOptional(selectedTable, o.selectedTable, orderListSameTable) &&
         selectedSort == o.selectedSort && selectedStartDateTime == o.selectedStartDateTime &&
         selectedEndDateTime == o.selectedEndDateTime && selectedOrderType == o.selectedOrderType &&
         selectedOrderIdOut == o.selectedOrderIdOut && activeOrderListType == o.activeOrderListType &&
         sortField == o.sortField && sortDirection == o.sortDirection &&
         orderListSameList(tables, o.tables, orderListSameTable) && employees == o.employees &&
         currentEmployee == o.currentEmployee && tabsCount == o.tabsCount &&
         orderListSameList(priceTypes, o.priceTypes, orderListSameType);
}

OrderListState OrderListBloc::initialState(const QDateTime& now) {
  OrderListState state;
  const QTime time = now.time();
  // Only the hour and minute are replaced: at 14:25:37 the range runs from 00:00:37 to 23:59:37 of
  // the same day. onReset sets the seconds as well.
  state.selectedStartDateTime = QDateTime(now.date(), QTime(0, 0, time.second(), time.msec()));
  state.selectedEndDateTime = QDateTime(now.date(), QTime(23, 59, time.second(), time.msec()));
  return state;
}

OrderListBloc::OrderListBloc(Services services, QObject* parent)
    : Bloc(initialState(Clock::instance().now()), parent), services_(std::move(services)) {
  // Several handlers add a load of their own, and the debounce lets a burst of them end in one.
  // Values carried by an event that a later one displaces are lost, so lasting choices belong in
  // the state.
  on<OrderListLoad>(&OrderListBloc::onLoad, debounced(100));
  on<OrderListOrderIdSelected>(&OrderListBloc::onOrderId, debounced(500));
  on<OrderListRemoveEvent>(&OrderListBloc::onRemove);
  on<OrdersReopen>(&OrderListBloc::onReopen);
  on<OrderResetFilters>(&OrderListBloc::onReset);
  on<OrderListStartDateFilterSelected>(&OrderListBloc::onStartDate);
  on<OrderListEndDateFilterSelected>(&OrderListBloc::onEndDate);
  on<OrderListEmployeeFilterSelected>(&OrderListBloc::onEmployee, sequential());
  on<OrderListTableFilterSelected>(&OrderListBloc::onTable);
  on<OrderListDOrderTypeFilterSelected>(&OrderListBloc::onOrderType);
  on<OrderListFiltersChanged>(&OrderListBloc::onFilters);
  on<OrderListSortChanged>(&OrderListBloc::onSort);
}

QCoro::Task<> OrderListBloc::failed(std::exception_ptr error, QString className, QString method, Emit& emitter) {
  OrderListState next = emitter.state();
  next.status = OrderListBlocStatus::error;
  next.error = ExceptionUtils::operatorText(error);
  // The text is read here, before the next line moves the state away.
  qCWarning(lcOrderList).noquote() << method << next.error.value_or(QString());
  // The error is emitted before the log is awaited, so the screen does not wait for the logging.
  emitter(std::move(next));
  co_await ExceptionUtils::logRuntime(error, QString(), std::move(className), std::move(method));
}

QCoro::Task<> OrderListBloc::onLoad(const OrderListLoad& event, Emit& emitter) {
  // A copy in the coroutine frame: the bloc may be gone when an await resumes, and services_ with
  // it.
  const Services s = services_;
  // co_await is not allowed inside a catch block, so the exception is kept here and handled after
  // it.
  std::exception_ptr error;
  try {
    OrderListState loading = emitter.state();
    const OrderListType listType = event.orderListType.value_or(loading.activeOrderListType);
    loading.status = OrderListBlocStatus::loading;
    // Dates the event leaves out keep their selected values.
    if (event.startDateTime) loading.selectedStartDateTime = *event.startDateTime;
    if (event.endDateTime) loading.selectedEndDateTime = *event.endDateTime;
    loading.activeOrderListType = listType;
    // Passed as a copy because the request below is still filled from it; the query thus matches
    // the filters just shown.
    emitter(loading);

    OrderListLoadRequest request;
    request.selectedEmployee = loading.selectedEmployee;
    request.selectedEndDateTime = loading.selectedEndDateTime;
    request.selectedOrderIdOut = loading.selectedOrderIdOut;
    request.listType = listType;
    request.selectedOrderType = loading.selectedOrderType;
    request.selectedPriceType = loading.selectedPriceType;
    request.selectedSort = loading.selectedSort;
    request.selectedStartDateTime = loading.selectedStartDateTime;
    request.selectedTable = loading.selectedTable;
    // The three answers are awaited in turn and stored only once all have arrived; if one fails,
    // none of them reaches the state.
    OrderListLoadResponse response = co_await s.repository->loadOrderList(std::move(request));
    std::vector<STypesPayment> priceTypes = co_await s.repository->getPriceTypes();
    std::vector<SObjectWithOrderId> tables = co_await s.repository->getTables();
    if (!emitter.isActive()) co_return;

    // The state is read again, not reused from before the awaits, so filters changed in the
    // meantime survive.
    OrderListState done = emitter.state();
    done.status = OrderListBlocStatus::completed;
    // The response decides the active type, which replaces the one set while loading.
    done.activeOrderListType = response.listType;
    // The orders sit behind a shared pointer, so the state copies made by each handler do not copy
    // the list.
    done.sOrderList = std::make_shared<const std::vector<SOrderList>>(std::move(response.sOrderList));
    done.employees = std::move(response.employees);
    done.tabsCount = std::move(response.tabsCount);
    done.isFiscal = response.isFiscal;
    done.priceTypes = std::move(priceTypes);
    done.tables = std::move(tables);
    done.useTips = s.tipsInUse();
    // The first entries serve as defaults only where nothing is selected. They come after the
    // request, so they first filter the next load; an existing selection is not checked against
    // the new lists.
    if (!done.selectedPriceType) done.selectedPriceType = orderListFirstOf(done.priceTypes);
    if (!done.selectedEmployee) done.selectedEmployee = orderListFirstOf(done.employees);
    if (!done.selectedTable) done.selectedTable = orderListFirstOf(done.tables);
    // Without a current employee the one already in the state stays.
    if (std::optional<SEmployee> current = s.currentEmployee()) done.currentEmployee = std::move(current);
    emitter(std::move(done));
  } catch (...) {
    error = std::current_exception();
  }
  if (error && emitter.isActive()) {
    co_await failed(error, QStringLiteral("Order list bloc"), QStringLiteral("_onOrderLoaded"), emitter);
  }
}

QCoro::Task<> OrderListBloc::onOrderId(const OrderListOrderIdSelected& event, Emit& emitter) {
  OrderListState next = emitter.state();
  next.selectedOrderIdOut = event.orderIdOut;
  emitter(std::move(next));
  // The load is added after the emit, since it picks the number up from the state.
  add(OrderListLoad{});
  co_return;
}

QCoro::Task<> OrderListBloc::onRemove(const OrderListRemoveEvent& event, Emit& emitter) {
  const Services s = services_;
  std::exception_ptr error;
  try {
    OrderListState loading = emitter.state();
    loading.status = OrderListBlocStatus::loading;
    // The loading status set here lasts until the load added at the end completes or an error
    // replaces it.
    emitter(std::move(loading));
    co_await s.repository->removeOrder(event.order, event.reason);
  } catch (...) {
    error = std::current_exception();
  }
  // Checked before anything that touches the bloc, add included.
  if (!emitter.isActive()) co_return;
  if (error) {
    co_await failed(error, QStringLiteral("OrderListBloc"), QStringLiteral("_onRemove"), emitter);
    co_return;
  }
  add(OrderListLoad{});
}

QCoro::Task<> OrderListBloc::onReopen(const OrdersReopen& event, Emit& emitter) {
  const Services s = services_;
  std::exception_ptr error;
  try {
    co_await s.repository->reopenOrder(event.order, emitter.state().currentEmployee);
  } catch (...) {
    error = std::current_exception();
  }
  // The sender waits for the stored order even when the list has gone.
  if (event.reopened)
    event.reopened(error ? std::optional<QString>(ExceptionUtils::operatorText(error)) : std::nullopt);
  // From here on the bloc itself is used, so a closed list stops at this point, after the sender
  // has had its answer.
  if (!emitter.isActive()) co_return;
  if (error) {
    co_await failed(error, QStringLiteral("Order list bloc"), QStringLiteral("_onOrdersReopen"), emitter);
    co_return;
  }
  // Moves the list to the closed orders; the two empty dates leave the selected range alone.
  add(OrderListLoad{OrderListType::closed, std::nullopt, std::nullopt});
  // A sender that passed a callback has already been told and goes on itself; only without one is
  // the order opened from here.
  if (!event.reopened && s.openOrder)
    s.openOrder(OrderListOpenOrder{event.order.dOrder, event.order.dOrder.objectid});
}

// Sets the filters back to today and the first entries. The active list type and the column sort
// (sortField, sortDirection) are not touched.
QCoro::Task<> OrderListBloc::onReset(const OrderResetFilters&, Emit& emitter) {
  const QDate today = Clock::instance().now().date();
  OrderListState next = emitter.state();
  next.status = OrderListBlocStatus::loading;
  next.selectedStartDateTime = QDateTime(today, QTime(0, 0, 0, 0));
  next.selectedEndDateTime = QDateTime(today, QTime(23, 59, 59, 0));
  next.selectedOrderType = DOrderType::allTypes;
  next.selectedSort = SortType::descending;
  // front() on an empty vector is undefined, so before the lists are loaded the selections stay as
  // they are.
  if (!next.employees.empty()) next.selectedEmployee = next.employees.front();
  if (!next.tables.empty()) next.selectedTable = next.tables.front();
  if (!next.priceTypes.empty()) next.selectedPriceType = next.priceTypes.front();
  next.selectedOrderIdOut.clear();
  emitter(std::move(next));
  add(OrderListLoad{});
  co_return;
}

// The date is only stored, here and in onEndDate; it takes effect with the next load.
QCoro::Task<> OrderListBloc::onStartDate(const OrderListStartDateFilterSelected& event, Emit& emitter) {
  OrderListState next = emitter.state();
  next.selectedStartDateTime = event.startDateTime;
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> OrderListBloc::onEndDate(const OrderListEndDateFilterSelected& event, Emit& emitter) {
  OrderListState next = emitter.state();
  next.selectedEndDateTime = event.endDateTime;
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> OrderListBloc::onEmployee(const OrderListEmployeeFilterSelected& event, Emit& emitter) {
  OrderListState next = emitter.state();
  // An unknown id changes nothing in the selection, but the emit and the possible reload still
  // follow.
  if (auto employee = orderListFirstWithId(next.employees, event.employeeId)) next.selectedEmployee = employee;
  emitter(std::move(next));
  // When this says no, the choice waits in the state for the next load.
  if (reloadsOnFilter()) add(OrderListLoad{});
  co_return;
}

QCoro::Task<> OrderListBloc::onTable(const OrderListTableFilterSelected& event, Emit& emitter) {
  OrderListState next = emitter.state();
  if (auto table = orderListFirstWithId(next.tables, event.tableId)) next.selectedTable = table;
  emitter(std::move(next));
  if (reloadsOnFilter()) add(OrderListLoad{});
  co_return;
}

QCoro::Task<> OrderListBloc::onOrderType(const OrderListDOrderTypeFilterSelected& event, Emit& emitter) {
  OrderListState next = emitter.state();
  next.selectedOrderType = event.orderType;
  emitter(std::move(next));
  if (reloadsOnFilter()) add(OrderListLoad{});
  co_return;
}

// Applies a whole set of filters with one emit and one load, without asking reloadsOnFilter.
// Unknown ids and invalid dates keep the old values; the order number, sorts, order type and list
// type are overwritten in any case.
QCoro::Task<> OrderListBloc::onFilters(const OrderListFiltersChanged& event, Emit& emitter) {
  OrderListState next = emitter.state();
  if (auto employee = orderListFirstWithId(next.employees, event.selectedEmployeeId)) next.selectedEmployee = employee;
  if (auto type = orderListFirstWithId(next.priceTypes, event.selectedPriceTypeId)) next.selectedPriceType = type;
  if (auto table = orderListFirstWithId(next.tables, event.selectedTableId)) next.selectedTable = table;
  next.selectedOrderIdOut = event.selectedOrderIdOut;
  next.selectedSort = event.selectedSort;
  if (event.selectedStartDateTime.isValid()) next.selectedStartDateTime = event.selectedStartDateTime;
  if (event.selectedEndDateTime.isValid()) next.selectedEndDateTime = event.selectedEndDateTime;
  next.selectedOrderType = event.selectedOrderType;
  next.activeOrderListType = event.selectedOrderListFilter;
  next.sortField = event.sortField;
  next.sortDirection = event.sortDirection;
  emitter(std::move(next));
  add(OrderListLoad{});
  co_return;
}

QCoro::Task<> OrderListBloc::onSort(const OrderListSortChanged& event, Emit& emitter) {
  OrderListState next = emitter.state();
  // Compared before sortField is overwritten below, or every choice would look like a repeat.
  // Choosing total twice gives ascending, then descending; a third time gives ascending again, and
  // another field starts ascending.
  const bool again = event.sortField == next.sortField && next.sortDirection == OrderListSortDirection::asc;
  next.sortDirection = again ? OrderListSortDirection::desc : OrderListSortDirection::asc;
  next.sortField = event.sortField;
  // No load follows: the orders already in the state are kept and only the sort settings change.
  emitter(std::move(next));
  co_return;
}
