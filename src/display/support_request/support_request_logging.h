#pragma once

#include <QLoggingCategory>

// "velmar.display.support_request": the call-back request's own messages:
// a request the back office did not take.
Q_DECLARE_LOGGING_CATEGORY(lcDisplaySupportRequest)
