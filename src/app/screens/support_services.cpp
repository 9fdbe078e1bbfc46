/*
 * Connects the support, call-back, assistant, store and mini app pages to the running shell. Each
 * page family receives small callbacks that read the drawer info, the phone mask or the dialog
 * host at the moment of use, so a changed account or window is picked up without registering
 * again. The store repository is created on first need and then shared by the store and mini app
 * pages through the registry. The router and the registry are held by pointer or reference and
 * must outlive the pages.
 */
#include "app/screens/support_services.h"

#include <QDesktopServices>

#include "app/gui/shell_dialog_host.h"
#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "core/formats/phone_format.h"
#include "data/db/shared_db.h"
#include "data/repositories/dashboard_repository.h"
#include "display/ai_chat/ai_chat_screens.h"
#include "display/app_store/app_store_repository.h"
#include "display/app_store/app_store_screens.h"
#include "display/mini_app/mini_app_screens.h"
#include "display/support_request/call_me_screens.h"
#include "display/support_screen/support_screens.h"
#include "domain/navigation/side_drawer.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

// Handed over as a function rather than a string, so the pages see the mask that is set when they
// ask.
QString supportPhoneMask() { return AppSettings::phoneFormat().format(); }

SideDrawer* supportSideDrawer(ServiceRegistry& registry) {
  // The returned pointer is borrowed: the shared pointer it comes from ends with this statement,
  // so the drawer must be kept alive by the registry.
  return registry.isRegistered<SideDrawer>() ? registry.get<SideDrawer>().get() : nullptr;
}

// The store of the whole run: its cache and change notices outlive the pages.
std::shared_ptr<AppStoreRemoteRepository> appStoreRepository(ServiceRegistry& registry) {
  // The first caller creates and registers the repository; later callers get that same object.
  if (!registry.isRegistered<AppStoreRemoteRepository>()) {
    auto pull = [&registry] {
      if (!registry.isRegistered<SyncTable>()) return;
      std::shared_ptr<SyncTable> sync = registry.get<SyncTable>();
      // Started without waiting, so the repository's caller is not held up by the table sync. The
      // sync object is captured by value and stays alive with the task's starter.
      spawnGuarded([sync] { return sync->handle(QStringLiteral("apps")); }, QStringLiteral("AppStoreRemoteRepository"),
                   QStringLiteral("installApplication"));
    };
    registry.registerSingleton<AppStoreRemoteRepository>(
        std::make_shared<AppStoreRemoteRepository>(std::make_shared<AppStoreRemoteDataSourceImpl>(), pull));
  }
  return registry.get<AppStoreRemoteRepository>();
}

}  // namespace

SupportScreenServices supportScreenServices(ServiceRegistry& registry, Navigator& navigator) {
  SupportScreenServices s;
  s.repository = [] {
    SupportChannelRepositoryImpl::Services services;
    services.account = [] {
      const DrawerInfo& info = AppSettings::drawer();
      SupportAccount account;
      account.login = info.login;
      // With no workplace or employee the name stays empty, and the login alone identifies the
      // account.
      if (info.workplace) account.workplace = info.workplace->name;
      if (info.employee) account.employee = info.employee->fio;
      return account;
    };
    services.phoneFormat = supportPhoneMask;
    return std::make_shared<SupportChannelRepositoryImpl>(std::move(services));
  };
  s.opener = std::make_shared<LinkOpener>([](const QUrl& link) { return QDesktopServices::openUrl(link); });
  // The cast gives the lambda the base class as its return type; a null host stays null, which the
  // user of the callback has to expect.
  s.dialogHost = [] { return static_cast<KitDialogHost*>(ShellDialogHost::current()); };
  s.navigator = &navigator;
  s.phoneMask = supportPhoneMask;
  s.login = [] { return AppSettings::drawer().login; };
  s.workplace = [] {
    // A reference to the live setting, read afresh on each call; with no workplace the name is
    // empty.
    const std::optional<TWorkplace>& workplace = AppSettings::drawer().workplace;
    return workplace ? workplace->name : QString();
  };
  s.accountInfo = [] { return SharedDB::instance().read(QStringLiteral("account_info")).value_or(QString()); };
  s.drawer = [&registry] { return supportSideDrawer(registry); };
  return s;
}

void registerSupportFeatureScreens(AppRouter& router, ServiceRegistry& registry) {
  Navigator* navigator = &router.navigator();
  registerCallMeScreens(router, CallMeScreenServices{
                                    navigator, [] { return static_cast<KitDialogHost*>(ShellDialogHost::current()); },
                                    [] {
                                      return std::make_shared<CallMeRepositoryImpl>(
                                          std::make_shared<CallMeDataSourceImpl>());
                                    },
                                    supportPhoneMask});
  // The services are built anew each time this callback runs, while the navigator pointer was
  // taken once at registration.
  registerSupportScreens(router, {[&registry, navigator] { return supportScreenServices(registry, *navigator); }});
  AiChatScreens chat;
  chat.hold = [&registry](std::function<std::shared_ptr<AiChatBloc>()> make) {
    // The maker is used on the first call alone. Later calls pass a maker too, but the registered
    // factory stands and the assistant's machine is the device-wide one.
    if (!registry.isRegistered<AiChatBloc>()) registry.registerFactory<AiChatBloc>(std::move(make));
    return BlocUtils::field<AiChatBloc>(BlocUtils::Scope::device);
  };
  // Fetched without a registration check, unlike the drawer below, so the repository must be
  // registered before a chat page asks for it.
  chat.repository = [&registry] { return registry.get<AIChatRepository>(); };
  chat.drawer = [&registry] { return supportSideDrawer(registry); };
  registerAiChatScreens(router, std::move(chat));
  registerAppStoreScreens(router, {[&registry, navigator] {
                            AppStoreScreenServices s;
                            s.navigator = navigator;
                            s.dialogHost = [] { return static_cast<KitDialogHost*>(ShellDialogHost::current()); };
                            s.drawer = [&registry] { return supportSideDrawer(registry); };
                            s.repository = [&registry] { return appStoreRepository(registry); };
                            return s;
                          }});
  registerMiniAppScreens(router, {[&registry, navigator] {
                           MiniAppScreenServices s;
                           s.navigator = navigator;
                           // Resolved when the page's services are built, which creates the store
                           // if no store page was opened before. domainOf then shares ownership of
                           // it.
                           std::shared_ptr<AppStoreRemoteRepository> store = appStoreRepository(registry);
                           s.domainOf = [store](QString id) -> QCoro::Task<QString> {
                             const ApplicationModelExtended app = co_await store->getRemoteApplication(std::move(id));
                             co_return app.domain;
                           };
                           return s;
                         }});
}
