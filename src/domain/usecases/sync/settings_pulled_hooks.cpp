/*
 * Gives all callers the same hooks object, created on first use.
 */
#include "domain/usecases/sync/settings_pulled_hooks.h"

SettingsPulledHooks& SettingsPulledHooks::instance() {
  static SettingsPulledHooks hooks;
  return hooks;
}
