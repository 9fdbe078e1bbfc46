#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "domain/order/order_navigation.h"
#include "domain/payment/terminal_payment_info.h"

// Where the transaction details' actions go once their right is granted:
// the tips of one payment, the terminal's refund and void, the amount
// refund and the Dravon receipt page. The screens' factory provides it over
// the navigator and the card terminal; the tests record it.
class TransactionDetailsActions {
 public:
  virtual ~TransactionDetailsActions() = default;

  // The tips screen for this one payment; completes when it has closed.
  virtual QCoro::Task<> openTips(AOrder order, TOrderPriceType payment, NavigateTo navigateTo) = 0;
  // The terminal payment flow with a refund or void request.
  virtual void startTerminal(TerminalPaymentInfo request) = 0;
  // The amount refund page, where the operator enters the amount.
  virtual void openRefundAmount(AOrder order, NavigateTo navigateTo, TOrderPriceType payment,
                                double amount) = 0;

  struct ReceiptPage {
    AOrder order;
    NavigateTo navigateTo = NavigateTo::transactions;
    bool isVoided = false;
    bool isRefunded = false;
  };
  virtual void openReceiptPage(ReceiptPage page) = 0;
};
