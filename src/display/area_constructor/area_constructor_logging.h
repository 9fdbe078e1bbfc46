#pragma once

#include <QLoggingCategory>

// "velmar.display.area_constructor": the floor-plan editor, its reads and
// writes on the back office and the failures it catches.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayAreaConstructor)
