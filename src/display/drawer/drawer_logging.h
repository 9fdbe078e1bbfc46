#pragma once

#include <QLoggingCategory>

// "velmar.display.drawer": the side drawer's own messages and the failures
// of the actions it starts.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayDrawer)
