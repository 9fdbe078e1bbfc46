/*
 * Builds the bundle of callbacks through which the local-role screens reach the database, the
 * remote endpoint, the socket, the local servers and the sign-in. The links look up their
 * singleton or static function when they run, so building the bundle starts nothing. The way back
 * to the sign-in is the one link that captures state: the router's address and the machine `auth`.
 */
#include "app/screens/local_server_services.h"

#include <QCoreApplication>

#include "app/router/app_router.h"
#include "app/startup/local_servers.h"
#include "core/async/guarded.h"
#include "core/json/json.h"
#include "core/status/status_notifier.h"
#include "data/db/local_db.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/socket/socket_client.h"
#include "server/app_local_server.h"
#include "server/socket_server.h"

namespace {

// The employees of the account, once the device holds them; a device
// without an open database holds none.
QCoro::Task<bool> deviceHoldsEmployees() {
  // The test comes first, so a closed database is never queried.
  if (!LocalDB::instance().isOpen()) co_return false;
  const Rows rows = co_await LocalDB::instance().rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM s_employee"));
  // COUNT(*) yields a row even for an empty table, so the number decides: n = 0 gives false, n = 3
  // gives true.
  co_return !rows.empty() && rows.front().value("n", 0) > 0;
}

}  // namespace

LocalServerLinks localServerLinks(AppRouter& router, AuthMachine auth) {
  // The link keeps this address, so the router must outlive it.
  AppRouter* shown = &router;
  LocalServerLinks links;
  links.holdsEmployees = &deviceHoldsEmployees;
  links.applyEndpoint = []() -> QCoro::Task<> { co_await RemoteDB::setEndpoint(); };
  // The disconnect is spawned, so the caller goes on without waiting for it.
  links.disconnectSocket = [] {
    spawnGuarded([]() { return SocketClient::instance().disconnect(); }, QStringLiteral("ClientBloc"),
                 QStringLiteral("disconnect"));
  };
  links.deleteDatabase = [] { return LocalDB::instance().deleteAccountFile(); };
  links.restartRequired = [] { StatusNotifierRestart::instance().setRestartRequired(); };
  links.startHttp = &LocalServers::startHttpServer;
  links.startPush = &LocalServers::startPushServer;
  links.stopHttp = [] { LocalServers::httpServer().stop(); };
  links.stopPush = [] { LocalServers::pushServer().stopServer(); };
  links.signInAgain = [shown, auth] {
    // After the state that asked: the page that asked goes with the stack.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [shown, auth] {
          shown->navigator().replaceAll(AuthPage{});
          auth()->add(AuthReset{});
          auth()->add(AuthInit{});
        },
        Qt::QueuedConnection);
  };
  return links;
}
