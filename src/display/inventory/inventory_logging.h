#pragma once

#include <QLoggingCategory>

// "velmar.display.inventory": the inventory tabs' messages and the failures
// of the navigations they start.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayInventory)
