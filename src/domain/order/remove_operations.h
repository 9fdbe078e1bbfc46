#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "domain/order/calculate_order_model.h"

class AutoGratuityOperations;
class OrderMath;
class OrderReasonsWriter;
class OrderScreenDialogs;
class OrderSession;
class OrderKitchenTicket;
class OrderTerminalRoute;
class UpdateRemoteOrder;

// How a whole order is voided.
struct RemoveDOrderOptions {
  std::optional<AOrder> aOrder;
  std::optional<RTableDetail> customGratuity;
  std::vector<TOrderTax> dOrderTaxes;
  bool isKiosk = false;
  bool transactionVoid = false;
};

// Voids stored lines, or a whole order, with a reason. A stored line is
// never changed: a negative copy cancels it, and every void leaves an audit
// row. Failures reach the caller.
class RemoveOperations {
 public:
  struct Services {
    std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder;
    std::shared_ptr<AutoGratuityOperations> autoGratuityOperations;
    std::shared_ptr<OrderMath> orderMath;
    std::shared_ptr<OrderSession> session;
    std::shared_ptr<OrderReasonsWriter> reasons;
    std::shared_ptr<OrderKitchenTicket> receiptKitchen;
    std::shared_ptr<OrderTerminalRoute> terminalRoute;
    std::shared_ptr<OrderScreenDialogs> dialogs;
  };

  explicit RemoveOperations(Services services);

  // Voids the selected lines and stores the order; false when it refused
  // (an order discount is on the order: `refused` was called, or the
  // access check did not pass).
  QCoro::Task<bool> removeItems(DOrder& header, std::vector<TOrderTax>& orderTaxes, std::vector<TOrder>& lines,
                                QString reason, std::optional<RTableDetail> autogratuityDetails,
                                std::function<void()> refused);

  // Closes the order and voids every selected line; the void lines made.
  QCoro::Task<std::vector<TOrder>> removeDOrder(DOrder& header, std::vector<TOrder>& lines, QString reason,
                                                RemoveDOrderOptions options = {});

  // Hands the order to the terminal payment flow to void its payments,
  // each for its own sum; the flow stores the order.
  void voidTransaction(const QString& reason, const CalculateOrderModel& model, const AOrder& aOrder,
                       std::vector<TOrderTax> taxes);

 private:
  QString newId() const;

  Services s_;
};
