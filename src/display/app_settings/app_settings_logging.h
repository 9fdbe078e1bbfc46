#pragma once

#include <QLoggingCategory>

// "velmar.display.app_settings": the settings provider's loads and their
// failures.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayAppSettings)
