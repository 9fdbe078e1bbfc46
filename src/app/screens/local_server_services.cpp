#include "app/screens/local_server_services.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkInterface>

#include "app/gui/shell_dialog_host.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/router/app_dialogs.h"
#include "app/router/app_router.h"
#include "app/startup/local_servers.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "core/json/json.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/socket/socket_client.h"
#include "display/auth/auth_bloc.h"
#include "domain/usecases/auth/auth.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/sync/delete_local_data.h"
#include "platform/code_push/stand_in_code_push_updater.h"
#include "server/app_local_server.h"
#include "server/socket_server.h"

namespace {

void registerLocalRoleMachines(ServiceRegistry& registry) {
  if (!registry.isRegistered<ClientBloc>()) {
    registry.registerFactory<ClientBloc>([&registry] {
      ClientBloc::Services s;
      s.interfaces = &LocalServerNetwork::systemInterfaces;
      s.probe = [](QString host, quint16 port) { return LocalServerNetwork::acceptsConnection(host, port); };
      s.status = [](QString url) { return LocalServerNetwork::fetchStatus(url); };
      s.applyEndpoint = []() -> QCoro::Task<> { co_await RemoteDB::setEndpoint(); };
      s.disconnectSocket = [] {
        spawnGuarded([]() { return SocketClient::instance().disconnect(); }, QStringLiteral("ClientBloc"),
                     QStringLiteral("disconnect"));
      };
      s.deleteDatabase = [] { return LocalDB::instance().deleteAccountFile(); };
      s.deleteFolders = [&registry]() -> QCoro::Task<> { co_await registry.get<DeleteLocalData>()->handle(); };
      s.codePush = [&registry]() -> std::shared_ptr<CodePushUpdater> {
        return registry.isRegistered<CodePushUpdater>() ? registry.get<CodePushUpdater>()
                                                        : std::make_shared<StandInCodePushUpdater>();
      };
      return std::make_shared<ClientBloc>(std::move(s));
    });
  }
  if (!registry.isRegistered<ServerBloc>()) {
    registry.registerFactory<ServerBloc>([&registry] {
      ServerBloc::Services s;
      s.clockDifference = [&registry]() -> QCoro::Task<QString> {
        co_return co_await registry.get<Auth>()->serverDifferenceTime();
      };
      s.syncToken = [&registry]() -> QCoro::Task<QString> { co_return co_await registry.get<Auth>()->getSyncToken(); };
      s.startHttp = &LocalServers::startHttpServer;
      s.startPush = &LocalServers::startPushServer;
      s.stopHttp = [] { LocalServers::httpServer().stop(); };
      s.stopPush = [] { LocalServers::pushServer().stopServer(); };
      return std::make_shared<ServerBloc>(std::move(s));
    });
  }
}

// The employees of the account, once the device holds them; a device
// without an open database holds none.
QCoro::Task<bool> deviceHoldsEmployees() {
  if (!LocalDB::instance().isOpen()) co_return false;
  const Rows rows = co_await LocalDB::instance().rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM s_employee"));
  co_return !rows.empty() && rows.front().value("n", 0) > 0;
}

QStringList deviceAddresses() {
  QStringList addresses;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      const QHostAddress ip = entry.ip();
      if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip.isLoopback() || ip.isLinkLocal()) continue;
      addresses << ip.toString();
    }
  }
  return addresses;
}

LocalServerScreenServices screenServices(AppRouter* router, AuthMachine auth) {
  LocalServerScreenServices s;
  s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &AccessPinUtils::instance());
  s.holdsEmployees = &deviceHoldsEmployees;
  s.snack = [](QString text, int ms, LocalServerScreenServices::Snack kind) {
    AppDialogs* dialogs = AppDialogs::current();
    if (!dialogs) return;
    const AppDialogs::SnackKind shown = kind == LocalServerScreenServices::Snack::success ? AppDialogs::SnackKind::success
                                        : kind == LocalServerScreenServices::Snack::warning
                                            ? AppDialogs::SnackKind::warning
                                            : AppDialogs::SnackKind::refusal;
    dialogs->showSnackBar(text, ms, shown);
  };
  s.alert = [](QString text) {
    if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showMessage(QString(), text);
  };
  s.dialogHost = &ShellDialogHost::current;
  s.signInAgain = [router, auth] {
    // After the state that asked: the page that asked goes with the stack.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [router, auth] {
          router->navigator().replaceAll(AuthPage{});
          auth()->add(AuthReset{});
          auth()->add(AuthInit{});
        },
        Qt::QueuedConnection);
  };
  s.back = [router] { router->navigator().pop(); };
  s.exitProcess = [] { QCoreApplication::exit(0); };
  return s;
}

}  // namespace

LocalServerFeatureServices localServerFeatureServices(ServiceRegistry& registry, AppRouter& router, AuthMachine auth) {
  registerLocalRoleMachines(registry);
  AppRouter* shown = &router;
  LocalServerFeatureServices services;
  services.client = [shown, auth] {
    ServerClientSettingsController::Services s;
    s.bloc = BlocUtils::field<ClientBloc>(BlocUtils::Scope::device);
    s.screen = screenServices(shown, auth);
    s.defaultAddress = QStringLiteral("https://");
    return s;
  };
  services.server = [&registry, shown, auth] {
    ServerSettingsController::Services s;
    s.bloc = BlocUtils::field<ServerBloc>(BlocUtils::Scope::device);
    s.screen = screenServices(shown, auth);
    s.deviceAddresses = &deviceAddresses;
    s.shiftClosed = [&registry]() -> QCoro::Task<bool> {
      const QString wpid = SharedDB::instance().read(QStringLiteral("wpid")).value_or(QString());
      co_return !co_await registry.get<CheckShiftIsOpen>()->handle(wpid);
    };
    return s;
  };
  return services;
}
