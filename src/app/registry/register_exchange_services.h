#pragma once

#include <memory>

class ServiceRegistry;
struct InventoryExchangeContainer;
class InventoryExportRepository;

// A new exchange container over the local database and the shared HTTP
// client, the template address from the preferences.
std::shared_ptr<InventoryExchangeContainer> makeInventoryExchangeContainer();
// The export alone, over the local catalogue: it needs no remote source.
std::shared_ptr<InventoryExportRepository> makeInventoryExportRepository();

// The catalogue exchange: one container for the run, made at its first
// read (after the preferences are open), and its export repository.
void registerExchangeServices(ServiceRegistry& registry);
