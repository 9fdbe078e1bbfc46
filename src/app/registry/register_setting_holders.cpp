/*
 * Puts the setting holders kept by AppSettings into the service registry, so that code using sl
 * reaches the same objects as code going through AppSettings. It then installs the reads with
 * which SettingAccess gets at the settings use case and the local tables. These reads resolve
 * their services on each call, so the database side may be registered after registerSettingHolders
 * has run.
 */
#include "app/registry/register_setting_holders.h"

#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/registry/unowned.h"
#include "core/build/update_version_utils.h"
#include "data/repositories/db_repository.h"
#include "domain/settings/address_utils.h"
#include "domain/settings/currency_utils.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/decimal_digits_utils.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/exit_to_pin_utils.h"
#include "domain/settings/inactivity_timer_utils.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/order_info.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/reports_utils.h"
#include "domain/settings/setting_access.h"
#include "domain/settings/sync_notifications_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "domain/settings/tovel_goods_util.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

// Looked up at each read, so that a registry set up again (tests) is the one read.
QCoro::Task<Rows> localTable(QString table, QString where, QString orderBy, Json args) {
  // The arguments are owned by this coroutine and moved on, so a caller's temporaries need not
  // outlive the query.
  co_return co_await sl<DBRepository>()->getLocalTable(std::move(table), std::move(where), std::move(orderBy),
                                                       std::move(args));
}

}  // namespace

SettingHolders settingHolders() {
  return AppSettings::holders();
}

void registerSettingHolders(ServiceRegistry& r) {
  // AppSettings supplies the object here and in the similar lines below, so nothing new is
  // constructed for the registry. UpdateVersionUtils is the exception: it is created on the spot
  // and owned by the registry.
  r.registerSingleton<CurrencyUtils>(unowned(AppSettings::currency()));
  r.registerSingleton<PhoneFormatUtils>(unowned(AppSettings::phoneFormat()));
  r.registerSingleton<TipsUtils>(unowned(AppSettings::tips()));
  r.registerSingleton<OrderInfo>(unowned(AppSettings::orderInfo()));
  r.registerSingleton<DrawerInfo>(unowned(AppSettings::drawer()));
  r.registerSingleton<SyncNotificationsUtils>(unowned(AppSettings::syncNotifications()));
  r.registerSingleton<DateFormatUtils>(unowned(AppSettings::dateFormat()));
  // Runs before the digits holder is registered, so whoever first gets it from the registry finds
  // it already connected to the interface settings.
  AppSettings::connectDigitsToInterface();
  r.registerSingleton<DecimalDigitsUtils>(unowned(AppSettings::decimalDigits()));
  r.registerSingleton<TovelGoodsUtil>(unowned(AppSettings::tovelGoods()));
  r.registerSingleton<TimeFormatUtils>(unowned(AppSettings::timeFormat()));
  r.registerSingleton<ExitToPinUtils>(unowned(AppSettings::exitToPin()));
  r.registerSingleton<InactivityTimerUtils>(unowned(AppSettings::inactivityTimer()));
  r.registerSingleton<CustomerScreenUtils>(unowned(AppSettings::customerScreen()));
  r.registerSingleton<UpdateVersionUtils>(std::make_shared<UpdateVersionUtils>());
  // Registered as a factory, unlike its neighbours: AppSettings is asked for the interface
  // settings at each request, not once at registration.
  r.registerFactory<InterfaceSettings>([]() { return unowned(AppSettings::interfaceSettings()); });
  SettingAccess::Reads reads;
  reads.settings = []() -> std::shared_ptr<GetLocalSettings> {
    // Asks the registry first, so a read made before GetLocalSettings is registered yields a null
    // pointer instead of a lookup of an unregistered type. Users of this read have to handle the
    // null.
    if (!ServiceRegistry::instance().isRegistered<GetLocalSettings>()) return nullptr;
    return sl<GetLocalSettings>();
  };
  reads.localTable = [](QString table, QString where, QString orderBy, Json args) {
    return localTable(std::move(table), std::move(where), std::move(orderBy), std::move(args));
  };
  // Comes last because the reads are moved away: both functions must be filled in before this
  // call.
  SettingAccess::installReads(std::move(reads));
}
