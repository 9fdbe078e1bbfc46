#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"
#include "domain/navigation/work_routes.h"

// What the local-role screens reach of the rest of the terminal, through
// the shell: the way back to the sign-in, and whether the device holds an
// account's employees.
struct LocalServerLinks {
  // Leaves only the sign-in on the route stack and signs the terminal in
  // again; called after the event that asked.
  std::function<void()> signInAgain;
  std::function<QCoro::Task<bool>()> holdsEmployees;
  // The client role: the stored endpoint applied to the shared HTTP client
  // again, the socket channel closed, the account's database file removed.
  std::function<QCoro::Task<>()> applyEndpoint;
  std::function<void()> disconnectSocket;
  std::function<QCoro::Task<>()> deleteDatabase;
  // An installed update: the status bar offers the restart from now on.
  std::function<void()> restartRequired;
  // The server role: the device's HTTP and push servers; each start answers
  // whether its server listens.
  std::function<QCoro::Task<bool>()> startHttp;
  std::function<QCoro::Task<bool>()> startPush;
  std::function<void()> stopHttp;
  std::function<void()> stopPush;
};

// The client settings ("/server-client", ServerClientSettingsPage) and the
// server settings ("/server", ServerSettingsPage, behind the right
// "pos.interface.server_settings" as the route table had it), over the
// client and server machines, kept for the device.
void registerLocalServerScreens(ScreenRoutes& routes, ScreenPorts& ports, LocalServerLinks links);
