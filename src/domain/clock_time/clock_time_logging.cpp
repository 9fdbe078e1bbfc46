/*
 * Defines the logging category that kept clock events report through.
 */
#include "domain/clock_time/clock_time_logging.h"

Q_LOGGING_CATEGORY(lcDisplayClockTime, "velmar.display.clock_time")
