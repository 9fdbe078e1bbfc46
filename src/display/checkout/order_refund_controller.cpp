#include "display/checkout/order_refund_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/json/json.h"
#include "display/checkout/checkout_logging.h"

OrderRefundController::OrderRefundController(OrderRefundAmount::Args args, CheckoutTerminal& terminal,
                                             std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent),
      clock_(std::move(clock)),
      keypad_(std::move(args), terminal, [this](QString text) { showMessage(text); }) {}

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

void OrderRefundController::showMessage(const QString& text) {
  const int shown = ++messageShown_;
  if (text != message_) {
    message_ = text;
    emit messageChanged();
  }
  if (text.isEmpty()) return;
  QPointer<OrderRefundController> self(this);
  std::shared_ptr<Clock> clock = clock_;
  spawnGuarded(
      [self, clock, shown]() -> QCoro::Task<> {
        co_await (clock ? *clock : Clock::instance()).sleep(kMessageMs);
        if (self && self->messageShown_ == shown) self->showMessage(QString());
      },
      lcDisplayCheckout(), QStringLiteral("OrderRefundController"), QStringLiteral("showMessage"));
}
