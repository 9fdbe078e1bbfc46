#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/order_payment.h"

class DBRepository;

// Whether a card payment can still be voided: its device's batch has not
// been closed since the payment. Otherwise it must be refunded.
class GetRemoteBatch {
 public:
  explicit GetRemoteBatch(std::shared_ptr<DBRepository> repository) : repository_(std::move(repository)) {}
  // False for a payment without a device ("0") or on the "no device"
  // provider; throws for a payment row without a time.
  QCoro::Task<bool> checkBatchOpenedForPriceType(TOrderPriceType payment);

 private:
  std::shared_ptr<DBRepository> repository_;
};
