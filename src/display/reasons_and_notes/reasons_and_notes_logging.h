#pragma once

#include <QLoggingCategory>

// The reasons and notes' own log ("velmar.display.reasons_and_notes"): the
// categories read and the reads that failed.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayReasonsAndNotes)
