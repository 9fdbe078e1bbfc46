#pragma once

#include <QHostAddress>

#include <qcoro/qcorotask.h>

#include "server/listener_limits.h"

class AppLocalServer;
class SocketServer;

// The two listeners of the venue's server terminal: the local HTTP server
// and the push server. The start-up starts both when the preference
// "is_server_on" is "true".
namespace LocalServers {

struct Config {
  quint16 httpPort = 36500;
  quint16 pushPort = 36501;
  QHostAddress address = QHostAddress::Any;
  // How long a connection to either listener may take over its handshake or
  // request, and how many such connections may wait at once.
  ListenerLimits limits;
};

// The process's one HTTP server and push server, both on the terminal's
// local database.
AppLocalServer& httpServer();
SocketServer& pushServer();

// What the next start uses (tests take free ports on the loopback address).
void configure(Config config);
const Config& config();

// Starts the HTTP server, then the push server; a listener that cannot
// listen is logged and the start-up goes on without it.
QCoro::Task<> start();
// Each alone, answering whether it listens (one that listens already counts).
QCoro::Task<bool> startHttpServer();
QCoro::Task<bool> startPushServer();
void stop();

}  // namespace LocalServers
