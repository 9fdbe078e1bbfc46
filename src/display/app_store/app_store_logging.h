#pragma once

#include <QLoggingCategory>

// "velmar.display.app_store": the application store's list, details,
// installs and removals.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayAppStore)
