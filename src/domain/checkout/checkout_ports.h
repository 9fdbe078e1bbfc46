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
#include "domain/rights/application_right_model.h"

// What the checkout engine hands to the order operations, the printers and
// the audit-row writer. Each is an interface the composition root fills.

using Callback = std::function<void()>;

class CheckoutDiscounts {
 public:
  virtual ~CheckoutDiscounts() = default;
  // The order's discount row from the header of `calculation`; stores the order.
  virtual QCoro::Task<bool> applyDiscountForDOrderAndUpdate(AOrder& aggregate, bool isAmount,
                                                            const CalculateOrderModel& calculation,
                                                            QString reason) = 0;
  // A discount row for every selected line of `lines` with a positive quantity.
  virtual QCoro::Task<bool> applyDiscountForTOrdersAndUpdate(AOrder& aggregate, std::vector<TOrder> lines,
                                                             const CalculateOrderModel& calculation,
                                                             QString reason) = 0;
  virtual QCoro::Task<bool> removeOrderDiscount(AOrder& aggregate, DOrder header, std::vector<TOrder> lines) = 0;
  // Every entry of the flat `lines` loses its discount.
  virtual QCoro::Task<bool> removeTOrdersDiscount(AOrder& aggregate, DOrder header, std::vector<TOrder> lines) = 0;
  virtual QCoro::Task<bool> removeAllDiscounts(AOrder& aggregate, DOrder header, std::vector<TOrder> lines) = 0;
};

class CheckoutCompliments {
 public:
  virtual ~CheckoutCompliments() = default;
  // Refuses through a callback (and answers false) when a selected line or
  // the order carries a fixed discount.
  virtual QCoro::Task<bool> complimentAndUpdateOrder(QString reason, DOrder header, std::vector<TOrderTax> taxes,
                                                     Callback lineHasFixedDiscount, Callback orderHasFixedDiscount,
                                                     std::vector<RTableDetail> details,
                                                     std::vector<TOrder> lines) = 0;
  virtual QCoro::Task<bool> removeCompliment(DOrder header, std::vector<TOrderTax> taxes,
                                             std::vector<TOrder> shownLines, std::vector<RTableDetail> details,
                                             std::vector<TOrder> lines) = 0;
};

class CheckoutTaxExempt {
 public:
  virtual ~CheckoutTaxExempt() = default;
  virtual QCoro::Task<> applyTaxExemptAndUpdateDOrder(QString reason, std::vector<TOrder> lines, DOrder header,
                                                      std::vector<TOrderTax> taxes,
                                                      std::optional<RTableDetail> autoGratuityChange) = 0;
  virtual QCoro::Task<> removeTaxExemptForDOrder(std::vector<TOrder> lines, DOrder header,
                                                 std::vector<TOrderTax> taxes, QString rTableDetailsId,
                                                 std::optional<RTableDetail> autoGratuityChange) = 0;
  virtual QCoro::Task<> updateTaxExemptForDOrder(QString orderId, QString reason, QString rTableDetailsId) = 0;
};

class CheckoutRemoveOperations {
 public:
  virtual ~CheckoutRemoveOperations() = default;
  // Voids the selected entries of `lines`; refuses through `refused` (and
  // answers false) when the order carries a fixed discount.
  virtual QCoro::Task<bool> removeItems(DOrder header, std::vector<TOrderTax> taxes, std::vector<TOrder> lines,
                                        QString reason, std::optional<RTableDetail> autoGratuityChange,
                                        Callback refused) = 0;
  // Closes the order with void lines for the selected entries; the void lines.
  virtual QCoro::Task<std::vector<TOrder>> removeDOrder(DOrder header, std::vector<TOrder> lines, QString reason,
                                                        std::vector<TOrderTax> dOrderTaxes,
                                                        std::optional<RTableDetail> customGratuity) = 0;
};

class CheckoutOrderOperations {
 public:
  virtual ~CheckoutOrderOperations() = default;
  virtual QCoro::Task<> changeOrderType(DOrder header, DOrderType orderType) = 0;
};

// The kitchen tickets of an order: its lines to print and its void lines.
class ReceiptKitchen {
 public:
  virtual ~ReceiptKitchen() = default;
  virtual QCoro::Task<> handle(QString orderId) = 0;
};

struct ReceiptPaymentArgs {
  QString orderId;
  bool isCopy = false;
  bool isBill = false;
  bool receiptPerPayment = false;
  std::optional<TOrderPriceType> payment;
  std::optional<SplitCheck> splitCheck;
};

class ReceiptPayment {
 public:
  virtual ~ReceiptPayment() = default;
  virtual QCoro::Task<> handle(ReceiptPaymentArgs args) = 0;
};

// An audit row of an order, stored by the writer on its own.
struct OrderReasonCreateRTableDetail {
  QString keyName;  // "split_order_by_seats", "split_order_by_count"
  QString reason;
  QString rowId;
  // The row the new one replaces; marked deleted.
  std::optional<QString> rTableDetailsId;
};

class AuditRowWriter {
 public:
  virtual ~AuditRowWriter() = default;
  virtual QCoro::Task<> createRTableRecord(OrderReasonCreateRTableDetail row) = 0;
};

// Whether the signed-in employee, or an access PIN just confirmed for it,
// holds a right.
class CheckoutRights {
 public:
  virtual ~CheckoutRights() = default;
  virtual bool allows(const ApplicationRightModel& right) = 0;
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
