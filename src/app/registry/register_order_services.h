#pragma once

class ServiceRegistry;

// The sources, repositories and use cases of orders, deliveries, the kitchen
// display, shifts, the time clock and the server-time checks.
void registerOrderServices(ServiceRegistry& registry);
