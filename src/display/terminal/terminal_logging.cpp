#include "display/terminal/terminal_logging.h"

Q_LOGGING_CATEGORY(lcDisplayTerminal, "velmar.display.terminal")
