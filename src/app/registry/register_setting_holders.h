#pragma once

#include "domain/settings/setting_holders.h"

class ServiceRegistry;

// The process's setting holders.
SettingHolders settingHolders();

// Registers the setting holders as the singletons they are, and hands them
// their reads of the local database.
void registerSettingHolders(ServiceRegistry& registry);
