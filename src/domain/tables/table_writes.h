#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/forms/row_write.h"

class ChangeStreams;
class DBRepository;

// What a table's requests carry where its editor fixes them.
struct TableBody {
  // False: the back office is sent a `dtedit` ("now()") only where the body
  // itself carries one. The venue's local server is still sent the time the
  // row was read at, which it needs to refuse a change made over another
  // terminal's.
  bool changeTime = true;
  // True: a row goes as its writer built it. Its id and `dtedit` (a null
  // one too) are sent as they stand and nothing is added; only a real change
  // time it carries follows the change-time rule.
  bool asBuilt = false;
  // True: a new row is sent with a new id of the terminal's making, whatever
  // id it carries.
  bool newId = false;
  // False: a stored row comes home with the next pull only. The pull asks for
  // what changed after the newest change time the local copy holds, so a row
  // kept here at once could hide older changes not pulled yet.
  bool keepLocally = true;
  // True: a delete is a change of `mark_deleted` to "1", not the delete
  // route.
  bool deleteByMark = false;
};

// The writes of one back-office table through the generic table routes
// ("/create", "/update", "/delete"), to the back office or the venue's local
// server, whichever the terminal talks to. To the local server a row goes
// with the change time it was read at (`dtedit`), so that it refuses a change
// made to a row another terminal changed since; the back office is sent
// "now()" and stamps its own time. What was stored is written to the
// local copy at once, and the table's change announced, so that every list
// over it shows the change before the next pull.
//
// A refusal is an outcome, never an exception: its text is the server's own
// and it names the column it is about when its text does.
class TableRows {
 public:
  // `changes` hears of the table after each stored write; none for no one.
  TableRows(std::shared_ptr<DBRepository> repository, QString table, ChangeStreams* changes = nullptr,
            TableBody body = {});

  const QString& table() const { return table_; }

  // Creates a row without an id (a missing, empty or "0" id takes a new
  // one), else changes the row of its id.
  QCoro::Task<RowWriteOutcome> save(Json row) const;
  QCoro::Task<RowWriteOutcome> create(Json row) const;
  // The row's own `dtedit` is the time it was read at.
  QCoro::Task<RowWriteOutcome> update(Json row) const;
  // Changes the named columns of the row of `id`, read at `readAt` (its
  // `dtedit` then; none when it was not read).
  QCoro::Task<RowWriteOutcome> change(Json values, QString id, QString readAt) const;
  // Changes every row of the list (each with its id) in one request; the
  // outcome's stored value is the list of stored rows. An empty list sends
  // nothing and succeeds.
  QCoro::Task<RowWriteOutcome> updateMany(std::vector<Json> rows) const;
  // As updateMany, each row read at the change time of the same place in
  // `readAt` rather than its own `dtedit`.
  QCoro::Task<RowWriteOutcome> changeMany(std::vector<Json> rows, QStringList readAt) const;
  // Creates every row of the list in one request; the outcome's stored value
  // is the list of stored rows. An empty list sends nothing and succeeds.
  QCoro::Task<RowWriteOutcome> createMany(std::vector<Json> rows) const;
  // Changes the same columns of every row of `ids` in one request; the
  // outcome's stored value is the list of stored rows. Nothing is sent
  // without ids or columns.
  QCoro::Task<RowWriteOutcome> changeEach(Json values, QStringList ids) const;
  // Marks the row deleted; `stored` holds its id.
  QCoro::Task<RowWriteOutcome> remove(QString id) const;
  // The local copy's row, or none.
  QCoro::Task<std::optional<Json>> read(QString id) const;
  // The change time of the local copy's row, which an editor's writes are
  // sent with; empty when it holds none.
  QCoro::Task<QString> readTime(QString id) const;

  static bool isNew(const Json& row);
  // The row's `dtedit` when it is a change time; empty for none, "now()"
  // and the like.
  static QString changeTimeOf(const Json& row);

 private:
  // The change-time rule: the local server the time the row was read at, the
  // back office "now()" (or no `dtedit`, as the table's body says).
  void stamp(Json& row, const QString& readAt) const;
  // What a new row is sent with: no id of its own and "now()" as its change
  // time, unless the table sends its rows as built.
  void stampNew(Json& row) const;
  QCoro::Task<RowWriteOutcome> sendUpdate(Json row, QString readAt) const;
  // `sent`: the change the row was stored by; none for a new row.
  QCoro::Task<> keepLocally(Json stored, Json sent = Json()) const;
  // The same for the rows of one request, `sent` the change each was stored by.
  QCoro::Task<> keepAllLocally(std::vector<Json> stored, const Json& sent) const;
  QCoro::Task<Json> kept(Json stored, const Json& sent) const;
  QCoro::Task<> markDeletedLocally(QString id) const;
  void announce() const;

  std::shared_ptr<DBRepository> repository_;
  QString table_;
  ChangeStreams* changes_;
  TableBody body_;
};

// True for the venue server's refusal of a change to a row another terminal
// changed since it was read: its words say why, where an editor words other
// refusals its own way.
bool changedSinceRead(const RowWriteOutcome& outcome);

// The stored value of a write that its caller wants thrown when refused: the
// failure as it was raised, a plain refusal as a RemoteException in the
// server's words.
Json storedOrThrow(RowWriteOutcome outcome);

// A record's writes, over the table its record type names: `Record::table`,
// `Record::fromJson` and `toJson()`, as every record of data/models has.
template <typename Record>
struct WriteResult {
  std::optional<Record> stored;
  QString refusal;
  QString column;

  bool ok() const { return stored.has_value(); }
};

template <typename Record>
class TableWrites {
 public:
  explicit TableWrites(std::shared_ptr<DBRepository> repository, ChangeStreams* changes = nullptr,
                       TableBody body = {})
      : rows_(std::move(repository), QString::fromLatin1(Record::table), changes, body) {}

  const TableRows& rows() const { return rows_; }

  QCoro::Task<WriteResult<Record>> create(Record record) const {
    co_return result(co_await rows_.create(record.toJson()));
  }
  QCoro::Task<WriteResult<Record>> update(Record record) const {
    co_return result(co_await rows_.update(record.toJson()));
  }
  QCoro::Task<WriteResult<Record>> save(Record record) const {
    co_return result(co_await rows_.save(record.toJson()));
  }
  // The outcome's stored row holds the id only.
  QCoro::Task<RowWriteOutcome> remove(QString id) const { co_return co_await rows_.remove(std::move(id)); }
  QCoro::Task<std::optional<Record>> read(QString id) const {
    const std::optional<Json> row = co_await rows_.read(std::move(id));
    if (!row) co_return std::nullopt;
    co_return Record::fromJson(*row);
  }

  // The row-level writes a form saves through.
  QCoro::Task<RowWriteOutcome> saveRow(Json row) const { co_return co_await rows_.save(std::move(row)); }

 private:
  static WriteResult<Record> result(const RowWriteOutcome& outcome) {
    WriteResult<Record> result;
    if (outcome.ok) result.stored = Record::fromJson(outcome.stored);
    result.refusal = outcome.refusal;
    result.column = outcome.column;
    return result;
  }

  TableRows rows_;
};
