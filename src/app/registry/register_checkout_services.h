#pragma once

class ServiceRegistry;
struct NewOrderCheckoutDependencies;

// The checkout engine and what it is built with.
void registerCheckoutServices(ServiceRegistry& registry);

// The registered use cases and order operations, this device's session, the
// employee's rights and the socket channel; the operations not wired yet
// answer "not available".
NewOrderCheckoutDependencies checkoutDependencies();
