#include "app/registry/register_local_server.h"

#include <QDebug>

#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/startup/local_servers.h"
#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/socket/socket_client.h"
#include "domain/settings/order_info.h"
#include "domain/usecases/sync/sync_local_server.h"
#include "server/app_local_server.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/general/back_office_shift.h"
#include "server/local_server_router.h"

namespace {

QCoro::Task<std::optional<DioResponse>> forwardToBackOffice(QString path, Json body) {
  // Always the back office, never another venue's server, under this
  // server's own synchronisation token.
  co_await RemoteDB::setEndpointSync();
  DioClient& client = RemoteDB::instance();
  const QString token = SharedDB::instance().read(QStringLiteral("tokenSync")).value_or(QString());
  co_return co_await client.post(path, std::move(body), RequestOptions::bearer(token, client.baseUrl()));
}

}  // namespace

namespace RegisterLocalServer {

std::shared_ptr<const LocalServerServices> services() {
  auto services = std::make_shared<LocalServerServices>();
  services->preference = [](const QString& key) { return SharedDB::instance().read(key); };
  services->writePreference = [](QString key, QString value) -> QCoro::Task<> {
    co_await SharedDB::instance().write(std::move(key), std::move(value));
  };
  services->notify = [](QStringList tables, QString status, Json details) {
    return SocketClient::sendMessageToSocket(std::move(tables), std::move(status), std::move(details));
  };
  services->forward = &forwardToBackOffice;
  services->reader = ClientSqlReader::forLocalDb(LocalDB::instance());
  services->orderNumbersStartDay = []() { return AppSettings::orderInfo().orderNumbersStartDay(); };
  services->startOrderUpload = []() {
    spawnGuarded(
        []() -> QCoro::Task<> {
          const std::shared_ptr<SyncLocalServer> upload = sl<SyncLocalServer>();
          co_await upload->syncOrder();
        },
        QStringLiteral("UpdateOrderHandler"), QStringLiteral("syncOrder"));
  };
  services->online = &CoreServerFunctions::checkInternet;
  return services;
}

void routes() {
  LocalServerRouter::init(LocalServers::httpServer(), services());
}

QCoro::Task<> takeBackOfficeShift() {
  if (!LocalDB::instance().isOpen()) co_return;
  auto made = std::make_shared<LocalServerServices>(*services());
  made->localDb = &LocalDB::instance();
  const SharedDB& prefs = SharedDB::instance();
  Row opening = Json::object();
  opening["idautomated_point"] = json::utf8(prefs.read(QStringLiteral("apid")).value_or(QString()));
  opening["idworkplace"] = json::utf8(prefs.read(QStringLiteral("wpid")).value_or(QString()));
  std::exception_ptr failed;
  try {
    co_await BackOfficeShift::takeOpenOne(*made, std::move(opening));
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) qWarning().noquote() << "the back office's open shift could not be read:" << ExceptionUtils::describe(failed);
}

}  // namespace RegisterLocalServer
