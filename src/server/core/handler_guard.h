#pragma once

#include <QString>

#include <functional>

#include "server/local_server_routes.h"

// A handler of the local server with its catch: a BadResponseError that it
// throws is answered with that error reply; any other failure is logged with
// the handler's class name and "handle" and answered with the failure reply
// (error "400" with the failure's text form).
LocalServerRoute::Handler guardedHandler(QString className, LocalServerRoute::Handler handle);

// The same for a handler that only reads: a read it was refused for want of
// a place (ClientSqlBusy) is answered with busyResponse, since nothing was
// done that asking again could repeat.
LocalServerRoute::Handler guardedReadHandler(QString className, LocalServerRoute::Handler handle);
