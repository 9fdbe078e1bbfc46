#pragma once

#include <QLoggingCategory>

// The venue editors' own log ("velmar.display.venue"): the employees' and
// access types' reads and writes that failed.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayVenue)
