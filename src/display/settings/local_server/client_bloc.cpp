/*
 * Handles the client role's events as coroutines that read and write the connection settings in
 * SharedDB, call the injected services and emit states for the screen. Connecting checks the host,
 * probes the server, stores the settings and only then drops the socket. The logging switch and
 * the data wipe finish by adding ClientVerified, whose handler reads the store afresh and emits
 * what it finds. Handlers can overlap at their suspension points, and they share the store, the
 * services and the update flag. The handlers that catch an exception log it instead of letting it
 * escape.
 */
#include "display/settings/local_server/client_bloc.h"

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "display/settings/local_server/local_server_logging.h"
#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"
#include "platform/code_push/code_push_updater.h"

namespace {

const QString kClass = QStringLiteral("ClientBloc");

QString clientText(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

// A missing key reads as an empty string, so callers can't tell it from a stored empty value.
QString clientPref(const char* key) {
  return SharedDB::instance().read(QString::fromLatin1(key)).value_or(QString());
}

// "true" or "false", and "false" when missing; anything else is a fault of
// the stored settings.
bool strictFlag(const char* key) {
  // A stored "1" or "TRUE" throws here rather than counting as off; onSettingsVerified turns that
  // into a ClientFailure.
  const std::optional<QString> value = SharedDB::instance().read(QString::fromLatin1(key));
  if (!value || *value == QLatin1String("false")) return false;
  if (*value == QLatin1String("true")) return true;
  throw std::invalid_argument(QStringLiteral("Invalid boolean \"%1\" for %2").arg(*value, QLatin1String(key)).toStdString());
}


}  // namespace

// get_if yields null for any other alternative, so only two loaded states can be equal.
// isDataDeleted is left out: loaded states that differ in it alone compare equal. After a wipe,
// ServerSuccessDeleted is emitted before the reload, so the reloaded state is compared with a
// state of another kind.
bool operator==(const ClientState& a, const ClientState& b) {
  const auto* left = std::get_if<ClientLoaded>(&a.value);
  const auto* right = std::get_if<ClientLoaded>(&b.value);
  return left && right && left->host == right->host && left->isClientOn == right->isClientOn &&
         left->isLogging == right->isLogging;
}

ClientBloc::ClientBloc(Services services, QObject* parent)
    : Bloc(ClientState{ClientInitial{}}, parent), services_(std::move(services)) {
  // Every alternative of ClientEvent is bound here to its own handler; a new event type needs its
  // line too.
  on<ClientVerified>(&ClientBloc::onSettingsVerified);
  on<EventUpdateIsLogging>(&ClientBloc::onUpdateIsLogging);
  on<ClientConnect>(&ClientBloc::onClientConnect);
  on<ClientDisconnect>(&ClientBloc::onClientDisconnect);
  on<SearchServer>(&ClientBloc::onSearchServer);
  on<EventDeleteData>(&ClientBloc::onDeleteData);
  on<EventCodePushUpdate>(&ClientBloc::onUpdateCodePush);
}

QCoro::Task<> ClientBloc::onSettingsVerified(const ClientVerified& event, Emit& e) {
  // C++ forbids co_await inside a catch block, so the exception is parked here and logged after
  // the try. The other handlers follow the same pattern.
  std::exception_ptr error;
  try {
    ClientLoaded loaded;
    loaded.host = clientPref("host");
    loaded.isClientOn = strictFlag("is_client_on");
    // Unlike is_client_on, this flag is read leniently: any value but "true", such as "1", means
    // off and raises no failure.
    loaded.isLogging = clientPref("is_logging") == QLatin1String("true");
    loaded.isDataDeleted = event.isDataDeleted;
    e(ClientState{loaded});
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  e(ClientState{ClientFailure{localServerFailureText(error)}});
  co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("onSettingsVerified"));
}

QCoro::Task<> ClientBloc::onUpdateIsLogging(const EventUpdateIsLogging& event, Emit& e) {
  std::exception_ptr error;
  try {
    co_await SharedDB::instance().write(QStringLiteral("is_logging"),
                                        event.isLogging ? QStringLiteral("true") : QStringLiteral("false"));
    // The new value reaches the screen by reading the store again, so this must follow the write;
    // if the write throws, the shown state stays as it was.
    if (e.isActive()) add(ClientVerified{false});
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("_onUpdateIsLogging"));
}

// Takes the host by value because a coroutine's reference parameter could dangle after a
// suspension. Any exception on the way, from the request, the answer or the write of the type, is
// logged and becomes nullopt, so the caller sees one kind of failure.
QCoro::Task<std::optional<QString>> ClientBloc::testConnection(QString host) {
  const Services services = services_;
  std::exception_ptr error;
  try {
    // Runs before the request so that the probe goes out with the stored endpoint applied.
    if (services.applyEndpoint) co_await services.applyEndpoint();
    const QByteArray body = co_await services.status(LocalServerNetwork::statusAddress(host, services.port));
    const std::optional<QString> type = LocalServerNetwork::databaseType(body);
    if (!type) throw std::runtime_error("The answer names no database type a terminal can use");
    co_await SharedDB::instance().write(QStringLiteral("hostDBType"), *type);
    co_return type;
  } catch (...) {
    error = std::current_exception();
  }
  co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("testConnection"));
  co_return std::nullopt;
}

