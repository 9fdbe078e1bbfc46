#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Schema statements arrive from the network and are run as SQL. Before they
// touch the local database each one is compiled, in order, against an
// in-memory copy of the local schema with an SQLite authorizer that refuses
// ATTACH and DETACH, PRAGMA writes, transaction control (the statements run
// inside one transaction that must stay whole) and any object outside the
// main database. A statement that is refused, or that cannot be compiled
// there, fails the whole delivery.
class SchemaStatementGuard {
 public:
  // `existingSchema`: the `sql` texts of the local sqlite_master, oldest
  // first. Returns, for each delivered statement, the single SQL statements
  // that its text holds, in order. Throws LocalException (operation
  // "transaction") naming the refused statement and the reason.
  static QList<QStringList> check(const QStringList& existingSchema, const QStringList& statements);
};
