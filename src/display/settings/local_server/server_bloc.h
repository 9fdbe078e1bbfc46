#pragma once

#include <QString>

#include <functional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"

// Events of the server role.
struct ServerVerified {};
struct ServerStarted {
  QString address;  // the one chosen in the screen's list; empty when none was
};
struct ServerStoped {};
using ServerEvent = std::variant<ServerVerified, ServerStarted, ServerStoped>;

struct ServerInitial {};
// Whether this terminal is the local server.
struct SettingsVerified {
  bool isServer = false;
};
// The servers were started.
struct ServerSuccess {
  QString address;
};
struct ServerFailure {
  QString message;
};
// The terminal signs in again.
struct ServerLogout {};

// One state of the server role; every emitted state is delivered, also one
// that looks like the last.
struct ServerState {
  std::variant<ServerInitial, SettingsVerified, ServerSuccess, ServerFailure, ServerLogout> value;
};

// This terminal as its venue's local server: the start of the local HTTP
// server and the push server with the marks that make the terminal talk to
// itself, and their stop, which leaves the device as new.
//
// One for the application (the shell keeps it for the device). A start that
// is running makes a second one a no-op.
class ServerBloc : public Bloc<ServerEvent, ServerState> {
 public:
  struct Services {
    // The back office's word on the device clock: empty when it is right.
    std::function<QCoro::Task<QString>()> clockDifference;
    // The synchronisation token (stored as "tokenSync" by the call itself).
    std::function<QCoro::Task<QString>()> syncToken;
    // Each answers whether its server listens; a running one counts.
    std::function<QCoro::Task<bool>()> startHttp;
    std::function<QCoro::Task<bool>()> startPush;
    // Each is harmless when its server is not running.
    std::function<void()> stopHttp;
    std::function<void()> stopPush;
  };

  explicit ServerBloc(Services services, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("ServerBloc"); }

  bool starting() const { return starting_; }

 private:
  QCoro::Task<> onSettingsVerified(const ServerVerified& event, Emit& e);
  QCoro::Task<> onServerStarted(const ServerStarted& event, Emit& e);
  QCoro::Task<> onServerStoped(const ServerStoped& event, Emit& e);

  Services services_;
  bool starting_ = false;
};
