#pragma once

#include <QLoggingCategory>

// "velmar.display.clock_time": the clock-time machine's own messages and the
// failures of its loads and clock transactions.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayClockTime)
