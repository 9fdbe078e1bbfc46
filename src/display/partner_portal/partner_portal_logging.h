#pragma once

#include <QLoggingCategory>

// "velmar.display.portal": the partner portal's own messages and the
// failures of the coroutines its pages start.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayPortal)
