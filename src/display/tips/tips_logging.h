#pragma once

#include <QLoggingCategory>

// "velmar.display.tips": the tips page's own messages and the failures of
// the coroutines it starts.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayTips)
