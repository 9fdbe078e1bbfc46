#pragma once

#include "display/auth/auth_screens.h"
#include "display/settings/local_server/local_server_screens.h"

class AppRouter;

// What the local-role screens reach of the terminal: `router` with the
// sign-in machine `auth` for the way back to the sign-in, the account
// database, the shared HTTP client and socket channel, and the device's
// local servers.
LocalServerLinks localServerLinks(AppRouter& router, AuthMachine auth);
