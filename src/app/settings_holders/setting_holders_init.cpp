#include "app/settings_holders/setting_holders_init.h"

#include "app/customer_display/customer_screen_utils.h"
#include "app/registry/service_registry.h"
#include "app/settings_holders/address_utils.h"
#include "app/settings_holders/currency_utils.h"
#include "app/settings_holders/date_format_utils.h"
#include "app/settings_holders/decrimal_digits_utils.h"
#include "app/settings_holders/exit_to_pin_utils.h"
#include "app/settings_holders/inactivity_timer_utils.h"
#include "app/settings_holders/interface_settings.h"
#include "app/settings_holders/phone_format_utils.h"
#include "app/settings_holders/reports_utils.h"
#include "app/settings_holders/setting_access.h"
#include "app/settings_holders/settings_info.h"
#include "app/settings_holders/sync_notifications_utils.h"
#include "app/settings_holders/time_format_utils.h"
#include "app/settings_holders/tips_utils.h"
#include "app/settings_holders/tovel_goods_util.h"
#include "core/build/update_version_utils.h"
#include "core/errors/exception_utils.h"
#include "data/db/shared_db.h"

namespace SettingHoldersInit {

namespace {

template <typename T>
std::shared_ptr<T> unowned(T& instance) {
  return std::shared_ptr<T>(&instance, [](T*) {});
}

void addHook(std::vector<Step>& steps, const char* className, const std::function<QCoro::Task<>()>& hook) {
  if (hook) steps.push_back({QString::fromLatin1(className), hook});
}

}  // namespace

QCoro::Task<bool> runLogged(QString className, std::function<QCoro::Task<>()> step) {
  std::exception_ptr error;
  try {
    co_await step();
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return true;
  co_await ExceptionUtils::logRuntime(error, QString(), className, QStringLiteral("init"));
  co_return false;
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

void registerSettingHolders(ServiceRegistry& r) {
  r.registerSingleton<CurrencyUtils>(unowned(CurrencyUtils::instance()));
  r.registerSingleton<PhoneFormatUtils>(unowned(PhoneFormatUtils::instance()));
  r.registerSingleton<TipsUtils>(unowned(TipsUtils::instance()));
  r.registerSingleton<SyncNotificationsUtils>(unowned(SyncNotificationsUtils::instance()));
  r.registerSingleton<DateFormatUtils>(unowned(DateFormatUtils::instance()));
  r.registerSingleton<DecrimalDigitsUtils>(unowned(DecrimalDigitsUtils::instance()));
  r.registerSingleton<TovelGoodsUtil>(unowned(TovelGoodsUtil::instance()));
  r.registerSingleton<TimeFormatUtils>(unowned(TimeFormatUtils::instance()));
  r.registerSingleton<ExitToPinUtils>(unowned(ExitToPinUtils::instance()));
  r.registerSingleton<InactivityTimerUtils>(unowned(InactivityTimerUtils::instance()));
  r.registerSingleton<CustomerScreenUtils>(unowned(CustomerScreenUtils::instance()));
  r.registerSingleton<UpdateVersionUtils>(std::make_shared<UpdateVersionUtils>());
  r.registerFactory<InterfaceSettings>([]() { return unowned(InterfaceSettings::instance()); });
}

}  // namespace SettingHoldersInit
