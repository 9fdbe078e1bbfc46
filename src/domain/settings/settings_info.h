#pragma once

#include <qcoro/qcorotask.h>

#include "domain/settings/setting_holders.h"

// Rereads the order-related settings into OrderInfo, OrderInterfaceSettings,
// the tips flag and the drawer indicators; runs the currency, phone and
// notification holders on the way. Runs after each pull of "c_base_config".
struct SettingsInfo {
  // A failing holder inside is logged and the rest still runs; throws at the
  // end when "interface.order" holds no JSON object.
  static QCoro::Task<> init(SettingHolders holders);
};
