#pragma once

#include <memory>

class ServiceRegistry;
struct InventoryExchangeContainer;

// A new exchange container over the local database and the shared HTTP
// client, the template address from the preferences.
std::shared_ptr<InventoryExchangeContainer> makeInventoryExchangeContainer();

// The catalogue exchange: one container for the run, made at its first
// read (after the preferences are open), and its export repository.
void registerExchangeServices(ServiceRegistry& registry);
