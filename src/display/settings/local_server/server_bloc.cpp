#include "display/settings/local_server/server_bloc.h"

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "display/settings/local_server/local_server_logging.h"
#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"

namespace {

const QString kServerClass = QStringLiteral("ServerBloc");


// A token is at least ten characters; the token source answers "error: "
// and the back office's text when none came, which is no token whatever its length.
bool usableToken(const QString& token) {
  return token.size() >= 10 && !token.startsWith(QLatin1String("error"));
}

}  // namespace

ServerBloc::ServerBloc(Services services, QObject* parent)
    : Bloc(ServerState{ServerInitial{}}, parent), services_(std::move(services)) {
  on<ServerVerified>(&ServerBloc::onSettingsVerified);
  on<ServerStarted>(&ServerBloc::onServerStarted);
  on<ServerStoped>(&ServerBloc::onServerStoped);
}

QCoro::Task<> ServerBloc::onSettingsVerified(const ServerVerified&, Emit& e) {
  const std::optional<QString> value = SharedDB::instance().read(QStringLiteral("is_server_on"));
  if (!value || *value == QLatin1String("true") || *value == QLatin1String("false")) {
    e(ServerState{SettingsVerified{value == QStringLiteral("true")}});
    co_return;
  }
  const QString message = QStringLiteral("Invalid boolean \"%1\" for is_server_on").arg(*value);
  e(ServerState{ServerFailure{message}});
  co_await ExceptionUtils::logRuntime(message, QString(), kServerClass, QStringLiteral("onSettingsVerified"));
}

QCoro::Task<> ServerBloc::onServerStarted(const ServerStarted& event, Emit& e) {
  if (starting_) co_return;
  starting_ = true;
  const Services services = services_;
  const QString address = event.address;
  bool httpStarted = false;
  bool pushStarted = false;
  std::optional<QString> failure;
  std::exception_ptr error;
  try {
    // A wrong device clock would date every order of the venue wrongly.
    const QString difference = co_await services.clockDifference();
    if (!difference.isEmpty()) failure = difference;
    if (!failure && !usableToken(co_await services.syncToken())) {
      failure = AppLocalizations::instance().text(u"localServerTokenError");
    }
    if (!failure) {
      httpStarted = co_await services.startHttp();
      if (httpStarted) pushStarted = co_await services.startPush();
      if (!httpStarted || !pushStarted) {
        failure = AppLocalizations::instance().format(
            u"localServerStartFailed",
            {{QStringLiteral("port"), httpStarted ? QStringLiteral("36501") : QStringLiteral("36500")}});
      }
    }
    if (!failure) {
      co_await SharedDB::instance().write(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
      co_await SharedDB::instance().write(QStringLiteral("port"), QStringLiteral("36500"));
      co_await SharedDB::instance().write(QStringLiteral("is_server_on"), QStringLiteral("true"));
      co_await SharedDB::instance().write(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
    }
  } catch (...) {
    error = std::current_exception();
    failure = localServerFailureText(error);
  }
  if (failure && (httpStarted || pushStarted)) {
    // What started goes again: a terminal is the server with both or neither.
    if (pushStarted && services.stopPush) services.stopPush();
    if (httpStarted && services.stopHttp) services.stopHttp();
  }
  if (!e.isActive()) co_return;
  starting_ = false;
  if (failure) {
    e(ServerState{ServerFailure{*failure}});
    if (error) co_await ExceptionUtils::logRuntime(error, QString(), kServerClass, QStringLiteral("onServerStarted"));
    co_return;
  }
  e(ServerState{SettingsVerified{true}});
  e(ServerState{ServerSuccess{address}});
  e(ServerState{ServerLogout{}});
}

QCoro::Task<> ServerBloc::onServerStoped(const ServerStoped&, Emit& e) {
  const Services services = services_;
  std::exception_ptr error;
  try {
    // Either server may not be running (a start-up that could not bind it,
    // or one started before this run): stopping it is harmless, and the
    // role ends all the same.
    if (services.stopHttp) services.stopHttp();
    if (services.stopPush) services.stopPush();
    co_await SharedDB::instance().deleteAll();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    e(ServerState{ServerFailure{localServerFailureText(error)}});
    co_await ExceptionUtils::logRuntime(error, QString(), kServerClass, QStringLiteral("onServerStoped"));
    co_return;
  }
  e(ServerState{SettingsVerified{false}});
  e(ServerState{ServerLogout{}});
}
