#pragma once

#include <QLoggingCategory>

// "velmar.display.support": the support contacts, the call-back requests
// sent from the support screens and the links they open.
Q_DECLARE_LOGGING_CATEGORY(lcDisplaySupport)
