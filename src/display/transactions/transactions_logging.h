#pragma once

#include <QLoggingCategory>

// "velmar.display.transactions": the transaction screens' own messages and
// the failures of the coroutines they start.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayTransactions)
