#pragma once

#include <QLoggingCategory>

// "velmar.display.table_guests": the guest-count screen's own messages and
// the failures of the coroutines it starts.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayTableGuests)
