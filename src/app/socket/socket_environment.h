#pragma once

#include <functional>

#include "app/socket/socket_data.h"

class AppRouter;

// The screens that the socket dispatcher reaches, as the shell has them: the
// router of the root view for the current path, the active routes and the
// way back to the PIN screen. The shared snack bar and the print queue have
// no view or runner in the shell yet; their hooks write what they would do
// to the developer log.
namespace SocketEnvironment {

// The root view's router at the moment of asking; null while there is none.
using RouterAccess = std::function<AppRouter*()>;

SocketData::Environment shell(RouterAccess router);
// Gives the dispatcher the shell's hooks, and the socket client its snack bar
// and the push server.
void install(RouterAccess router);

}  // namespace SocketEnvironment
