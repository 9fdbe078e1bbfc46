#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "server/local_server_request.h"

// The functions shared by the local server's handlers.
namespace CoreServerFunctions {

// Every value that is not null as its text form (an integer as its digits, a
// real as its shortest round-trip text, a whole real ending ".0"); keys and
// their order stay.
Rows dataQueryConvert(Rows rows);

// Every "now()", then "Now()", then "NOW()" of the text replaced by the local
// time "yyyy-MM-dd HH:mm:ss", or by "datetime('now')" with `currentFunction`.
QString replaceNowToDate(QString text, bool currentFunction = false);

// The forbidden words that occur in the text as whole words, in their fixed
// order.
QStringList requestInjection(const QString& text);

// True when `table` names a table of the local database.
QCoro::Task<bool> checkTableExistence(LocalDB& db, QString table);
// The columns of `table` (PRAGMA table_info); empty for no such table or
// when the read fails (logged).
QCoro::Task<QSet<QString>> tableColumns(LocalDB& db, QString table);
QCoro::Task<bool> checkFieldExistence(LocalDB& db, QString table, QString column);

// The "table" text of a request body; empty when there is none.
QString tableName(const Json& body);
// The name when it names a table of the local database; otherwise throws
// BadResponseError with error 123.
QCoro::Task<QString> requireTable(LocalDB& db, QString name);

// Throws BadResponseError with error 123 for an empty request body.
void requireBody(const QByteArray& body);

// Whether rows written to the table wait for their upload through `idlink`.
bool isUploadTable(const QString& table);

// A column or table name inside double quotes, inner quotes doubled.
QString quoted(const QString& name);

// "yyyy-MM-dd H:m:s", the request time of the read replies.
QString replyDateTime(const QDateTime& time);
// A page of a read reply: {"lastPage", "datetime" and "timestamp" of the
// request time, "data"}.
Json pageReply(qint64 lastPage, const QDateTime& now, Json data);

// A whole number from a value's text form ("1" and 1 alike).
std::optional<qint64> wholeNumber(const Json& value);

// The number of rows before page `page` of pages of `limit` rows; throws
// std::invalid_argument when the product does not fit a whole number.
qint64 pageOffset(qint64 limit, qint64 page);

// True when at least one network interface other than the loopback is up
// and running.
bool checkInternet();

// The bound arguments of a statement that looks one id up.
Json idArgs(const QString& id);

// The request body decoded as JSON; throws the decoder's failure.
Json decode(const QByteArray& body);
Json decode(const QString& body);

}  // namespace CoreServerFunctions
