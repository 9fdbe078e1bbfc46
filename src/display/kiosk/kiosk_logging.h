#pragma once

#include <QLoggingCategory>

// "velmar.display.kiosk": the kiosk's own messages and the failures of the
// coroutines it starts.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayKiosk)
