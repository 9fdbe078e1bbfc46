#pragma once

#include <QLoggingCategory>

// "velmar.display.mini_app": the mini app page's own messages: an
// application whose address could not be read or cannot be shown.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayMiniApp)
