#pragma once

#include <QLoggingCategory>

// "velmar.display.receipt_options": the receipt-options step's own messages
// and the failures of the coroutines it starts.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayReceiptOptions)
