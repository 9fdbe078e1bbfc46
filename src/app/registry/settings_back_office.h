#pragma once

#include "domain/settings/setting_access.h"
#include "domain/usecases/sync/settings_pulled_hooks.h"

// The setting holders' back-office steps, over the registered use cases:
// ScopedSettingWrite for this terminal's scope, SettingRowChange for a
// row by its id, SyncTable for the pull of "c_base_config". Failures reach
// the caller.
namespace SettingsBackOffice {

SettingAccess::BackOffice real();

// Installs real() for the holders.
void install();

// What the pulls reload: every one-table pull of "c_base_config" ends with
// SettingsInfo::init, and a signed-in employee without a record is loaded
// again once "s_employee" came in.
SettingsPulledHooks pulledHooks();

}  // namespace SettingsBackOffice
