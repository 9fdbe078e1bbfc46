#include "display/settings/local_server/local_server_screens.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkInterface>

#include "data/db/shared_db.h"
#include "display/settings/local_server/client_bloc.h"
#include "display/settings/local_server/local_server_controllers.h"
#include "display/settings/local_server/local_server_network.h"
#include "display/settings/local_server/server_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/auth/auth.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/sync/delete_local_data.h"
#include "platform/code_push/stand_in_code_push_updater.h"

namespace {

QStringList localServerDeviceAddresses() {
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

ScreenPorts::SnackKind localServerSnackKind(LocalServerScreenServices::Snack kind) {
  switch (kind) {
    case LocalServerScreenServices::Snack::success:
      return ScreenPorts::SnackKind::success;
    case LocalServerScreenServices::Snack::warning:
      return ScreenPorts::SnackKind::warning;
    case LocalServerScreenServices::Snack::refusal:
      return ScreenPorts::SnackKind::refusal;
  }
  return ScreenPorts::SnackKind::refusal;
}

LocalServerScreenServices localServerPage(ScreenPorts& ports, const LocalServerLinks& links) {
  LocalServerScreenServices s;
  s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
  s.holdsEmployees = links.holdsEmployees;
  s.snack = [&ports](QString text, int ms, LocalServerScreenServices::Snack kind) {
    ports.showSnackBar(text, ms, localServerSnackKind(kind));
  };
  s.alert = [&ports](QString text) { ports.showMessage(QString(), text); };
  s.dialogHost = ports.dialogHostLookup();
  s.signInAgain = links.signInAgain;
  s.back = [&ports] { ports.navigator().pop(); };
  s.exitProcess = [] { QCoreApplication::exit(0); };
  return s;
}

ClientBloc::Services localServerClientMachine(ScreenPorts& ports, const LocalServerLinks& links) {
  ClientBloc::Services s;
  s.interfaces = &LocalServerNetwork::systemInterfaces;
  s.probe = [](QString host, quint16 port) { return LocalServerNetwork::acceptsConnection(host, port); };
  s.status = [](QString url) { return LocalServerNetwork::fetchStatus(url); };
  s.applyEndpoint = links.applyEndpoint;
  s.disconnectSocket = links.disconnectSocket;
  s.deleteDatabase = links.deleteDatabase;
  s.restartRequired = links.restartRequired;
  s.deleteFolders = [&ports]() -> QCoro::Task<> { co_await ports.use<DeleteLocalData>()->handle(); };
  s.codePush = [&ports]() -> std::shared_ptr<CodePushUpdater> {
    return ports.offers<CodePushUpdater>() ? ports.use<CodePushUpdater>()
                                           : std::make_shared<StandInCodePushUpdater>();
  };
  return s;
}

ServerBloc::Services localServerServerMachine(ScreenPorts& ports, const LocalServerLinks& links) {
  ServerBloc::Services s;
  s.clockDifference = [&ports]() -> QCoro::Task<QString> {
    co_return co_await ports.use<Auth>()->serverDifferenceTime();
  };
  s.syncToken = [&ports]() -> QCoro::Task<QString> { co_return co_await ports.use<Auth>()->getSyncToken(); };
  s.startHttp = links.startHttp;
  s.startPush = links.startPush;
  s.stopHttp = links.stopHttp;
  s.stopPush = links.stopPush;
  return s;
}

}  // namespace

void registerLocalServerScreens(ScreenRoutes& routes, ScreenPorts& ports, LocalServerLinks links) {
  routes.add(screenRoute<ServerClientSettingsPage>(
      "qrc:/qt/qml/Velmar/Display/Settings/ServerClientSettingsScreen.qml", RecordRule::fromPath, {},
      [&ports, links] {
        ServerClientSettingsController::Services s;
        s.bloc = ports.keep<ClientBloc>(ScreenPorts::Scope::device)(
            [&ports, links] { return std::make_shared<ClientBloc>(localServerClientMachine(ports, links)); });
        s.screen = localServerPage(ports, links);
        s.defaultAddress = QStringLiteral("https://");
        return std::make_unique<ServerClientSettingsController>(std::move(s));
      }));
  routes.add(screenRoute<ServerSettingsPage>(
      "qrc:/qt/qml/Velmar/Display/Settings/ServerSettingsScreen.qml", RecordRule::fromPath,
      {&ApplicationRights::posInterfaceServerSettings}, [&ports, links] {
        ServerSettingsController::Services s;
        s.bloc = ports.keep<ServerBloc>(ScreenPorts::Scope::device)(
            [&ports, links] { return std::make_shared<ServerBloc>(localServerServerMachine(ports, links)); });
        s.screen = localServerPage(ports, links);
        s.deviceAddresses = &localServerDeviceAddresses;
        s.shiftClosed = [&ports]() -> QCoro::Task<bool> {
          const QString wpid = SharedDB::instance().read(QStringLiteral("wpid")).value_or(QString());
          co_return !co_await ports.use<CheckShiftIsOpen>()->handle(wpid);
        };
        return std::make_unique<ServerSettingsController>(std::move(s));
      }));
}
