#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "domain/order/calculate_order_model.h"
#include "domain/order/order_bloc_ports.h"
#include "domain/order/split_check.h"

// What the checkout engine hands to the order operations and the printers
// beyond those of the order engine. Each is an interface the composition
// root fills.

using Callback = std::function<void()>;

class CheckoutRemoveOperations {
 public:
  virtual ~CheckoutRemoveOperations() = default;
  // Voids the selected entries of `lines`; refuses through `refused` (and
  // answers false) when the order carries a fixed discount.
  virtual QCoro::Task<bool> removeItems(DOrder header, std::vector<TOrderTax> taxes,
                                        std::vector<TOrder> lines, QString reason,
                                        std::optional<RTableDetail> autoGratuityChange, Callback refused) = 0;
  // Closes the order with void lines for the selected entries; the void lines.
  virtual QCoro::Task<std::vector<TOrder>> removeDOrder(DOrder header, std::vector<TOrder> lines,
                                                        QString reason, std::vector<TOrderTax> dOrderTaxes,
                                                        std::optional<RTableDetail> customGratuity) = 0;
};

class CheckoutOrderOperations {
 public:
  virtual ~CheckoutOrderOperations() = default;
  virtual QCoro::Task<> changeOrderType(DOrder header, DOrderType orderType) = 0;
};

// One payment receipt or bill of an order, for one check of a split or
// for the whole order.
struct PaymentReceiptRequest {
  QString orderId;
  bool isCopy = false;
  bool isBill = false;
  bool receiptPerPayment = false;
  std::optional<TOrderPriceType> payment;
  std::optional<SplitCheck> splitCheck;
};

// The documents the checkout prints.
class CheckoutPrinting {
 public:
  virtual ~CheckoutPrinting() = default;
  // The kitchen tickets of an order: its lines to print and its void lines.
  virtual QCoro::Task<> kitchenTicket(QString orderId) = 0;
  virtual QCoro::Task<> paymentReceipt(PaymentReceiptRequest request) = 0;
};

// What the checkout reads of the device and of whoever is signed in.
class CheckoutSession {
 public:
  virtual ~CheckoutSession() = default;
  virtual std::optional<QString> preference(const QString& key) const = 0;
  virtual std::optional<QString> employeeId() const = 0;
  // The employee of the access PIN confirmed last, none when there is none.
  virtual std::optional<QString> approverId() const = 0;
  // The setting "tip_use" is "1".
  virtual bool tipUse() const = 0;
  virtual AppInterface edition() const = 0;
  virtual QString newId() = 0;
};
