#pragma once

class ServiceRegistry;
struct NewOrderCheckoutDependencies;

// The checkout engine and what it is built with.
void registerCheckoutServices(ServiceRegistry& registry);

// The registered use cases, this device's session, the employee's rights
// and the socket channel; the order operations not wired yet answer "not
// available".
NewOrderCheckoutDependencies checkoutDependencies();
