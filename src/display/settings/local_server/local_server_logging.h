#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

// The local roles' own log ("velmar.display.settings.local_server"): the
// client's search and connection, the server role's start and stop.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayLocalServer)

// The text of a failure as the operator sees it: what the error says of itself.
QString localServerFailureText(const std::exception_ptr& error);
