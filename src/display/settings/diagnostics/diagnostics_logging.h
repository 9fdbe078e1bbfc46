#pragma once

#include <QLoggingCategory>

// The diagnostics screen's own log ("velmar.display.settings.diagnostics"):
// the test connection's opening and closing and the server's answers to it.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayDiagnostics)
