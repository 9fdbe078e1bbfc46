#include "app/socket/socket_data.h"

#include <QAbstractSocket>
#include <QDebug>
#include <QUrl>

#include <stdexcept>

#include "app/registry/settings_back_office.h"
#include "app/startup/local_servers.h"
#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/repositories/settings_repository_deprecated.h"
#include "data/repositories/sync_repository.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/local/sync_local_source.h"
#include "data/sources/remote/back_office_link.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/session_reset.h"
#include "data/sources/remote/settings_remote_source.h"
#include "data/sources/remote/upload_remote_source.h"
#include "data/sources/socket/socket_client.h"
#include "data/sources/socket/socket_failures.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/usecases/sync/sync_tables.h"
#include "server/socket_server.h"

namespace {

QString prefSocketData(const char* key, const QString& fallback = QString()) {
  return SharedDB::instance().read(QString::fromLatin1(key)).value_or(fallback);
}

bool isServerOn() {
  return prefSocketData("is_server_on", QStringLiteral("false")) == QLatin1String("true");
}

// The sender's ids of a sign-in notice, when written as bare numbers, become
// texts. Only these envelope fields are touched: amounts and ids elsewhere in
// the message keep their form.
void repairSignInIds(Json& map) {
  if (json::text(map, "status") != QLatin1String("login")) return;
  for (const char* key : {"accid", "apid", "wpid", "employeeid", "from_wpid"}) {
    const auto it = map.find(key);
    if (it != map.end() && it->is_number_integer()) *it = std::to_string(it->get<std::int64_t>());
  }
}

// Through a venue's server a message speaks for the sender that the server's
// push server admitted, whatever its envelope says: the stamp's workplace
// and employee take the place of the envelope's own (none when the stamp
// names none, an employee's token or no stamp at all).
void speakAsStamped(Json& map) {
  const auto stamp = map.find("sender");
  const Json sender = stamp != map.end() && stamp->is_object() ? *stamp : Json::object();
  for (const char* key : {"wpid", "employeeid"}) {
    const auto named = sender.find(key);
    map[key] = named == sender.end() || named->is_null() ? std::string() : json::utf8(json::textForm(*named));
  }
}

QString builtInSocketOrigin() {
  const QUrl url(RemoteDBConstants::releaseSocketEndpoint());
  return url.scheme() + QStringLiteral("://") + url.host();
}

QCoro::Task<QString> workplaceName(QString id) {
  LocalDB& db = LocalDB::instance();
  if (!db.isOpen() || !co_await db.checkTableIsExist(QStringLiteral("t_workplace")))
    co_return QStringLiteral("unknown");
  Json args = Json::array();
  args.push_back(json::utf8(id));
  const Rows rows = co_await db.rawQuery(QStringLiteral("SELECT name FROM t_workplace WHERE id=?"), args);
  if (rows.empty()) co_return QStringLiteral("unknown");
  co_return json::text(rows.front(), "name");
}

// details[table][operation] as a list, or null.
const Json* operationList(const Json& details, const char* table, const char* operation) {
  if (!details.is_object()) return nullptr;
  const auto forTable = details.find(table);
  if (forTable == details.end() || !forTable->is_object()) return nullptr;
  const auto list = forTable->find(operation);
  if (list == forTable->end() || !list->is_array()) return nullptr;
  return &*list;
}

}  // namespace

const QStringList& SocketData::announcingPaths() {
  static const QStringList paths = {QStringLiteral("/"),      QStringLiteral("/table-service"),
                                    QStringLiteral("/kds"),   QStringLiteral("/order-ready"),
                                    QStringLiteral("/order"), QStringLiteral("/terminal")};
  return paths;
}

SocketData& SocketData::instance() {
  static SocketData dispatcher;
  return dispatcher;
}

SocketData::SocketData() = default;

SyncTables& SocketData::syncTables() {
  if (!tables_) {
    auto repository = std::make_shared<LocalSettingsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                                    std::make_shared<DBRemoteSourceImpl>());
    auto sync = std::make_shared<SyncRepositoryImpl>(std::make_shared<SyncLocalSource>(LocalDB::instance()),
                                                     std::make_shared<UploadRemoteSource>());
    auto settings =
        std::make_shared<SettingsRepositoryDeprecatedImpl>(std::make_shared<SettingsRemoteSource>());
    tables_ =
        std::make_shared<SyncTables>(repository, std::move(sync), std::move(settings),
                                     BottomStatusBarStream::instance(), SettingsBackOffice::pulledHooks());
  }
  return *tables_;
}

void SocketData::setHolders(CustomerScreenUtils& customerScreen, DeviceUtils& device) {
  customerScreen_ = &customerScreen;
  device_ = &device;
}

