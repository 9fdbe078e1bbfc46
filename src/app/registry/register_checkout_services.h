#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

class CheckoutOrderChanges;
class OrderReasonsWriter;
class OrderSession;
class ServiceRegistry;
struct NewOrderCheckoutDependencies;
struct PaymentReceiptRequest;

// The checkout engine and what it is built with.
void registerCheckoutServices(ServiceRegistry& registry);

// The registered use cases and order operations, this device's session, the
// employee's rights and the socket channel; the printing not wired yet
// answers "not available".
NewOrderCheckoutDependencies checkoutDependencies();

// The checkout's voids and order-type change over the order engine's
// operations, `reasons` writing their audit rows. They show no access
// dialog: the checkout asks for the right itself before each.
std::shared_ptr<CheckoutOrderChanges> checkoutOrderChanges(std::shared_ptr<OrderSession> session,
                                                           std::shared_ptr<OrderReasonsWriter> reasons);

// Prints one receipt or guest check of an order on the bill printers.
QCoro::Task<> printPaymentReceipt(PaymentReceiptRequest request);
