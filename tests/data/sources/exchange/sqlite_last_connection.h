#pragma once

#include <sqlite3.h>

// The SQLite connection this program opened last, so that a test can hold
// it to the limits of SQLite's own defaults (Debian's build binds far more
// values per statement than most).
sqlite3* lastOpenedSqliteConnection();
