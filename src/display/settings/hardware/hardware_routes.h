#pragma once

// The hardware logs: the entries the hardware page's state keeps. No screen
// of the terminal leads there.
struct HardwareSettingsLogsPage {
  static constexpr const char* kRoute = "HardwareSettingsLogsRoute";
  static constexpr const char* kPath = "/settings/hardware-logs";
};
