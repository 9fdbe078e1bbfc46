#include "app/startup/startup_logging.h"

Q_LOGGING_CATEGORY(lcAppStartup, "velmar.app.startup")
