#pragma once

#include "app/socket/socket_data.h"

// The screens that the socket dispatcher reaches, as the shell has them: the
// router of the root view for the current path, the active routes and the
// way back to the PIN screen. The shared snack bar and the print queue have
// no view or runner in the shell yet; their hooks write what they would do
// to the developer log.
namespace SocketEnvironment {

SocketData::Environment shell();
// Gives the dispatcher the shell's hooks, and the socket client its snack bar
// and the push server.
void install();

}  // namespace SocketEnvironment
