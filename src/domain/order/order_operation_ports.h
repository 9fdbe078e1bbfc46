#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "data/models/order_detail_types.h"
#include "data/models/s_item.h"
#include "data/models/s_stop_list.h"
#include "domain/order/order_navigation.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/rights/application_rights.h"

// What the order operations hand to the parts of the terminal around the
// order screen: the audit-row writer, the kitchen ticket, the terminal
// payment flow, the delivery board, the stop list and the operator's
// dialogs. The composition root implements them.

// The kitchen ticket of one stored order: prints its lines marked for the
// kitchen and the voids to print; handles its own errors.
class OrderKitchenTicket {
 public:
  virtual ~OrderKitchenTicket() = default;
  virtual QCoro::Task<> handle(QString orderId) = 0;
};

// One request to the terminal payment flow.
struct OrderTerminalPayment {
  QString paymentTypeId;
  double amount = 0;
  AOrder aOrderReference;
  bool isCash = false;
  QString tOrderPriceTypeId;
  QString paymentData;
  double tipAmount = 0;
  QString tipId;
  QString note;
  NavigateTo navigateTo = NavigateTo::orderList;
  bool isVoid = false;
  bool isVoidTransaction = false;
  bool isRefund = false;
  bool isPartRefund = false;
};

// Opens the terminal payment screen, which voids or pays on the device,
// stores the order and chooses the next screen. The requests of one call
// run one after the other. Not waited for.
class OrderTerminalRoute {
 public:
  virtual ~OrderTerminalRoute() = default;
  virtual void handle(std::vector<OrderTerminalPayment> requests, bool isPayHere) = 0;
};

// What the delivery board holds for a delivery or pick-up order (texts,
// empty when none).
struct DeliverySelection {
  QString clientId;
  QString addressId;
  QString phone;
};

class DeliveryBoard {
 public:
  virtual ~DeliveryBoard() = default;
  virtual DeliverySelection selection() const = 0;
  // The order that took the selection is stored: it belongs to that order
  // alone from now on.
  virtual void orderStored() {}
};

// The stop list of the order satellites.
class OrderStopList {
 public:
  virtual ~OrderStopList() = default;
  // The stop-list rows lowered by the lines' quantities, for the upload;
  // empty on an error (logged).
  virtual QCoro::Task<std::vector<SStopList>> onUpdateStopList(std::vector<TOrder> lines) = 0;
  // Creates, updates or ends the item's stop-list row (a stock of none ends
  // it) and pulls the stop list; failures are logged.
  virtual QCoro::Task<> onSetStopList(std::optional<QString> rowId, SItem item, std::optional<int> stock,
                                      QString employeeId) = 0;
};

// The operator's side of the order screen: messages and the access check.
class OrderScreenDialogs {
 public:
  virtual ~OrderScreenDialogs() = default;
  virtual void showSnackBar(QString message, int milliseconds) = 0;
  // True when the signed-in employee holds the rights or an employee who
  // does confirms with a PIN.
  virtual QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights) = 0;
};

// Whether the operator may do what needs this right; without dialogs (a
// caller that checked already) it passes.
inline QCoro::Task<bool> accessAllowed(std::shared_ptr<OrderScreenDialogs> dialogs,
                                       const ApplicationRightModel* right) {
  if (!dialogs) co_return true;
  RightRefs rights;
  rights.push_back(right);
  co_return co_await dialogs->showAccessToFeatureDialog(std::move(rights));
}
