#pragma once

#include "display/settings/account/account_sign_out.h"
#include "display/settings/hardware/hardware_settings_rules.h"
#include "display/settings/settings_screens.h"

class AppRouter;
class DeviceUtils;
class ServiceRegistry;

// What the settings frame and its general page are built from in the
// terminal: the application-wide general settings, appearance and hardware
// tab machines, the use cases of `registry`, the holders that keep settings
// in memory, and `router` for the ways out. The page list is where the later
// sections add theirs.
SettingsFeatureServices settingsFeatureServices(ServiceRegistry& registry, AppRouter& router);

// What the printer kinds and the payment providers of the hardware page read
// of the device.
HardwareSettingsRules::DeviceFacts hardwareDeviceFacts(const DeviceUtils& device);

// The account's sign-out as the account page and the drawers' "Log Out" run
// it, ending at the sign-in of `router`.
AccountSignOut::Steps accountSignOutSteps(ServiceRegistry& registry, AppRouter* router);