void SocketData::install(CustomerScreenUtils& customerScreen, DeviceUtils& device) {
  instance().setHolders(customerScreen, device);
  auto dispatch = [](QString message, QString source, QString sender) {
    spawnGuarded(
        [message, source, sender]() { return SocketData::instance().onDataSocket(message, source, sender); },
        QStringLiteral("SocketData"), QStringLiteral("onDataSocket"));
  };
  SocketClient::instance().setMessageHandler([dispatch](QString message, QString source) {
    dispatch(std::move(message), std::move(source), QString());
  });
  LocalServers::pushServer().setMessageHandler(dispatch);
  instance().followVenueServer();
  // A rejected token closes the channel on request: no reconnect follows.
  SessionReset::instance().setSocketDisconnect([]() {
    spawnGuarded([]() { return SocketClient::instance().disconnect(); }, QStringLiteral("SocketClient"),
                 QStringLiteral("disconnect"));
  });
  customerScreen.setSocketSender([](QStringList data, QString status, Json details) {
    return SocketClient::sendMessageToSocket(std::move(data), std::move(status), std::move(details));
  });
}

void SocketData::resetForTests() {
  env_ = Environment();
  tables_.reset();
  queuedTables_.clear();
  pulling_ = false;
}

QCoro::Task<> SocketData::onDataSocket(QString text, QString source, QString sender) {
  try {
    Json map = json::parseOrNull(text);
    if (!map.is_object()) throw std::invalid_argument("A socket message that is not a JSON object");
    repairSignInIds(map);
    if (!sender.isEmpty() || (!isServerOn() && SocketClient::toVenueServer())) {
      speakAsStamped(map);
    } else if (isServerOn()) {
      // The back office's channel: it vouches for its own senders, which
      // this server cannot check.
      const QString workplace = json::text(map, "wpid");
      const QString employee = json::text(map, "employeeid");
      map = SocketServer::stamped(std::move(map), SocketServer::kBackOfficeSender, workplace, employee);
    }
    const MesSocket message = MesSocket::fromJson(map);
    const QString ownAccount = prefSocketData("accid");
    if (ownAccount.isEmpty() || message.accid != ownAccount) {
      qDebug().noquote() << "[WSS] - message of another account ignored";
      co_return;
    }
    const std::optional<QString> setting = co_await SocketClient::websocketUrlSetting();
    const QString backOffice = setting && !setting->isEmpty() ? *setting : builtInSocketOrigin();
    const QString ownWorkplace = prefSocketData("wpid", QStringLiteral("0"));
    const bool fromBackOffice = isServerOn() && source.contains(backOffice);

    SocketFailures::count();
    if (!message.data.empty()) qDebug().noquote() << "[WSS] - data:" << json::textForm(message.data.front());

    if (message.status == QLatin1String("customer_screen_update")) {
      if (customerScreen_) co_await customerScreen_->init();
    } else if (message.status == QLatin1String("from_customer_screen")) {
      ChangeStreams::instance().addCustomerScreenAction(map, sender);
    } else if (message.status == QLatin1String("customer_screen_work_status") && customerScreen_ && device_) {
      const QString paired = customerScreen_->pairedCustomerScreen();
      if (!paired.isEmpty() && message.wpid == paired) {
        if (message.holds(QStringLiteral("opened"))) {
          device_->customerDisplayOpened = true;
        } else if (message.holds(QStringLiteral("closed"))) {
          device_->customerDisplayOpened = false;
        }
      }
    }

    if (message.wpid != ownWorkplace) {
      const auto active = [this](const char* route) {
        return env_.isRouteActive && env_.isRouteActive(QString::fromLatin1(route));
      };
      if (message.status == QLatin1String("login") && !fromBackOffice && !active("AuthRoute") &&
          !active("CustomerRoute")) {
        co_await signInElsewhere(message);
      }
      if (!message.data.empty()) co_await changedTables(message, map);
    }

    Q_EMIT received(message);
    if (isServerOn()) LocalServers::pushServer().relay(map);
    SocketFailures::reportSuccess();
  } catch (const std::exception& e) {
    qDebug().noquote() << "[WSS] - message failed:" << e.what();
    SocketFailures::count();
  } catch (...) {
    SocketFailures::count();
  }
}

QCoro::Task<> SocketData::signInElsewhere(const MesSocket& message) {
  if (message.data.empty()) co_return;
  const QString item = json::textForm(message.data.front());
  if (!item.contains(QStringLiteral("id:"))) co_return;
  const QString employeeId = item.mid(item.lastIndexOf(QLatin1Char(':')) + 1);
  const std::optional<QString> signedIn = EmployeeUtils::instance().employeeId();
  if (!signedIn || *signedIn != employeeId) co_return;
  qDebug().noquote() << "Employee logged in on another workplace";
  const QString name = co_await workplaceName(message.wpid);
  QVariantMap args;
  args.insert(QStringLiteral("name"), name);
  const QString text = AppLocalizations::instance().format(u"socketEmployeeLoggedInElsewhere", args);
  if (env_.showWarning) env_.showWarning(text, 2000);
  if (env_.popToAuthPin) env_.popToAuthPin();
}

