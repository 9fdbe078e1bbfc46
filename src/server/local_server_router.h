#pragma once

#include <memory>

#include "server/core/local_server_services.h"

class AppLocalServer;

// The local server's route table: the public login route and the 35 private
// routes under "/api/v1.9/", each with its handler and whether it needs a
// token. Registering twice adds nothing. The handlers read and write the
// server's own database, whatever `services` held.
namespace LocalServerRouter {

void init(AppLocalServer& server, std::shared_ptr<const LocalServerServices> services);

}  // namespace LocalServerRouter
