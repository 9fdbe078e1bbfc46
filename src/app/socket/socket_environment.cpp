#include "app/socket/socket_environment.h"

#include "app/navigation/navigation_utils.h"
#include "app/registry/register_print_services.h"
#include "app/router/app_dialogs.h"
#include "app/router/app_router.h"
#include "app/startup/local_servers.h"
#include "core/async/guarded.h"
#include "core/json/json.h"
#include "data/db/shared_db.h"
#include "data/sources/socket/socket_client.h"
#include "hardware/printing/printing_queue.h"
#include "server/socket_server.h"

namespace SocketEnvironment {

SocketData::Environment shell(RouterAccess routerAccess) {
  SocketData::Environment env;
  env.currentPath = [routerAccess]() {
    const AppRouter* router = routerAccess();
    return router ? router->currentPath() : QString();
  };
  env.isRouteActive = [routerAccess](const QString& name) {
    const AppRouter* router = routerAccess();
    return router && router->isRouteActive(name);
  };
  env.showWarning = [](const QString& text, int durationMs) {
    if (AppDialogs* dialogs = AppDialogs::current())
      dialogs->showSnackBar(text, durationMs, AppDialogs::SnackKind::warning);
  };
  env.popToAuthPin = [routerAccess]() {
    if (!routerAccess()) return;
    spawnGuarded(
        [routerAccess]() -> QCoro::Task<> {
          // The root view may have gone while the notice was handled.
          if (AppRouter* router = routerAccess()) co_await NavigationUtils::popToAuthPin(*router);
        },
        QStringLiteral("NavigationUtils"), QStringLiteral("popToAuthPin"));
  };
  // The notice only says that jobs are waiting: one drain of the queue
  // prints those of the workplaces that do not print themselves.
  env.runSocketPrintQueue = []() {
    spawnGuarded(
        []() -> QCoro::Task<> {
          const std::unique_ptr<PrintingQueue> queue = PrintingQueueFactory().make();
          co_await queue->printTimerOrSocket(true);
        },
        QStringLiteral("PrintingQueue"), QStringLiteral("printTimerOrSocket"));
  };
  return env;
}

void install(RouterAccess router) {
  SocketData::instance().setEnvironment(shell(std::move(router)));
  // The socket's own notices (diagnostics reconnect) go to the same snack bar.
  SocketClient::instance().setSnackBar([](QString text, int durationMs) {
    if (AppDialogs* dialogs = AppDialogs::current())
      dialogs->showSnackBar(text, durationMs, AppDialogs::SnackKind::warning);
  });
  // This terminal's own messages speak for its workplace.
  SocketClient::instance().setServerRelay([](Json message) {
    const QString workplace = SharedDB::instance().read(QStringLiteral("wpid")).value_or(QString());
    const QString employee = json::text(message, "employeeid");
    LocalServers::pushServer().relay(
        SocketServer::stamped(std::move(message), SocketServer::kServerSender, workplace, employee));
  });
}

}  // namespace SocketEnvironment
