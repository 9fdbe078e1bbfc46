#pragma once

#include <QLoggingCategory>

// "velmar.display.table_service": the tables, merge, transfer, to-go and
// notifications machines, their refreshes and the failures they catch.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayTableService)
