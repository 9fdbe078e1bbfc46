#pragma once

class ServiceRegistry;

// The layered settings store of this device, made at its first use and kept
// for the registry's life: its pull is the one of `c_base_config`, and every
// socket message the dispatcher accepts reaches it, so a setting changed on
// another workplace or in the back office reloads the open entries of its
// key. Beside it the other-settings state machine, made anew per request,
// whose kept instance a rejected token resets.
void registerSettingsStore(ServiceRegistry& registry);
