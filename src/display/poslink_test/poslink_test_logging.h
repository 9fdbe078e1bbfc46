#pragma once

#include <QLoggingCategory>

// The POSLink test screens' own log ("velmar.display.poslink_test"): the
// failures of the commands they send.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayPosLinkTest)
