#include "display/checkout/checkout_logging.h"

Q_LOGGING_CATEGORY(lcDisplayCheckout, "velmar.display.checkout")
