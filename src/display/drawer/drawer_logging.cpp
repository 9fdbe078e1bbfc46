#include "display/drawer/drawer_logging.h"

Q_LOGGING_CATEGORY(lcDisplayDrawer, "velmar.display.drawer")
