#pragma once

#include <QLoggingCategory>

// "velmar.display.logs": the log screens' own messages and the failures of
// the coroutines they start.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayLogs)
