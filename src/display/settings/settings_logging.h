#pragma once

#include <QLoggingCategory>

// The settings screens' own log ("velmar.display.settings"): the writes the
// general settings start and the failures of the frame's workplace choice.
Q_DECLARE_LOGGING_CATEGORY(lcDisplaySettings)
