#pragma once

#include <QLoggingCategory>

// The order screen's own category: "velmar.display.order".
Q_DECLARE_LOGGING_CATEGORY(lcDisplayOrder)
