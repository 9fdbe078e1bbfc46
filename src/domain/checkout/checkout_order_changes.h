#pragma once

#include <memory>

#include "domain/checkout/checkout_ports.h"

class OrderOperations;
class RemoveOperations;

// The checkout's line voids, whole-order void and order-type change done by
// the order engine's operations. The checkout has checked the right before
// it asks; a change the server did not store reaches it as a failure.
class CheckoutOrderChanges : public CheckoutRemoveOperations, public CheckoutOrderOperations {
 public:
  CheckoutOrderChanges(std::shared_ptr<RemoveOperations> removeOperations,
                       std::shared_ptr<OrderOperations> orderOperations);

  QCoro::Task<bool> removeItems(DOrder header, std::vector<TOrderTax> taxes, std::vector<TOrder> lines,
                                QString reason, std::optional<RTableDetail> autoGratuityChange,
                                Callback refused) override;
  QCoro::Task<std::vector<TOrder>> removeDOrder(DOrder header, std::vector<TOrder> lines, QString reason,
                                                std::vector<TOrderTax> dOrderTaxes,
                                                std::optional<RTableDetail> customGratuity) override;
  QCoro::Task<> changeOrderType(DOrder header, DOrderType orderType) override;

 private:
  std::shared_ptr<RemoveOperations> removeOperations_;
  std::shared_ptr<OrderOperations> orderOperations_;
};
