#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "core/layout/edition/edition.h"
#include "domain/order_list/order_list_entry.h"
#include "domain/order_list/order_list_filters.h"
#include "domain/order_list/order_list_repository.h"
#include "domain/order_list/order_list_types.h"

// Everything one order list shows. Equal states are not published: every
// field takes part, the entries by the identity of the list a load made.
struct OrderListState {
  OrderListBlocStatus status = OrderListBlocStatus::initial;
  std::shared_ptr<const std::vector<SOrderList>> sOrderList = std::make_shared<const std::vector<SOrderList>>();
  bool useTips = false;
  bool isFiscal = false;
  std::optional<QString> error;
  std::optional<SEmployee> selectedEmployee;
  std::optional<STypesPayment> selectedPriceType;
  std::optional<SObjectWithOrderId> selectedTable;
  SortType selectedSort = SortType::descending;
  QDateTime selectedStartDateTime;
  QDateTime selectedEndDateTime;
  DOrderType selectedOrderType = DOrderType::allTypes;
  QString selectedOrderIdOut;
  OrderListType activeOrderListType = OrderListType::open;
  OrderListSortField sortField = OrderListSortField::time;
  OrderListSortDirection sortDirection = OrderListSortDirection::desc;
  std::vector<SObjectWithOrderId> tables;
  std::vector<SEmployee> employees;
  std::optional<SEmployee> currentEmployee;
  std::vector<int> tabsCount;
  std::vector<STypesPayment> priceTypes;

  bool operator==(const OrderListState& other) const;
};

struct OrderListLoad {
  std::optional<OrderListType> orderListType;
  std::optional<QDateTime> startDateTime;
  std::optional<QDateTime> endDateTime;
};
struct OrderListOrderIdSelected {
  QString orderIdOut;
};
struct OrderListRemoveEvent {
  AOrder order;
  QString reason;
};
struct OrdersReopen {
  AOrder order;
  // A sender that opens the order itself: told once the order is stored
  // open (no text) or was refused (the failure's text), and the list opens
  // nothing.
  std::function<void(std::optional<QString> failure)> reopened = {};
};
struct OrderResetFilters {};
struct OrderListStartDateFilterSelected {
  QDateTime startDateTime;
};
struct OrderListEndDateFilterSelected {
  QDateTime endDateTime;
};
struct OrderListEmployeeFilterSelected {
  QString employeeId;
};
struct OrderListTableFilterSelected {
  QString tableId;
};
struct OrderListDOrderTypeFilterSelected {
  DOrderType orderType = DOrderType::allTypes;
};
struct OrderListSortChanged {
  OrderListSortField sortField = OrderListSortField::time;
};

using OrderListEvent =
    std::variant<OrderListLoad, OrderListOrderIdSelected, OrderListRemoveEvent, OrdersReopen, OrderResetFilters,
                 OrderListStartDateFilterSelected, OrderListEndDateFilterSelected, OrderListEmployeeFilterSelected,
                 OrderListTableFilterSelected, OrderListDOrderTypeFilterSelected, OrderListFiltersChanged,
                 OrderListSortChanged>;

// Where a reopened order is opened: the order screen, back to the list after.
struct OrderListOpenOrder {
  DOrder dOrder;
  QString objectId;
};

// The order list's state machine, one per list screen with a repository of
// its own. Loads are debounced by 100 ms and a newer load supersedes a
// running one; the order-number search waits 500 ms after the last key; the
// employee filter takes one event at a time. It checks no right itself: the
// senders of the void and reopen events have checked theirs.
class OrderListBloc : public Bloc<OrderListEvent, OrderListState> {
 public:
  struct Services {
    std::shared_ptr<OrderListRepository> repository;
    EditionLookup edition;
    std::function<bool()> tipsInUse;
    std::function<std::optional<SEmployee>()> currentEmployee;
    std::function<void(OrderListOpenOrder)> openOrder;
  };

  explicit OrderListBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("OrderListBloc"); }

  // The first state: today from 00:00 to 23:59 (the seconds of now kept).
  static OrderListState initialState(const QDateTime& now);

 private:
  QCoro::Task<> onLoad(const OrderListLoad& event, Emit& emitter);
  QCoro::Task<> onOrderId(const OrderListOrderIdSelected& event, Emit& emitter);
  QCoro::Task<> onRemove(const OrderListRemoveEvent& event, Emit& emitter);
  QCoro::Task<> onReopen(const OrdersReopen& event, Emit& emitter);
  QCoro::Task<> onReset(const OrderResetFilters& event, Emit& emitter);
  QCoro::Task<> onStartDate(const OrderListStartDateFilterSelected& event, Emit& emitter);
  QCoro::Task<> onEndDate(const OrderListEndDateFilterSelected& event, Emit& emitter);
  QCoro::Task<> onEmployee(const OrderListEmployeeFilterSelected& event, Emit& emitter);
  QCoro::Task<> onTable(const OrderListTableFilterSelected& event, Emit& emitter);
  QCoro::Task<> onOrderType(const OrderListDOrderTypeFilterSelected& event, Emit& emitter);
  // A change of a filter loads the list again in the editions that ask so.
  bool reloadsOnFilter() const { return services_.edition && services_.edition().orderList.reloadsOnFilter; }
  QCoro::Task<> onFilters(const OrderListFiltersChanged& event, Emit& emitter);
  QCoro::Task<> onSort(const OrderListSortChanged& event, Emit& emitter);

  // The failure published as the error state and logged under the
  // handler's names.
  static QCoro::Task<> failed(std::exception_ptr error, QString className, QString method, Emit& emitter);

  Services services_;
};
