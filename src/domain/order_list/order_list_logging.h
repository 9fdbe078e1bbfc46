#pragma once

#include <QLoggingCategory>

// "velmar.domain.order_list": the failed loads and order actions of the
// order list's machine, whichever screen drives it.
Q_DECLARE_LOGGING_CATEGORY(lcOrderList)
