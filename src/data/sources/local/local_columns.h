#pragma once

#include <qcoro/qcorotask.h>

class LocalDB;

// Columns the terminal adds to delivered tables for what only the venue's
// own terminals use (the claims on print jobs that the local server keeps).
// Each is added, empty, only when its table exists and lacks it; the
// delivered statements themselves are never changed and no delivered column
// is touched, so the rows stay what the back office sends and expects.
namespace LocalColumns {

// Adds the missing ones. A failure leaves the table as it was and is written
// to the debug output: without the columns the local server keeps no claims.
QCoro::Task<> ensure(LocalDB& db);

}  // namespace LocalColumns
