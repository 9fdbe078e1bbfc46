#pragma once

#include <QLoggingCategory>

// "velmar.display.access_pin": the access-PIN dialog's own messages and the
// failures of the coroutines it starts. Never a PIN.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayAccessPin)
