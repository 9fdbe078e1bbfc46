#pragma once

#include <QLoggingCategory>

// "velmar.display.customer_screen": the customer display's own messages and
// the failures of the coroutines it starts.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayCustomerScreen)
