/*
 * Wraps the keypad for QML: presses go down to it, its snack bar texts come back into a timed
 * message, and signals tell the page to read again.
 */
#include "display/checkout/order_refund_controller.h"

#include "core/clock.h"
#include "core/json/json.h"

// `message_` is declared before `keypad_`, so it exists before the keypad whose callback writes to
// it.
OrderRefundController::OrderRefundController(OrderRefundAmount::Args args, CheckoutTerminal& terminal,
                                             std::shared_ptr<Clock> clock, std::function<void()> leave,
                                             QObject* parent)
    : QObject(parent),
      message_(
          std::move(clock), kMessageMs, [this] { emit messageChanged(); },
          QStringLiteral("OrderRefundController")),
      keypad_(std::move(args), terminal, [this](QString text) { showMessage(text); }),
      leave_(std::move(leave)) {}

QString OrderRefundController::sumText() const {
  return json::doubleText(keypad_.args().payment.sum.value_or(0));
}

QString OrderRefundController::tipText() const {
  return json::doubleText(keypad_.args().payment.tip_amount.value_or(0));
}

void OrderRefundController::press(const QString& key) {
  keypad_.press(key);
  // Sent after every key, since even an ignored one may have cleared the error.
  emit changed();
}

void OrderRefundController::back() {
  if (leave_) leave_();
}

void OrderRefundController::showMessage(const QString& text) {
  message_.show(text);
}