QCoro::Task<> SocketData::pull(QStringList tables) {
  for (const QString& table : tables) {
    if (!queuedTables_.contains(table)) queuedTables_ << table;
  }
  if (pulling_) co_return;
  pulling_ = true;
  std::exception_ptr failure;
  while (!queuedTables_.isEmpty() && !failure) {
    QStringList next;
    next.swap(queuedTables_);
    try {
      co_await syncTables().syncTableByList(next, false, false);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  pulling_ = false;
  if (failure) std::rethrow_exception(failure);
}

namespace {

// The venue server as the offline state names it: the address of its HTTP
// server, which the push server shares.
QString venueServerAddress() {
  return prefSocketData("host") + QLatin1Char(':') + prefSocketData("port");
}

TransportFailure failureOfChannel(int error) {
  switch (static_cast<QAbstractSocket::SocketError>(error)) {
    case QAbstractSocket::ConnectionRefusedError:
      return TransportFailure::refused;
    case QAbstractSocket::RemoteHostClosedError:
      return TransportFailure::closed;
    case QAbstractSocket::HostNotFoundError:
      return TransportFailure::hostNotFound;
    case QAbstractSocket::SocketTimeoutError:
      return TransportFailure::timedOut;
    default:
      return TransportFailure::unreachable;
  }
}

}  // namespace

void SocketData::followVenueServer() {
  // Once, however often the shell installs the dispatcher.
  static QMetaObject::Connection lost;
  static QMetaObject::Connection reconnected;
  static QMetaObject::Connection cameBack;
  for (const auto& connection : {lost, reconnected, cameBack}) QObject::disconnect(connection);
  SocketClient& channel = SocketClient::instance();
  BackOfficeLink& link = BackOfficeLink::instance();
  // A client terminal hears at once when its venue server goes: the push
  // channel drops before any request fails.
  lost = QObject::connect(&channel, &SocketClient::lost, this, [&link](int error, const QString& detail) {
    if (SocketClient::atVenueServer())
      link.report(BackOfficeLink::Target::venueServer, venueServerAddress(), failureOfChannel(error), detail);
  });
  // What changed while the channel was down is read again, once: through
  // the link's return when the channel brings the server back.
  reconnected = QObject::connect(&channel, &SocketClient::reconnected, this, [this, &link]() {
    if (SocketClient::atVenueServer() && link.offline()) {
      link.report(BackOfficeLink::Target::venueServer, venueServerAddress(), TransportFailure::none);
      return;
    }
    ordersMayHaveChanged();
  });
  // The server answers again: the channel does not wait out its pause.
  cameBack = QObject::connect(&link, &BackOfficeLink::cameBack, this, [this, &channel]() {
    if (!SocketClient::atVenueServer()) return;
    channel.reconnectNow();
    ordersMayHaveChanged();
  });
}

void SocketData::ordersMayHaveChanged() {
  ChangeStreams& changes = ChangeStreams::instance();
  changes.addTables({QStringLiteral("d_order")});
  const QString path = env_.currentPath ? env_.currentPath() : QString();
  if (path == QLatin1String("/kds")) changes.addChange(QStringLiteral("KDS"));
  if (announcingPaths().contains(path)) changes.addChange(QStringLiteral("TableService"));
}

QCoro::Task<> SocketData::changedTables(const MesSocket& message, const Json& map) {
  ChangeStreams& changes = ChangeStreams::instance();
  if (message.holds(QStringLiteral("c_base_config"))) changes.addChange(QStringLiteral("HardwareSettings"));
  co_await pull(message.dataTexts());
  // The lists over the pulled tables read them again.
  changes.addTables(message.dataTexts());

  if (message.holds(QStringLiteral("d_order")) || message.holds(QStringLiteral("s_objects"))) {
    const Json& details = message.details;
    if (message.holds(QStringLiteral("d_order_delivery"))) {
      if (operationList(details, "d_order", "insert") ||
          operationList(details, "d_order_delivery", "insert")) {
        changes.addChange(QStringLiteral("DeliveryNew"));
      } else if (operationList(details, "d_order_delivery", "update")) {
        changes.addChange(QStringLiteral("DeliveryUpdate"));
      }
    }
    std::optional<QString> orderId;
    if (const Json* updated = operationList(details, "d_order", "update")) {
      if (!updated->empty() && updated->front().is_object()) orderId = json::text(updated->front(), "id");
    }
    const QString path = env_.currentPath ? env_.currentPath() : QString();
    // Compared as they stand: an absent or numeric `from_wpid` differs.
    const auto from = map.find("from_wpid");
    const bool fromHere = from != map.end() && from->is_string() &&
                          json::qs(from->get<std::string>()) == prefSocketData("wpid", QStringLiteral("0"));
    if (!fromHere && path == QLatin1String("/kds")) changes.addChange(QStringLiteral("KDS"));
    if (announcingPaths().contains(path)) {
      changes.addChange(orderId ? QStringLiteral("TableService,") + *orderId
                                : QStringLiteral("TableService"));
      qDebug().noquote() << "ADD KDS/order-ready/table-service/order/terminal";
    }
  }
  if (message.holds(QStringLiteral("print_queue")) && env_.runSocketPrintQueue) env_.runSocketPrintQueue();
}
