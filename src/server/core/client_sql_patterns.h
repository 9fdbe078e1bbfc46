#pragma once

struct sqlite3;

// like(pattern, text), like(pattern, text, escape) and glob(pattern, text)
// for the statements of client terminals, in place of SQLite's own: the
// same answers (LIKE folds ASCII letters only, '_' and '?' take one
// character, GLOB's [...] sets and ranges, an ESCAPE character of one
// character, the pattern length limit of the connection), but in at most
// the product of the two lengths in steps, not a power of them, and asking
// `expired` as they go: once it says so, the call fails and its statement
// ends at once rather than when the call is done.
namespace ClientSqlPatterns {

void install(sqlite3* db, bool (*expired)());

}  // namespace ClientSqlPatterns