QCoro::Task<> ClientBloc::onClientConnect(const ClientConnect& event, Emit& e) {
  const QString host = event.host;
  const std::function<void()> disconnect = services_.disconnectSocket;
  std::exception_ptr error;
  try {
    // Refused before any request is made or any setting is written.
    if (!LocalServerNetwork::acceptableHost(host)) {
      e(ClientState{ClientFailure{clientText("localServerHostRefused")}});
      co_return;
    }
    const std::optional<QString> type = co_await testConnection(host);
    // The probe may take a while; if the emitter has become inactive meanwhile, the connection
    // settings stay untouched.
    if (!e.isActive()) co_return;
    if (!type) {
      e(ClientState{ClientFailure{AppLocalizations::instance().format(u"localServerConnectFailed",
                                                                     {{QStringLiteral("address"), host}})}});
      co_return;
    }
    e(ClientState{ClientLoaded{host, true, false, false}});
    e(ClientState{ClientSuccess{host}});
    co_await SharedDB::instance().write(QStringLiteral("host"), host);
    co_await SharedDB::instance().write(QStringLiteral("port"), QString::number(LocalServerNetwork::kHttpPort));
    // Written last, so the client flag is turned on only after host and port are stored.
    co_await SharedDB::instance().write(QStringLiteral("is_client_on"), QStringLiteral("true"));
    if (disconnect) disconnect();
    e(ClientState{ClientInSave{}});
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("onClientConnect"));
}

QCoro::Task<> ClientBloc::onClientDisconnect(const ClientDisconnect&, Emit& e) {
  const std::function<void()> disconnect = services_.disconnectSocket;
  std::exception_ptr error;
  try {
    // A missing is_client_on reads as false in strictFlag, so removing the keys matches the
    // default ClientLoaded emitted below.
    for (const char* key : {"host", "port", "is_client_on"}) co_await SharedDB::instance().remove(QString::fromLatin1(key));
    if (disconnect) disconnect();
    e(ClientState{ClientLoaded{}});
    e(ClientState{ClientInSave{}});
    // ClientFailure serves here as the carrier of a message: the disconnect itself has succeeded
    // by this point.
    e(ClientState{ClientFailure{clientText("localServerClientDisconnected")}});
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("onClientDisconnect"));
}

QCoro::Task<> ClientBloc::onSearchServer(const SearchServer&, Emit& e) {
  const Services services = services_;
  std::exception_ptr error;
  QStringList found;
  try {
    const std::optional<QString> address = LocalServerNetwork::searchAddress(services.interfaces());
    // With no usable address the sweep is skipped and the result is an empty list, the same as a
    // sweep that found nothing.
    if (address) found = co_await LocalServerNetwork::sweep(*address, services.port, services.probe);
  } catch (...) {
    error = std::current_exception();
  }
  // Also after a failure, so that the screen stops waiting for the result.
  e(ClientState{ServerSearched{found}});
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("onSearchServer"));
}

QCoro::Task<> ClientBloc::onDeleteData(const EventDeleteData&, Emit& e) {
  const Services services = services_;
  std::exception_ptr error;
  try {
    // The files first and the preferences last: a failure on the way
    // leaves the sign-in that can still reach the data and retry.
    if (services.deleteDatabase) co_await services.deleteDatabase();
    if (services.deleteFolders) co_await services.deleteFolders();
    co_await SharedDB::instance().deleteAll();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    e(ClientState{ClientFailure{localServerFailureText(error)}});
    co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("onDeleteData"));
    co_return;
  }
  if (!e.isActive()) co_return;
  e(ClientState{ServerSuccessDeleted{}});
  // Reads the emptied store: the host comes back empty and both flags false, with isDataDeleted
  // set to true.
  add(ClientVerified{true});
}

QCoro::Task<> ClientBloc::onUpdateCodePush(const EventCodePushUpdate&, Emit& e) {
  // One check at a time: a second tap while one runs is dropped.
  if (updating_) co_return;
  updating_ = true;
  codePush_ = services_.codePush ? services_.codePush() : nullptr;
  // This local shared_ptr keeps the updater alive across the awaits, even if codePush_ is
  // replaced.
  const std::shared_ptr<CodePushUpdater> service = codePush_;
  std::exception_ptr error;
  bool installed = false;
  bool outdated = false;
  try {
    // Thrown inside the try so that a missing service takes the same failure path as a failed
    // check.
    if (!service) throw std::runtime_error("the code-push service is not available");
    // The track the operator chose in the general settings, "stable" unless it is "beta".
    const QString track =
        clientPref("track") == QLatin1String("beta") ? QStringLiteral("beta") : QStringLiteral("stable");
    outdated = co_await service->isOutdated(track);
    // A patch whose signature does not check is never installed: the
    // service answers false then.
    if (outdated) installed = co_await service->downloadUpdate(track);
  } catch (...) {
    error = std::current_exception();
  }
  if (!e.isActive()) co_return;
  updating_ = false;
  if (error) {
    e(ClientState{ClientFailure{localServerFailureText(error)}});
    co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("onUpdateCodePush"));
  } else if (outdated && !installed) {
    // Three outcomes remain without an error: outdated but not installed is reported as refused,
    // installed asks for a restart, and not outdated reports the latest version.
    e(ClientState{ClientFailure{clientText("localServerUpdateRefused")}});
  } else if (installed) {
    if (services_.restartRequired) services_.restartRequired();
    e.effect(ClientNotice::updateInstalled);
  } else {
    e.effect(ClientNotice::latestVersion);
  }
}
