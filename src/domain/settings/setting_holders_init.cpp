#include "domain/settings/setting_holders_init.h"

#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/address_utils.h"
#include "domain/settings/currency_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/decrimal_digits_utils.h"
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

std::vector<Step> afterSignInSteps(const Hooks& hooks) {
  std::vector<Step> steps;
  steps.push_back(
      {QStringLiteral("CustomerScreenUtils"), []() { return CustomerScreenUtils::instance().init(); }});
  steps.push_back({QStringLiteral("LoggingMethods"), []() { return writeLoggingPreferences(); }});
  addHook(steps, "LocaleUtils", hooks.localeInit);
  steps.push_back({QStringLiteral("DateFormatUtils"), []() { return DateFormatUtils::instance().init(); }});
  steps.push_back(
      {QStringLiteral("DecrimalDigitsUtils"), []() { return DecrimalDigitsUtils::instance().init(); }});
  steps.push_back({QStringLiteral("TovelGoodsUtil"), []() { return TovelGoodsUtil::instance().init(); }});
  steps.push_back({QStringLiteral("TimeFormatUtils"), []() { return TimeFormatUtils::instance().init(); }});
  steps.push_back(
      {QStringLiteral("InterfaceSettings"), []() { return InterfaceSettings::instance().init(); }});
  steps.push_back({QStringLiteral("ExitToPinUtils"), []() { return ExitToPinUtils::instance().init(); }});
  steps.push_back(
      {QStringLiteral("InactivityTimerUtils"), []() { return InactivityTimerUtils::instance().init(); }});
  addHook(steps, "SocketClient", hooks.socketPing);
  steps.push_back({QStringLiteral("SettingsInfo"), []() { return SettingsInfo::init(); }});
  addHook(steps, "AuthPinUtils", hooks.pinScreenOptions);
  addHook(steps, "OrderReadyScreenUtils", hooks.orderReadyOptions);
  addHook(steps, "KioskInterfaceSettings", hooks.kioskOptions);
  steps.push_back({QStringLiteral("AddressUtils"), []() { return AddressUtils::instance().init(); }});
  steps.push_back({QStringLiteral("ReportsUtils"), []() { return ReportsUtils::instance().init(); }});
  return steps;
}

}  // namespace SettingHoldersInit
