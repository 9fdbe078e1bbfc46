/*
 * Defines the delivery screens' log category, which filter rules address by its string.
 */
#include "display/delivery/delivery_logging.h"

Q_LOGGING_CATEGORY(lcDisplayDelivery, "velmar.display.delivery")
