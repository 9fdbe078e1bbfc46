#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/layout/edition/edition.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_employee.h"
#include "data/models/s_location.h"
#include "data/models/s_types_payment.h"
#include "domain/order_list/order_list_entry.h"
#include "domain/order_list/order_list_types.h"

class GetLocalClients;
class OrderReasonsWriter;
class UpdateRemoteOrder;
struct RemoveDOrderOptions;
class GetLocalFiscalization;
class GetLocalObjects;
class GetOrderTypeCount;
class GetRemoteOrders;
class TypesOfPaymentsOperations;

// What one search of the order list asks for.
struct OrderListLoadRequest {
  std::optional<SEmployee> selectedEmployee;
  QDateTime selectedEndDateTime;
  QString selectedOrderIdOut;
  OrderListType listType = OrderListType::open;
  DOrderType selectedOrderType = DOrderType::allTypes;
  std::optional<STypesPayment> selectedPriceType;
  SortType selectedSort = SortType::descending;
  QDateTime selectedStartDateTime;
  std::optional<SObjectWithOrderId> selectedTable;
};

// The answer of a search: the entries kept, the employee choices, the three
// tab counts and the list type that was searched (it may differ from the one
// asked for).
struct OrderListLoadResponse {
  std::vector<SOrderList> sOrderList;
  std::vector<SEmployee> employees;
  std::vector<int> tabsCount;
  bool isFiscal = false;
  OrderListType listType = OrderListType::open;
};

// The order list's only way to its data: the server search shaped into
// entries, the tab counts and the choice lists, each list read once per
// repository. One repository per list screen, used from the UI thread.
class OrderListRepository {
 public:
  struct Services {
    std::shared_ptr<GetRemoteOrders> remoteOrders;
    std::shared_ptr<GetLocalObjects> objects;
    std::shared_ptr<TypesOfPaymentsOperations> paymentTypes;
    std::shared_ptr<GetLocalClients> clients;
    std::shared_ptr<GetOrderTypeCount> orderCounts;
    std::shared_ptr<GetLocalFiscalization> fiscal;
    // The employees not marked deleted.
    std::function<QCoro::Task<std::vector<SEmployee>>()> employees;
    std::function<std::optional<QString>(const QString& key)> preference;
    std::function<std::optional<QString>()> signedInEmployeeId;
    EditionLookup edition;
    std::function<bool()> tipsInUse;
    // The signed-in employee's flags of the right to see and to act on
    // other employees' orders.
    std::function<bool()> mayViewOthers;
    std::function<bool()> mayEditOthers;
    // Closes the order and voids its selected lines (the order engine's
    // whole-order void).
    std::function<QCoro::Task<>(DOrder& header, std::vector<TOrder>& lines, QString reason,
                                RemoveDOrderOptions options)>
        removeDOrder;
    // Prints the kitchen ticket of the order, which announces its voided lines.
    std::function<QCoro::Task<>(QString orderId)> printKitchen;
    std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder;
    std::shared_ptr<OrderReasonsWriter> reasons;
  };

  explicit OrderListRepository(Services services);

  // Throws what a step throws; an id among the filters that is no id
  // throws std::invalid_argument before anything is searched.
  QCoro::Task<OrderListLoadResponse> loadOrderList(OrderListLoadRequest request);
  // "All Employees" (id "0") first.
  QCoro::Task<std::vector<SEmployee>> getEmployees();
  // By name, "All Tables" (id "0") first.
  QCoro::Task<std::vector<SObjectWithOrderId>> getTables();
  // The live types, "All Payments" (id "0") first and "Cancelled order"
  // (id "-1") last.
  QCoro::Task<std::vector<STypesPayment>> getPriceTypes();

  // Voids every line of the order with `reason`: a paid order's payments go
  // back through the terminal flow, which prints nothing here; an unpaid
  // one is closed and its void announced to the kitchen.
  QCoro::Task<> removeOrder(AOrder order, QString reason);
  // Stores the order open again with its payment rows and then writes the
  // audit row "Reopened by <name>"; throws "Order is not updated!" when the
  // store fails, and then no audit row is written.
  QCoro::Task<> reopenOrder(AOrder order, std::optional<SEmployee> employee);

  static SEmployee allEmployees();
  static SObjectWithOrderId allTables();

  const Services& services() const { return services_; }

 private:
  Services services_;
  std::vector<SEmployee> employeeCache_;
  std::vector<STypesPayment> priceTypeCache_;
  std::vector<SObjectWithOrderId> tableCache_;
};
