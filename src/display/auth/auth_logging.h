#pragma once

#include <QLoggingCategory>

// "velmar.display.auth": the terminal sign-in's and the workplace choice's
// own messages and the failures of the coroutines they start.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayAuth)
