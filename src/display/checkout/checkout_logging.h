#pragma once

#include <QLoggingCategory>

// "velmar.display.checkout": the checkout screens' own messages and the
// failures of the coroutines they start.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayCheckout)
