/*
 * Defines the logging category that the order list's sources share.
 */
#include "display/order_list/order_list_logging.h"

Q_LOGGING_CATEGORY(lcDisplayOrderList, "velmar.display.order_list")
