#include "domain/settings/settings_info.h"

#include "domain/settings/currency_utils.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/order_info.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/setting_access.h"
#include "domain/settings/setting_holders_init.h"
#include "domain/settings/sync_notifications_utils.h"
#include "domain/settings/tips_utils.h"
#include "core/async/guarded.h"
#include "data/models/order_utils.h"

#include <cmath>

namespace {

bool flag(const Json& section, const char* key, bool fallback) {
  auto it = section.find(key);
  if (it == section.end() || it->is_null()) return fallback;
  return it->is_string() && it->get<std::string>() == "1";
}

QString sectionText(const Json& section, const char* key, const QString& fallback) {
  auto it = section.find(key);
  if (it == section.end() || it->is_null()) return fallback;
  return json::textForm(*it);
}

void fillOrderInfo(const Json& s, OrderInfo& info, OrderInterfaceSettings& interface) {
  info.showQuickOrderOptions = flag(s, "show_quick_order_options", false);
  info.requiredFields = sectionText(s, "requiredFields", QStringLiteral("0,1,2"));
  info.groupItems = flag(s, "group_items", false);
  info.printZeroModifiers = flag(s, "print_zero_modifiers", false);
  info.printKitchenReceiptBeforePay_ = flag(s, "print_kitchen_reciept_before_pay", false);
  info.printNotes = flag(s, "print_notes", true);
  info.printNotesItems = flag(s, "print_notes_items", true);
  info.printDivider = flag(s, "print_divider", false);
  info.printItemCount = flag(s, "print_item_count", false);
  info.printModifierCount = flag(s, "print_modifier_count", false);
  info.highlightModifiersKitchen = flag(s, "highlight_modifiers_kitchen", false);
  info.groupSeatsKitchen = flag(s, "group_seats_kitchen", true);
  info.groupItemsKitchen = flag(s, "group_items_kitchen", true);
  info.autoPrintCheck = flag(s, "auto_print_check", false);
  info.orderoutId = sectionText(s, "orderout_id", QString());
  auto columns = s.find("menu_columns_number");
  interface.setMenuColumnsNumber(columns == s.end() || columns->is_null() ? Json(2) : *columns);
}

QCoro::Task<> startTips(TipsUtils& tips) {
  co_await SettingHoldersInit::runLogged(QStringLiteral("TipsUtils"), [&tips]() { return tips.init(); });
}

}  // namespace

QCoro::Task<> SettingsInfo::init(SettingHolders holders) {
  const auto order = co_await SettingAccess::workplace(QStringLiteral("interface.order"));
  const auto rollover =
      co_await SettingAccess::account(QStringLiteral("rollover_order_numbers_at_the_start_of_the_day"));
  const auto tipUse = co_await SettingAccess::salesPoint(QStringLiteral("tip_use"));
  const auto increase = co_await SettingAccess::salesPoint(QStringLiteral("increase_price_percent"));

  CurrencyUtils& currency = holders.currency;
  PhoneFormatUtils& phoneFormat = holders.phoneFormat;
  SyncNotificationsUtils& syncNotifications = holders.syncNotifications;
  TipsUtils& tips = holders.tips;
  co_await SettingHoldersInit::runLogged(QStringLiteral("CurrencyUtils"), [&currency]() { return currency.init(); });
  co_await SettingHoldersInit::runLogged(QStringLiteral("PhoneFormatUtils"),
                                         [&phoneFormat]() { return phoneFormat.init(); });
  co_await SettingHoldersInit::runLogged(QStringLiteral("SyncNotificationsUtils"),
                                         [&syncNotifications]() { return syncNotifications.init(); });
  spawnGuarded([tips = &tips]() { return startTips(*tips); }, QStringLiteral("TipsUtils"), QStringLiteral("init"));

  tips.setTipsEnabled(tipUse && tipUse->keyValue == QLatin1String("1"));
  holders.orderInfo.orderNumbersStartDay_ = rollover && rollover->keyValue == QLatin1String("1");
  double percent = increase ? json::toDouble(increase->keyValue, 0.0) : 0.0;
  if (!std::isfinite(percent)) percent = 0.0;
  holders.orderInfo.increasePriceMultiplier = 1 + percent / 100;
  OrderUtils::setPriceIncreaseFactor(holders.orderInfo.increasePriceMultiplier);

  std::exception_ptr error;
  try {
    fillOrderInfo(order ? InterfaceSettings::decodeSection(order->keyValue, "interface.order")
                        : InterfaceSettings::defaultOrderSettings(),
                  holders.orderInfo, holders.orderInterface);
  } catch (...) {
    error = std::current_exception();
  }
  co_await holders.drawer.setIndicators();
  if (error) std::rethrow_exception(error);
}
