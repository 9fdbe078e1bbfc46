/*
 * Defines the logging category that the settings screens' sources share.
 */
#include "display/settings/settings_logging.h"

Q_LOGGING_CATEGORY(lcDisplaySettings, "velmar.display.settings")
