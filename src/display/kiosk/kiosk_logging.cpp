/*
 * Holds the one definition behind the category the header declares.
 */
#include "display/kiosk/kiosk_logging.h"

Q_LOGGING_CATEGORY(lcDisplayKiosk, "velmar.display.kiosk")
