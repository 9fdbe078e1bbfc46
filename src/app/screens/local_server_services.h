#pragma once

#include "display/auth/auth_screens.h"
#include "display/settings/local_server/local_server_screens.h"

class AppRouter;
class ServiceRegistry;

// What the local-role screens are built from in the terminal: the
// application-wide client and server machines over the device's network,
// local servers, preferences and back office, the access PIN, the window's
// messages, and `router` with the sign-in machine `auth` for the way back
// to the sign-in.
LocalServerFeatureServices localServerFeatureServices(ServiceRegistry& registry, AppRouter& router, AuthMachine auth);
