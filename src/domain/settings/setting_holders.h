#pragma once

class AddressUtils;
class CurrencyUtils;
class CustomerScreenUtils;
class DateFormatUtils;
class DecimalDigitsUtils;
struct DrawerInfo;
class ExitToPinUtils;
class InactivityTimerUtils;
class InterfaceSettings;
struct OrderInfo;
class OrderInterfaceSettings;
class PhoneFormatUtils;
class ReportsUtils;
class SyncNotificationsUtils;
class TimeFormatUtils;
class TipsUtils;
class TovelGoodsUtil;

// The setting holders that the sign-in sequence and the settings refresh
// read again, as the composition root hands them in.
struct SettingHolders {
  CustomerScreenUtils& customerScreen;
  DateFormatUtils& dateFormat;
  DecimalDigitsUtils& decimalDigits;
  TovelGoodsUtil& tovelGoods;
  TimeFormatUtils& timeFormat;
  InterfaceSettings& interface;
  ExitToPinUtils& exitToPin;
  InactivityTimerUtils& inactivityTimer;
  AddressUtils& address;
  ReportsUtils& reports;
  CurrencyUtils& currency;
  PhoneFormatUtils& phoneFormat;
  SyncNotificationsUtils& syncNotifications;
  TipsUtils& tips;
  OrderInfo& orderInfo;
  OrderInterfaceSettings& orderInterface;
  DrawerInfo& drawer;
};
