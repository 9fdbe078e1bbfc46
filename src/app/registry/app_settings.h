#pragma once

#include <qcoro/qcorotask.h>

#include "domain/settings/setting_holders.h"

class DeviceUtils;
class OrderReadyScreenUtils;

// The process's one of each setting holder. The shell owns them and hands
// them, or copies of their values, to the layers below; a test of a layer
// below builds its own.
namespace AppSettings {

AddressUtils& address();
CurrencyUtils& currency();
CustomerScreenUtils& customerScreen();
DateFormatUtils& dateFormat();
DecimalDigitsUtils& decimalDigits();
DeviceUtils& device();
DrawerInfo& drawer();
ExitToPinUtils& exitToPin();
InactivityTimerUtils& inactivityTimer();
InterfaceSettings& interfaceSettings();
OrderInfo& orderInfo();
OrderInterfaceSettings& orderInterface();
// The order-ready board's options, read at sign-in and after each write of
// their row.
OrderReadyScreenUtils& orderReady();
PhoneFormatUtils& phoneFormat();
ReportsUtils& reports();
SyncNotificationsUtils& syncNotifications();
TimeFormatUtils& timeFormat();
TipsUtils& tips();
TovelGoodsUtil& tovelGoods();

// The holders that the sign-in sequence and the settings refresh read again.
SettingHolders holders();

// The digits holder republishes the rounding whenever the order settings
// load; done once at start-up, and again after a holder is replaced.
void connectDigitsToInterface();

// The date and time formats the local database holds, taken before any PIN
// sign-in (at start-up and after each pull of the tables), so that the
// sign-in pages show the clock and the date as the venue set them. A
// terminal without a database yet keeps the holders' first patterns.
QCoro::Task<> loadStoredDateAndTimeFormats();

}  // namespace AppSettings
