#pragma once

#include <QLoggingCategory>

// "velmar.display.order_ready": the order-ready board's own messages and the
// failures of the coroutines it starts.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayOrderReady)
