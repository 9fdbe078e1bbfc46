#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

// What the application layer reloads when tables arrive, handed to the pulls
// by the composition root: the PIN screen's options after "c_base_config"
// came in a pull by list (started, not awaited), the order settings after a
// one-table pull of it (awaited), and the signed-in employee whose record is
// still missing once "s_employee" came in. An empty slot does nothing.
struct SettingsPulledHooks {
  std::function<void()> pinScreenOptions;
  std::function<QCoro::Task<>()> settingsInfo;
  std::function<std::optional<QString>()> employeeToReload;
};
