#include "display/checkout/order_refund_controller.h"

#include "core/json/json.h"

OrderRefundController::OrderRefundController(OrderRefundAmount::Args args, CheckoutTerminal& terminal,
                                             QObject* parent)
    : QObject(parent), keypad_(std::move(args), terminal, [this](QString text) { emit snackBar(text); }) {}

QString OrderRefundController::sumText() const {
  return json::doubleText(keypad_.args().payment.sum.value_or(0));
}

QString OrderRefundController::tipText() const {
  return json::doubleText(keypad_.args().payment.tip_amount.value_or(0));
}

void OrderRefundController::press(const QString& key) {
  keypad_.press(key);
  emit changed();
}
