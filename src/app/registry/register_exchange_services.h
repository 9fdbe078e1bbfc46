#pragma once

class ServiceRegistry;

// The catalogue exchange: one container for the run, made at its first
// read (after the preferences are open), and its export repository.
void registerExchangeServices(ServiceRegistry& registry);
