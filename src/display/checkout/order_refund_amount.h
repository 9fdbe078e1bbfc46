#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "data/models/order_aggregate.h"
#include "domain/order/order_navigation.h"
#include "domain/order/split_check.h"

class CheckoutTerminal;

// The keypad of the refund of one payment by amount: the amount typed (or
// the prefilled most that may be refunded) becomes a refund request.
class OrderRefundAmount {
 public:
  struct Args {
    double sum = 0;  // the most that may be refunded
    TOrderPriceType payment;
    bool isCard = false;
    // The sales point's cash type: a cash payment goes back without a card terminal.
    QString cashId;
    AOrder order;
    NavigateTo navigateTo = NavigateTo::tables;
    std::optional<SplitCheck> splitCheck;
  };

  OrderRefundAmount(Args args, CheckoutTerminal& terminal, std::function<void(QString)> snackBar);

  // Four rows of four; an empty text is an empty cell.
  static const QStringList& keys();

  QString amount() const { return amount_; }
  QString error() const { return error_; }
  bool hasTip() const { return args_.payment.tip_amount.value_or(0) > 0; }
  const Args& args() const { return args_; }

  void press(const QString& key);

 private:
  void enter();

  Args args_;
  CheckoutTerminal& terminal_;
  std::function<void(QString)> snackBar_;
  QString amount_;
  bool start_ = true;
  QString error_;
};
