#pragma once

#include <QLoggingCategory>

// The terminal payment screens' own log ("velmar.display.terminal"): the
// failures of the work they start from taps and timers.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayTerminal)
