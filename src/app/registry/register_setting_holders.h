#pragma once

class ServiceRegistry;

// Registers the setting holders as the singletons they are, and hands them
// their reads of the local database.
void registerSettingHolders(ServiceRegistry& registry);
