#include "app/startup/sign_in_machine.h"

#include "app/l10n/locale_utils.h"
#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/startup/account_database.h"
#include "app/state/employee_session.h"
#include "core/l10n/localization.h"
#include "core/utils/employee_utils.h"
#include "data/db/dio_client.h"
#include "data/db/dio_client_interceptor.h"
#include "data/db/shared_db.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/db_repository.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/socket/socket_client.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/ui_bloc.h"
#include "domain/usecases/auth/auth.h"
#include "platform/code_push/stand_in_code_push_updater.h"

std::function<QCoro::Task<>()> workplaceLanguage(ServiceRegistry& registry) {
  return [&registry]() -> QCoro::Task<> {
    if (!registry.isRegistered<LocaleUtils>() || !registry.isRegistered<Localization>()) co_return;
    const std::optional<QString> code = registry.get<LocaleUtils>()->workplaceLanguage();
    if (code) co_await registry.get<Localization>()->setLocale(*code);
  };
}

AuthBloc::Services authMachineServices(ServiceRegistry& registry) {
  AuthBloc::Services s;
  s.auth = registry.get<Auth>();
  s.repository = registry.get<AuthRepository>();
  s.read = [](const QString& key) { return SharedDB::instance().read(key); };
  s.write = [](QString key, std::optional<QString> value) {
    return SharedDB::instance().write(std::move(key), std::move(value));
  };
  s.remove = [](QString key) { return SharedDB::instance().remove(std::move(key)); };
  s.clearAll = [] { return SharedDB::instance().deleteAll(); };
  s.setEndpoint = []() -> QCoro::Task<QString> {
    co_await RemoteDB::setEndpoint();
    co_return RemoteDB::instance().baseUrl().toString();
  };
  s.checkConnection = [&registry]() -> QCoro::Task<bool> {
    co_return co_await registry.get<DBRepository>()->checkConnection();
  };
  s.addQueryParams = [](QString accid, QString wpid) {
    RemoteDB::instance().removeQueryParamsInterceptors();
    RemoteDB::instance().addInterceptor(
        std::make_shared<QueryParamsInterceptor>(std::move(accid), std::move(wpid)));
  };
  s.dropRequests = [] {
    RemoteDB::instance().removeQueryParamsInterceptors();
    RemoteDB::instance().cancelAllRequests();
  };
  s.openDatabase = [](QString login) { return AccountDatabase::open(std::move(login)); };
  s.employeeId = [] { return EmployeeUtils::instance().employeeId(); };
  s.setSignedInLogin = [](QString login) { AppSettings::drawer().login = std::move(login); };
  s.applyWorkplaceLanguage = workplaceLanguage(registry);
  s.clearRights = [] {
    EmployeeSession::signInStarted();
    EmployeeUtils::instance().reset();
  };
  s.disconnectSocket = [] { return SocketClient::instance().disconnect(); };
  s.signedOut = [&registry] {
    AppSettings::drawer().clearSignIn();
    if (registry.isRegistered<UIBloc>()) {
      registry.get<UIBloc>()->add(UIEventLoaded{QStringLiteral("0"), std::nullopt, false});
    }
    EmployeeSession::signedOut();
  };
  s.updatesFrom(registry.isRegistered<CodePushUpdater>() ? registry.get<CodePushUpdater>()
                                                        : std::make_shared<StandInCodePushUpdater>());
  return s;
}

