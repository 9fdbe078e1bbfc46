#include "display/settings/local_server/local_server_controllers.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/local_server/local_server_logging.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/update_installed_dialog.h"

namespace {

QString localServerText(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

QString withAddress(const char* key, const QString& address) {
  return AppLocalizations::instance().format(QString::fromLatin1(key), {{QStringLiteral("address"), address}});
}

std::vector<LocalServerAddressRow> addressRows(const QStringList& addresses) {
  std::vector<LocalServerAddressRow> rows;
  for (const QString& address : addresses) rows.push_back({address});
  return rows;
}

}  // namespace

QCoro::Task<bool> localServerAccess(const LocalServerScreenServices& services) {
  const bool protectedDevice = services.holdsEmployees ? co_await services.holdsEmployees() : true;
  if (!protectedDevice) co_return true;
  if (!services.accessPin) co_return false;
  co_return co_await services.accessPin->showAccessToFeatureDialog({&ApplicationRights::posInterfaceServerSettings});
}

// ---- the client screen ----

ServerClientSettingsController::ServerClientSettingsController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), host_(services_.defaultAddress) {
  states_ = services_.bloc->onState([this](const ClientState& state) { show(state); });
  notices_ = services_.bloc->onEffect([this](ClientNotice n) { notice(n); });
  // A machine that loaded before keeps its state: the page starts from it.
  if (std::holds_alternative<ClientLoaded>(services_.bloc->state().value)) show(services_.bloc->state());
}

void ServerClientSettingsController::setHost(const QString& host) {
  if (host == host_) return;
  host_ = host;
  emit hostChanged();
}

QString ServerClientSettingsController::updateLabel() const {
  return AppLocalizations::instance().format(u"localServerUpdateButton",
                                             {{QStringLiteral("service"), QString::fromLatin1(kServiceName)}});
}

QString ServerClientSettingsController::updateTitle() const {
  return AppLocalizations::instance().format(u"localServerUpdateTitle",
                                             {{QStringLiteral("service"), QString::fromLatin1(kServiceName)}});
}

void ServerClientSettingsController::start() { services_.bloc->add(ClientVerified{false}); }

void ServerClientSettingsController::toggleLogging() { services_.bloc->add(EventUpdateIsLogging{!isLogging_}); }

void ServerClientSettingsController::connectServer() { guarded(ClientConnect{host_}, "connectServer"); }

void ServerClientSettingsController::search() {
  searching_ = true;
  emit viewChanged();
  services_.bloc->add(SearchServer{});
}

void ServerClientSettingsController::disconnectServer() { guarded(ClientDisconnect{}, "disconnectServer"); }

void ServerClientSettingsController::chooseServer(int position) {
  const auto& rows = servers_.records();
  if (position < 0 || position >= static_cast<int>(rows.size())) return;
  setHost(rows[static_cast<std::size_t>(position)].address);
}

void ServerClientSettingsController::deleteData() { guarded(EventDeleteData{}, "deleteData"); }

void ServerClientSettingsController::updateApp() { guarded(EventCodePushUpdate{}, "updateApp"); }

void ServerClientSettingsController::back() {
  if (services_.screen.back) services_.screen.back();
}

void ServerClientSettingsController::guarded(ClientEvent event, const char* method) {
  // The machine and the services outlive the page, which may close while the PIN is asked.
  const std::shared_ptr<ClientBloc> bloc = services_.bloc;
  const LocalServerScreenServices screen = services_.screen;
  spawnGuarded(
      [bloc, screen, event = std::move(event)]() -> QCoro::Task<> {
        if (co_await localServerAccess(screen)) bloc->add(event);
      },
      lcDisplayLocalServer(), QStringLiteral("ServerClientSettingsScreen"), QString::fromLatin1(method));
}

void ServerClientSettingsController::snack(const QString& text, LocalServerScreenServices::Snack kind) {
  if (services_.screen.snack) services_.screen.snack(text, kMessageMs, kind);
}

void ServerClientSettingsController::show(const ClientState& state) {
  using Snack = LocalServerScreenServices::Snack;
  if (const auto* failure = std::get_if<ClientFailure>(&state.value)) {
    searching_ = false;
    emit viewChanged();
    snack(failure->message, Snack::refusal);
  } else if (std::holds_alternative<ServerSuccessDeleted>(state.value)) {
    snack(localServerText("serverClientSettingsDataBaseDelete"), Snack::success);
  } else if (const auto* searched = std::get_if<ServerSearched>(&state.value)) {
    // Each search shows what it found; an earlier one's list goes.
    searching_ = false;
    servers_.setRecords(addressRows(searched->servers));
    emit viewChanged();
  } else if (const auto* loaded = std::get_if<ClientLoaded>(&state.value)) {
    loaded_ = true;
    setHost(loaded->host);
    isLogging_ = loaded->isLogging;
    connectActive_ = !loaded->isClientOn;
    disconnectActive_ = loaded->isClientOn;
    emit viewChanged();
    if (loaded->isDataDeleted) snack(localServerText("localServerDataDeleted"), Snack::success);
  } else if (const auto* success = std::get_if<ClientSuccess>(&state.value)) {
    snack(withAddress("serverClientSettingsSuccessfulConnection", success->host), Snack::success);
  } else if (std::holds_alternative<ClientInSave>(state.value)) {
    if (services_.screen.signInAgain) services_.screen.signInAgain();
  }
}

