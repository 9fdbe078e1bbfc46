#pragma once

#include <QLoggingCategory>

// "velmar.display.order_list": the order list's loads, its filter changes and
// the failures of its order actions.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayOrderList)
