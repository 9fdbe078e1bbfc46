/*
 * Defines the log category that the diagnostics socket code writes to.
 */
#include "display/settings/diagnostics/diagnostics_logging.h"

Q_LOGGING_CATEGORY(lcDisplayDiagnostics, "velmar.display.settings.diagnostics")
