#pragma once

#include <QSet>
#include <QString>

#include <optional>

#include "data/db/local_db.h"
#include "server/core/socket_notice.h"

// The writes of the local server's handlers inside one transaction of the
// local database, each recorded in the request's own push notice. Column
// names come only from the table's real columns, quoted; the schema
// statements (`s_structure`, which come only from the back office) and the
// tokens (`cookie_key`, which only the login writes) are never written here.
namespace ServerWrites {

// Every write to the rows of an order passes the notice's seal first
// (ClosedOrderSeal), and every row that names its writer the notice's
// writer (WriterClaims); their refusals are kept in the notice for the
// reply.
//
// Throws for a table that clients may not write or a key that is no column
// of the table (or is a token column); runs no statement.
void checkRow(const QString& table, const Row& row, const QSet<QString>& columns);

// INSERT of every key of the row; records the row's "id" (or the column
// `idKey` of a table that names its rows otherwise) under "insert". Returns
// the new row id.
std::optional<qint64> customInsert(LocalTransaction& txn, SocketNotice& notice, const QString& table,
                                   const Row& row, const QSet<QString>& columns,
                                   std::optional<ConflictAlgorithm> conflict = std::nullopt, const char* idKey = "id");

// UPDATE of every key of the values where the condition holds; records the
// values' "id" (or `idKey`) under "update". Returns the number of rows changed.
int customUpdate(LocalTransaction& txn, SocketNotice& notice, const QString& table, const Row& values,
                 const QString& condition, const Json& args, const QSet<QString>& columns, const char* idKey = "id");

// After the request's last write inside its transaction: the references its
// rows make hold (ClosedOrderSeal::checkReferences) and the orders it closed
// add up and are paid (ClosedOrderSeal::checkCloses).
void finish(LocalTransaction& txn, SocketNotice& notice);

// The seal's refusal, when it is what ended the request's transaction.
void throwIfRefused(const SocketNotice& notice);

}  // namespace ServerWrites
