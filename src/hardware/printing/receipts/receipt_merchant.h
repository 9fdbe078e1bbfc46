#pragma once

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "hardware/printing/receipts/receipt_payment.h"

// Prints one copy (the merchant's or the customer's) of a card payment's
// merchant receipt on every default bill printer. Never fails towards its caller.
class ReceiptMerchant {
 public:
  ReceiptMerchant(ReceiptPayment::Services services, AOrder order, TOrderPriceType payment,
                  bool isCustomerCopy);

  QCoro::Task<> handle();
  // The template map; an empty map after a failure.
  QCoro::Task<Json> getMerchantData();

 private:
  QCoro::Task<> print();
  QCoro::Task<Json> merchantData();

  ReceiptPayment::Services services_;
  AOrder order_;
  TOrderPriceType payment_;
  bool isCustomerCopy_ = false;
};
