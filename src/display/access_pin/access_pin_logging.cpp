/*
 * Defines the category that the PIN dialog's sources log under.
 */
#include "display/access_pin/access_pin_logging.h"

Q_LOGGING_CATEGORY(lcDisplayAccessPin, "velmar.display.access_pin")
