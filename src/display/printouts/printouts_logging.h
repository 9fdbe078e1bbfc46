#pragma once

#include <QLoggingCategory>

// The printouts screen's own log ("velmar.display.printouts"): the failures
// its state machine shows as the error state.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayPrintouts)
