#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "core/errors/exceptions.h"
#include "data/db/local_db.h"

struct sqlite3;

// The refusal of a read that found no free place among the pending reads:
// it never ran, so asking again later is safe. Its text form is that of
// LocalException "busy".
class ClientSqlBusy : public LocalException {
 public:
  ClientSqlBusy();
};

// How much one statement of a client may cost the terminal: how long it may
// run, and how many rows and bytes (the text and blob bytes of its values)
// its result may hold. A statement over any of them is interrupted and
// refused. And how many reads may run or wait at once, in all and per
// caller: past them a read is answered busy at once, so that no client
// queues the others out. One terminal reads several lists at once on one
// change (its floor twice, the open orders and their counts, the kitchen):
// the venue's server terminal, a client of its own server, among them.
//
// Within a statement, what one value may be (a stored value too) unless the
// statement is a pull of a table or a read of the server's own, and how
// many function calls it may hold: each call costs up to a value's length,
// and calls in one row run between two checks of the time limit.
struct ClientSqlLimits {
  int timeLimitMs = 5'000;
  qint64 maxRows = 200'000;
  qint64 maxBytes = 64LL * 1024 * 1024;
  qint64 maxValueBytes = 64LL * 1024;
  int maxFunctionCalls = 64;
  int maxPending = 32;
  int maxPendingPerCaller = 8;
};

// The rows of a client's statement written as JSON text (see readAsText).
struct ClientSqlText {
  std::string json;
  qint64 rows = 0;
  // The text passed the limit it was given and was left unfinished.
  bool tooLarge = false;
};

// Runs the SQL that client terminals send (columns, conditions, orderings,
// whole queries) on read-only connections of its own to the local database
// file, on worker threads, so that a long statement never holds the event
// loop: the HTTP and push servers and the screens go on while it runs. An
// authorizer lets through only reads: SELECT, reading columns and a list of
// plain functions. Every write, ATTACH and DETACH, PRAGMA, transaction
// control, schema change, extension loading and any function outside the
// list is refused when the statement is prepared, and tokens and hashes
// read as null (see read). The rows that never leave (the settings password
// row of c_base_config, SecretColumns::secretRows) are not there: the table's
// name reads a copy of the others made for the statement, and the stored
// table itself is refused. Only one statement runs per call: text after the
// first statement is refused too. The functions whose cost grows with their
// texts (instr, replace, like, glob) are the reader's own, in linear or
// product time, and like and glob stop at the time limit as they go. The
// pulls of tables run on worker threads of their own, beside the reports.
// Every statement is finalized, however its reading ends, so that a failed
// read never keeps a lock on the file.
class ClientSqlReader {
 public:
  // `databasePath` names the file open in the local database now; empty
  // when none is open. The reader follows it to another file, and to a new
  // file put in place of the one it had open.
  explicit ClientSqlReader(std::function<QString()> databasePath, ClientSqlLimits limits = {});
  ~ClientSqlReader();
  ClientSqlReader(const ClientSqlReader&) = delete;
  ClientSqlReader& operator=(const ClientSqlReader&) = delete;

  // The rows of the statement as column name -> value. Throws
  // LocalException with the operation "rawQuery" for a refused or failing
  // statement, one over a limit, or when no database is open; and with the
  // message "busy" (as ClientSqlBusy) when too many reads run or wait
  // already, in all or for `caller` (the client's token, when the route
  // knows it). Tokens and the hashes of PINs and passwords read as null
  // (SecretColumns), to the pull of a table (`pull`) as to any other read.
  QCoro::Task<Rows> read(QString sql, Json args = Json::array(), QString caller = QString(),
                         bool pull = false);
  // The rows of the statement read as `read` reads them, written on the
  // worker thread as the JSON text of a list of objects in which every value
  // that is neither null nor text is written as its text: byte for byte the
  // dump of CoreServerFunctions::dataQueryConvert(read(...)). Throws as read
  // does; a text longer than `maxText` is left unfinished with `tooLarge`.
  QCoro::Task<ClientSqlText> readAsText(QString sql, Json args, QString caller, bool pull, qint64 maxText);
  // Runs `work` on a worker thread with a read connection of its own, for
  // the server's own reads of a large answer, so that neither the event
  // loop nor a write waits for them: its stepper runs one reading statement
  // at a time as LocalDB::readEach does, each within the time limit, tokens
  // and hashes read as null. It takes a place among the pending reads of
  // `caller` and throws "busy" as read does.
  QCoro::Task<> session(std::function<void(const LocalDB::RowStepper&)> work, QString caller = QString());
  // A client's statement read on a session's connection as `read` reads it,
  // under the client's rules and limits.
  using ClientRows = std::function<Rows(const QString& sql, const Json& args)>;
  // `session`, whose work also reads client statements: a search reads the
  // client's choice and the rows it chose in one pass off the event loop.
  QCoro::Task<> sessionWithClientReads(
      std::function<void(const LocalDB::RowStepper&, const ClientRows&)> work, QString caller = QString());
  // The column names of a table in their order; throws as `read` does,
  // for a table that does not exist too. It only prepares a statement, so
  // it runs on the caller's thread.
  QStringList columns(const QString& table);

  // The reads that run now.
  int running() const;
  // The reads that run or wait now.
  int pending() const;

  ClientSqlLimits limits() const;
  void setLimits(ClientSqlLimits limits);

  // The reader of the file that `db` has open.
  static std::shared_ptr<ClientSqlReader> forLocalDb(LocalDB& db);

  struct Connections;

 private:
  QString currentPath() const;
  // Runs `work` on a worker thread with a connection taken for it, holding
  // a place among the pending reads of `caller`; rethrows what it throws.
  // The pulls of tables (`tables`) run on threads of their own.
  QCoro::Task<> onWorker(QString caller, bool tables,
                         std::function<void(sqlite3*, const ClientSqlLimits&)> work);

  std::function<QString()> databasePath_;
  // Shared with the reads on the worker threads, which may outlive the reader.
  std::shared_ptr<Connections> connections_;
};
