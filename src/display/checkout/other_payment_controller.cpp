/*
 * Lists the payment types by name and turns the tapped row into a terminal payment through
 * OrderCheckoutInterface.
 */
#include "display/checkout/other_payment_controller.h"

#include "display/checkout/order_checkout_interface.h"

OtherPaymentController::OtherPaymentController(Payment payment, CheckoutTerminal& terminal, QObject* parent)
    : QObject(parent), payment_(std::move(payment)), terminal_(terminal) {}

// Keeps the order of `types`, because pay uses the row number as an index into that list.
QStringList OtherPaymentController::names() const {
  QStringList names;
  for (const STypesPayment& type : payment_.types) names << type.name;
  return names;
}

void OtherPaymentController::pay(int index) {
  if (index < 0 || index >= static_cast<int>(payment_.types.size())) return;
  OrderCheckoutInterface::Context context;
  // An other-type payment goes straight to the terminal, so the rest of the context stays at its
  // defaults.
  context.terminal = &terminal_;
  OrderCheckoutInterface(context).onOtherPaymentTap(payment_.order, payment_.types[static_cast<size_t>(index)].id,
                                                    payment_.amount, payment_.splitCheck,
                                                    payment_.navigateTo);
}
