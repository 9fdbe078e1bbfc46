#pragma once

#include <qcoro/qcorotask.h>

// Whether the reports read the payment-transaction rows
// ("reports.use_d_urv_transactions" of the sales point is "1").
class ReportsUtils {
 public:
  // A missing setting is created, without waiting, with the value the flag
  // holds now; the flag keeps that value, so memory and back office agree.
  QCoro::Task<> init();
  bool useDUrvTransactions() const { return useDUrvTransactions_; }

 private:
  bool useDUrvTransactions_ = false;
};
