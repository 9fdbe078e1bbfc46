#pragma once

#include <QString>

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "domain/settings/setting_holders.h"

// Runs the setting holders one after the other. A failing holder is logged
// with its class name and "init" and the next one still runs, so that one
// bad setting cannot leave the holders after it on their defaults.
namespace SettingHoldersInit {

struct Step {
  QString className;
  std::function<QCoro::Task<>()> run;
};

// The steps other subsystems own, in their places of the sequence; an
// unset hook is skipped.
struct Hooks {
  std::function<QCoro::Task<>()> localeInit;
  std::function<QCoro::Task<>()> socketPing;
  std::function<QCoro::Task<>()> pinScreenOptions;
  std::function<QCoro::Task<>()> orderReadyOptions;
  std::function<QCoro::Task<>()> kioskOptions;
};

// The sequence after the synchronisation that follows a PIN sign-in: the
// customer-display pairing, the logging preferences, the language, the date,
// digits, Tovel grid, time, order settings, exit-to-PIN and inactivity
// holders, the socket ping, SettingsInfo, the option holders of the PIN
// screen, order-ready board and kiosk, the address and the reports flag.
std::vector<Step> afterSignInSteps(SettingHolders holders, const Hooks& hooks = {});

// Runs every step; returns how many failed.
QCoro::Task<int> run(std::vector<Step> steps);
// Runs one step; false (after logging) when it failed.
QCoro::Task<bool> runLogged(QString className, std::function<QCoro::Task<>()> step);

// "is_logging" mirrors "log.sentry.enabled" ("true" when "1"); "logined" "1".
QCoro::Task<> writeLoggingPreferences();

}  // namespace SettingHoldersInit
