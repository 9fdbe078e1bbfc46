#include "display/logs/logs_logging.h"

Q_LOGGING_CATEGORY(lcDisplayLogs, "velmar.display.logs")
