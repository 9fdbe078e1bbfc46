#pragma once

#include <QLoggingCategory>

// "velmar.display.kitchen": the kitchen display's own messages (orders or
// lines left out of a load, settings keys that fell back to their defaults)
// and the failures of the coroutines it starts.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayKitchen)
