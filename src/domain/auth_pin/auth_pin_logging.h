#pragma once

#include <QLoggingCategory>

// "velmar.display.pin": the PIN sign-in's own messages and the failures of
// the coroutines it starts.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayPin)
