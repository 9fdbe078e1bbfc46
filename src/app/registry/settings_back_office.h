#pragma once

#include "domain/settings/setting_access.h"

// The setting holders' back-office steps, over the registered use cases:
// CreateRemoteSetting for this terminal's scope, UpdateRemoteSettings for a
// row by its id, SyncTable for the pull of "c_base_config". Failures reach
// the caller.
namespace SettingsBackOffice {

SettingAccess::BackOffice real();

// Installs real() for the holders and has every pull of "c_base_config"
// end with SettingsInfo::init.
void install();

}  // namespace SettingsBackOffice
