#include "display/reciept_options/reciept_options_logging.h"

Q_LOGGING_CATEGORY(lcDisplayRecieptOptions, "velmar.display.reciept_options")