void ServerClientSettingsController::notice(ClientNotice notice) {
  if (notice == ClientNotice::latestVersion) {
    snack(localServerText("settingsGeneralSettingsLatestVersionHotpatch"), LocalServerScreenServices::Snack::warning);
    return;
  }
  KitDialogHost* host = services_.screen.dialogHost ? services_.screen.dialogHost() : nullptr;
  if (host) host->raise(std::make_shared<UpdateInstalledDialog>(services_.screen.exitProcess));
}

// ---- the server screen ----

ServerSettingsController::ServerSettingsController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  states_ = services_.bloc->onState([this](const ServerState& state) { show(state); });
}

QString ServerSettingsController::chosenAddress() const {
  const auto& rows = addresses_.records();
  if (chosen_ < 0 || chosen_ >= static_cast<int>(rows.size())) return QString();
  return rows[static_cast<std::size_t>(chosen_)].address;
}

void ServerSettingsController::start() {
  const QString before = chosenAddress();
  addresses_.updateRecords(addressRows(services_.deviceAddresses ? services_.deviceAddresses() : QStringList()));
  chosen_ = -1;
  for (std::size_t i = 0; i < addresses_.records().size(); ++i) {
    if (!before.isEmpty() && addresses_.records()[i].address == before) chosen_ = static_cast<int>(i);
  }
  emit viewChanged();
  services_.bloc->add(ServerVerified{});
}

void ServerSettingsController::choose(int position) {
  if (position < -1 || position >= static_cast<int>(addresses_.records().size())) return;
  chosen_ = position;
  emit viewChanged();
}

void ServerSettingsController::startServer() { act(ServerStarted{chosenAddress()}, "startServer"); }

void ServerSettingsController::stopServer() { act(ServerStoped{}, "stopServer"); }

void ServerSettingsController::back() {
  if (services_.screen.back) services_.screen.back();
}

void ServerSettingsController::act(ServerEvent event, const char* method) {
  if (asking_) return;
  asking_ = true;
  const std::shared_ptr<ServerBloc> bloc = services_.bloc;
  const Services services = services_;
  QPointer<ServerSettingsController> self(this);
  spawnGuarded(
      [bloc, services, self, event = std::move(event)]() -> QCoro::Task<> {
        bool send = false;
        std::exception_ptr error;
        try {
          // Until the shift is known to be closed, a start or stop could lose its orders.
          const bool closed = services.shiftClosed ? co_await services.shiftClosed() : false;
          if (!closed) {
            if (services.screen.snack) {
              services.screen.snack(localServerText("localeServerChangeError"), kMessageMs,
                                    LocalServerScreenServices::Snack::refusal);
            }
          } else {
            send = co_await localServerAccess(services.screen);
          }
        } catch (...) {
          error = std::current_exception();
        }
        if (self) self->asking_ = false;
        if (error) {
          if (services.screen.alert) services.screen.alert(localServerFailureText(error));
          std::rethrow_exception(error);
        }
        if (send) bloc->add(event);
      },
      lcDisplayLocalServer(), QStringLiteral("ServerSettingsScreen"), QString::fromLatin1(method));
}

void ServerSettingsController::show(const ServerState& state) {
  if (const auto* verified = std::get_if<SettingsVerified>(&state.value)) {
    startActive_ = !verified->isServer;
    stopActive_ = verified->isServer;
    emit viewChanged();
  } else if (const auto* success = std::get_if<ServerSuccess>(&state.value)) {
    if (services_.screen.snack) {
      services_.screen.snack(withAddress("serverSettingsSuccessfulConnection", success->address), kSuccessMs,
                             LocalServerScreenServices::Snack::success);
    }
  } else if (const auto* failure = std::get_if<ServerFailure>(&state.value)) {
    if (services_.screen.alert) services_.screen.alert(failure->message);
  } else if (std::holds_alternative<ServerLogout>(state.value)) {
    if (services_.screen.signInAgain) services_.screen.signInAgain();
  }
}
