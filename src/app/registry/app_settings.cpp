/*
 * Keeps one object of each setting holder for the whole process and gives out references to them,
 * so that a value loaded through one accessor is seen by all who use that holder. The objects sit
 * in a function-local static, which is built at the first access, whichever accessor that is. The
 * two functions at the end work on the same objects: one links the rounding digits to the order
 * settings, the other fills the clock and date patterns from the local database.
 */
#include "app/registry/app_settings.h"

#include "core/errors/exceptions.h"
#include "domain/settings/address_utils.h"
#include "domain/settings/currency_utils.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/decimal_digits_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/exit_to_pin_utils.h"
#include "domain/settings/inactivity_timer_utils.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/order_info.h"
#include "domain/settings/order_ready_screen_utils.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/reports_utils.h"
#include "domain/settings/sync_notifications_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "domain/settings/tovel_goods_util.h"

namespace AppSettings {

namespace {

// Made on first use and kept for the life of the process, as the screens
// and the sign-in sequence hold references to them.
struct Holders {
  AddressUtils address;
  CurrencyUtils currency;
  CustomerScreenUtils customerScreen;
  DateFormatUtils dateFormat;
  DecimalDigitsUtils decimalDigits;
  DeviceUtils device;
  DrawerInfo drawer;
  ExitToPinUtils exitToPin;
  InactivityTimerUtils inactivityTimer;
  InterfaceSettings interfaceSettings;
  OrderInfo orderInfo;
  OrderInterfaceSettings orderInterface;
  PhoneFormatUtils phoneFormat;
  ReportsUtils reports;
  SyncNotificationsUtils syncNotifications;
  TimeFormatUtils timeFormat;
  TipsUtils tips;
  TovelGoodsUtil tovelGoods;
};

// C++ builds a local static once, even when several threads make the first call together. The
// first access to one holder therefore constructs all the members of the struct.
Holders& held() {
  static Holders holders;
  return holders;
}

}  // namespace

AddressUtils& address() {
  return held().address;
}

CurrencyUtils& currency() {
  return held().currency;
}

// Kept in a static of its own, outside Holders, so it is built separately and is not part of what
// holders() returns.
OrderReadyScreenUtils& orderReady() {
  static OrderReadyScreenUtils options;
  return options;
}

CustomerScreenUtils& customerScreen() {
  return held().customerScreen;
}

DateFormatUtils& dateFormat() {
  return held().dateFormat;
}

DecimalDigitsUtils& decimalDigits() {
  return held().decimalDigits;
}

DeviceUtils& device() {
  return held().device;
}

DrawerInfo& drawer() {
  return held().drawer;
}

ExitToPinUtils& exitToPin() {
  return held().exitToPin;
}

InactivityTimerUtils& inactivityTimer() {
  return held().inactivityTimer;
}

InterfaceSettings& interfaceSettings() {
  return held().interfaceSettings;
}

OrderInfo& orderInfo() {
  return held().orderInfo;
}

OrderInterfaceSettings& orderInterface() {
  return held().orderInterface;
}

PhoneFormatUtils& phoneFormat() {
  return held().phoneFormat;
}

ReportsUtils& reports() {
  return held().reports;
}

SyncNotificationsUtils& syncNotifications() {
  return held().syncNotifications;
}

TimeFormatUtils& timeFormat() {
  return held().timeFormat;
}

TipsUtils& tips() {
  return held().tips;
}

TovelGoodsUtil& tovelGoods() {
  return held().tovelGoods;
}

SettingHolders holders() {
  Holders& h = held();
  // The values are matched by position, so this order has to follow that of SettingHolders; a
  // holder added there needs its place here. The device holder is left out of the set.
  return SettingHolders{h.customerScreen,    h.dateFormat,  h.decimalDigits,     h.tovelGoods, h.timeFormat,
                        h.interfaceSettings, h.exitToPin,   h.inactivityTimer,   h.address,    h.reports,
                        h.currency,          h.phoneFormat, h.syncNotifications, h.tips,       h.orderInfo,
                        h.orderInterface,    h.drawer};
}

void connectDigitsToInterface() {
  DecimalDigitsUtils& digits = decimalDigits();
  // The digits holder gets its source before the callback is set, so a publish caused by a load
  // finds the settings in place. The callback may keep the reference to digits, because the object
  // lives as long as the process.
  digits.setInterfaceSettings(interfaceSettings());
  interfaceSettings().setOnLoaded([&digits]() { digits.publish(); });
}

QCoro::Task<> loadStoredDateAndTimeFormats() {
  try {
    // The two loads share one try: a LocalException from the time format skips the date format as
    // well. Other exceptions pass on to the awaiting caller.
    co_await timeFormat().load();
    co_await dateFormat().load();
  } catch (const LocalException&) {
    // No settings table before the first synchronisation: the first
    // pattern stays.
  }
}

}  // namespace AppSettings
