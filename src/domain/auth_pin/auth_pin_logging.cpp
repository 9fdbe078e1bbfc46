/*
 * Defines the PIN sign-in's log category once, for all sources including its header.
 */
#include "domain/auth_pin/auth_pin_logging.h"

Q_LOGGING_CATEGORY(lcDisplayPin, "velmar.display.pin")
