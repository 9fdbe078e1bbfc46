#pragma once

#include <QLoggingCategory>

// "velmar.display.reports": the report screens' own messages and the
// failures of the coroutines they start.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayReports)
