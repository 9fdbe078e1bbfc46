#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

// What the application layer reloads when `c_base_config` arrives: the PIN
// screen's options after a pull by list (started, not awaited) and the order
// settings after a one-table pull (awaited). Installed at start-up.
struct SettingsPulledHooks {
  std::function<void()> pinScreenOptions;
  std::function<QCoro::Task<>()> settingsInfo;

  static SettingsPulledHooks& instance();
};
