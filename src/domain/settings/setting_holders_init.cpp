#include "domain/settings/setting_holders_init.h"

#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/address_utils.h"
#include "domain/settings/currency_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/decimal_digits_utils.h"
#include "domain/settings/exit_to_pin_utils.h"
#include "domain/settings/inactivity_timer_utils.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/reports_utils.h"
#include "domain/settings/setting_access.h"
#include "domain/settings/settings_info.h"
#include "domain/settings/sync_notifications_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "domain/settings/tovel_goods_util.h"
#include "core/errors/logged.h"
#include "data/db/shared_db.h"

namespace SettingHoldersInit {

namespace {

void addHook(std::vector<Step>& steps, const char* className, const std::function<QCoro::Task<>()>& hook) {
  if (hook) steps.push_back({QString::fromLatin1(className), hook});
}

}  // namespace

QCoro::Task<bool> runLogged(QString className, std::function<QCoro::Task<>()> step) {
  co_return co_await logged(className, QStringLiteral("init"), false, [&]() -> QCoro::Task<bool> {
    co_await step();
    co_return true;
  });
}

QCoro::Task<int> run(std::vector<Step> steps) {
  int failures = 0;
  for (const Step& step : steps) {
    if (!co_await runLogged(step.className, step.run)) ++failures;
  }
  co_return failures;
}

QCoro::Task<> writeLoggingPreferences() {
  const auto sentry = co_await SettingAccess::workplace(QStringLiteral("log.sentry.enabled"));
  const bool enabled = sentry && sentry->keyValue == QLatin1String("1");
  co_await SharedDB::instance().write(QStringLiteral("is_logging"),
                                      enabled ? QStringLiteral("true") : QStringLiteral("false"));
  co_await SharedDB::instance().write(QStringLiteral("logined"), QStringLiteral("1"));
}

std::vector<Step> afterSignInSteps(SettingHolders holders, const Hooks& hooks) {
  // The holders live for the process; the steps keep references to them.
  std::vector<Step> steps;
  steps.push_back({QStringLiteral("CustomerScreenUtils"), [&h = holders.customerScreen]() { return h.init(); }});
  steps.push_back({QStringLiteral("LoggingMethods"), []() { return writeLoggingPreferences(); }});
  addHook(steps, "LocaleUtils", hooks.localeInit);
  steps.push_back({QStringLiteral("DateFormatUtils"), [&h = holders.dateFormat]() { return h.init(); }});
  steps.push_back({QStringLiteral("DecimalDigitsUtils"), [&h = holders.decimalDigits]() { return h.init(); }});
  steps.push_back({QStringLiteral("TovelGoodsUtil"), [&h = holders.tovelGoods]() { return h.init(); }});
  steps.push_back({QStringLiteral("TimeFormatUtils"), [&h = holders.timeFormat]() { return h.init(); }});
  steps.push_back({QStringLiteral("InterfaceSettings"), [&h = holders.interface]() { return h.init(); }});
  steps.push_back({QStringLiteral("ExitToPinUtils"), [&h = holders.exitToPin]() { return h.init(); }});
  steps.push_back({QStringLiteral("InactivityTimerUtils"), [&h = holders.inactivityTimer]() { return h.init(); }});
  addHook(steps, "SocketClient", hooks.socketPing);
  steps.push_back({QStringLiteral("SettingsInfo"), [holders]() { return SettingsInfo::init(holders); }});
  addHook(steps, "AuthPinUtils", hooks.pinScreenOptions);
  addHook(steps, "OrderReadyScreenUtils", hooks.orderReadyOptions);
  addHook(steps, "KioskInterfaceSettings", hooks.kioskOptions);
  steps.push_back({QStringLiteral("AddressUtils"), [&h = holders.address]() { return h.init(); }});
  steps.push_back({QStringLiteral("ReportsUtils"), [&h = holders.reports]() { return h.init(); }});
  return steps;
}

}  // namespace SettingHoldersInit
