/*
 * Defines the logging category that the header declares, for the whole program.
 */
#include "display/customer_screen/customer_screen_logging.h"

Q_LOGGING_CATEGORY(lcDisplayCustomerScreen, "velmar.display.customer_screen")
