/*
 * Holds the single definition of the category that the header declares.
 */
#include "display/order/order_logging.h"

Q_LOGGING_CATEGORY(lcDisplayOrder, "velmar.display.order")
