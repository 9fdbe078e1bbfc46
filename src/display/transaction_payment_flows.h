#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "data/models/order_header.h"
#include "data/models/order_payment.h"

// The order list's guarded flows on one payment, offered to the transactions
// screens: each reads the order afresh, asks its right's access PIN (tips,
// refund, void), runs its dialogs and the terminal, and returns to the
// transactions screen. The order list's feature provides it.
class TransactionPaymentFlows {
 public:
  virtual ~TransactionPaymentFlows() = default;

  // Completes once the tips screen has closed or the flow has stopped.
  virtual QCoro::Task<> adjustTip(DOrder header, TOrderPriceType payment) = 0;
  // `done` runs once the refund or void has been handed to the terminal;
  // an abandoned or refused flow never runs it.
  virtual QCoro::Task<> refund(DOrder header, std::function<void()> done, TOrderPriceType payment) = 0;
  virtual QCoro::Task<> voidPayment(DOrder header, std::function<void()> done, TOrderPriceType payment) = 0;
};
