#include "display/receipt_options/receipt_options_logging.h"

Q_LOGGING_CATEGORY(lcDisplayRecieptOptions, "velmar.display.receipt_options")
