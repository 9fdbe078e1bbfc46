#pragma once

#include <QString>

#include <functional>

#include "data/db/local_db.h"

struct sqlite3_stmt;

// Reads the rows of a prepared SQLite statement as JSON objects, for every
// connection of the terminal that reads its local database. The statement
// stays the caller's: it is neither reset nor finalized here.
class SqliteRowReader {
 public:
  // Binds one "?" argument: null, booleans as 0 or 1, integers, reals and
  // text as they are, anything else as its JSON text. A string is bound
  // without a copy, so it must outlive the statement's steps.
  static void bind(sqlite3_stmt* stmt, int index, const Json& value, const QString& operation);
  // Binds the arguments of an array in their order, or a single value to
  // the first "?". More arguments than the statement takes are refused.
  static void bindAll(sqlite3_stmt* stmt, const Json& args, const QString& operation);
  // One column of the current row: integers and reals keep their type, text
  // and blobs become strings (a number stored as text stays text), NULL
  // becomes null.
  static Json columnValue(sqlite3_stmt* stmt, int column);
  // Steps the statement to its end and returns its rows in the order SQLite
  // gives them, each column name -> value in column order. A name that comes
  // again (two joined columns of one name) keeps its first place and takes
  // the later column's value. A failing step throws LocalException with
  // SQLite's message and `operation`. `eachRow`, when given, is called
  // after every step that yields a row and before the row is read; what it
  // throws ends the reading.
  static Rows readAll(sqlite3_stmt* stmt, const QString& operation,
                      const std::function<void(sqlite3_stmt*)>& eachRow = {});
};
