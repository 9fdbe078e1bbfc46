/*
 * Gathers the diagnostics values from injected services and ties one use of the shared test
 * connection to this controller's life. The constructor fills what is available at once, start()
 * requests the connection and spawns startFlow() for the values that need waiting, and the
 * destructor closes what start() opened. The flag alive_ is shared with the coroutines, which
 * check it after each wait before touching members.
 */
#include "display/settings/diagnostics/diagnostics_controller.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/diagnostics/diagnostics_logging.h"

namespace {

QString diagnosticsText(const char* key) {
  return AppLocalizations::instance().text(QString::fromLatin1(key));
}

}  // namespace

// The base is initialised first, so it reads the socket before services is moved into services_.
DiagnosticsController::DiagnosticsController(DiagnosticsScreenServices services, QObject* parent)
    : BlocController(*services.socket, parent), services_(std::move(services)) {
  apiUrl_ = services_.apiUrl ? services_.apiUrl() : QString();
  deviceIsServer_ = services_.deviceIsServer && services_.deviceIsServer();
  serverAddress_ = services_.fallbackSocketAddress;
  // Each open connection of this opening starts the message timer.
  following_ = services_.socket->onState([this](const DiagnosticsSocketState& state) {
    if (state.status == DiagnosticsSocketStatus::completed) services_.socket->add(DiagnosticsSocketMsgSendEvent{});
  });
  if (services_.pingReadings) {
    services_.pingReadings(this, [this](int ms) {
      ping_ = QString::number(ms) + QStringLiteral(" ms");
      emit pingChanged();
    });
  }
}

DiagnosticsController::~DiagnosticsController() {
  *alive_ = false;
  // Cancelled before the close event is added, so the states that follow it no longer reach the
  // lambda holding this.
  following_.cancel();
  // The connection is shared by the application, so a controller that was never started leaves it
  // alone.
  if (started_) services_.socket->add(DiagnosticsSocketCloseEvent{});
}

bool DiagnosticsController::socketOpen() const {
  return services_.socket->state().status == DiagnosticsSocketStatus::completed;
}

void DiagnosticsController::start() {
  // A repeated call would otherwise request another connection and read the values again.
  if (started_) return;
  started_ = true;
  services_.socket->add(DiagnosticsSocketConnectionEvent{});
  spawnGuarded([this, alive = alive_]() -> QCoro::Task<> {
    if (*alive) co_await startFlow();
  }, lcDisplayDiagnostics(), QStringLiteral("DiagnosticsScreen"), QStringLiteral("initState"));
}

QCoro::Task<> DiagnosticsController::startFlow() {
  // This copy lives in the coroutine frame, so the flag can still be read after the controller is
  // destroyed.
  const std::shared_ptr<bool> alive = alive_;
  if (services_.websocketUrl) {
    const std::optional<QString> url = co_await services_.websocketUrl();
    if (!*alive) co_return;
    // A missing or empty setting keeps the fallback address from the constructor.
    if (url && !url->isEmpty()) serverAddress_ = *url;
  }
  std::optional<QString> serverPing;
  if (services_.serverPing) serverPing = co_await services_.serverPing();
  if (!*alive) co_return;
  syncLevel_ = QString::number(DiagnosticsSocketBloc::syncLevelOf(serverPing));
  // One signal covers both values, so a new address is announced only after the server ping has
  // been read too.
  emit infoChanged();
}

void DiagnosticsController::back() {
  if (services_.back) services_.back();
}

void DiagnosticsController::openSocketLogs() {
  if (services_.openSocketLogs) services_.openSocketLogs();
}

void DiagnosticsController::reconnect() {
  if (services_.reconnect) services_.reconnect();
}

void DiagnosticsController::pingServer() {
  // The answer may come after the screen went: the snack bar is the
  // application's, so it still shows.
  auto snackBar = services_.snackBar;
  auto check = services_.checkNetworkHealth;
  spawnGuarded([snackBar, check]() -> QCoro::Task<> {
    if (snackBar) snackBar(diagnosticsText("diagnosticsPingingServer"), kSnackMs);
    // Without a check function the result is false, and the snack bar reports the network as not
    // healthy.
    const bool healthy = check && co_await check();
    if (snackBar)
      snackBar(diagnosticsText(healthy ? "diagnosticsNetworkHealthy" : "diagnosticsNetworkNotHealthy"), kSnackMs);
  }, lcDisplayDiagnostics(), QStringLiteral("GeneralSettingsPingServerButton"), QStringLiteral("onPressed"));
}
