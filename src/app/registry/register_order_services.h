#pragma once

class ServiceRegistry;
struct OrderBlocDependencies;

// The sources, repositories and use cases of orders, deliveries, the kitchen
// display, shifts, the time clock and the server-time checks.
void registerOrderServices(ServiceRegistry& registry);

// What the order engine is built with: the registered use cases, this
// device's session and socket channel, and an empty menu list.
OrderBlocDependencies orderBlocDependencies();
