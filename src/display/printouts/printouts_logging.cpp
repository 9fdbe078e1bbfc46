/*
 * Defines the logging category that the header only declares for its users.
 */
#include "display/printouts/printouts_logging.h"

Q_LOGGING_CATEGORY(lcDisplayPrintouts, "velmar.display.printouts")
