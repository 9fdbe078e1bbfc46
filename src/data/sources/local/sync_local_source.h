#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"

// The local side of the pull and of the upload: schema checks, watermarks,
// the upload markers (`idlink`) and the rows that travel. Table names come
// from the fixed lists of the synchronisation; values are always bound.
class SyncLocalSource {
 public:
  explicit SyncLocalSource(LocalDB& db = LocalDB::instance());

  // --- schema ---
  QCoro::Task<bool> tableExists(QString table);
  // Whether the table exists and carries the upload marker `idlink`.
  QCoro::Task<bool> hasUploadMarker(QString table);
  // The number of sqlite_master rows.
  QCoro::Task<qint64> schemaObjectCount();
  // Creates s_structure when missing.
  QCoro::Task<> createStructureTable();
  // The largest `s_structure.version`, "0" without one.
  QCoro::Task<QString> structureVersion();
  // Checks and runs the delivered statements in one transaction, each
  // recorded in `s_structure` with `version`; nothing stays when one fails.
  QCoro::Task<> applyStructure(QStringList statements, QString version);
  // The indexes and the local-only columns the terminal adds to the delivered schema.
  QCoro::Task<> ensureLocalAdditions();

  // --- pull ---
  // The newest `dtedit` text of the table, whatever it holds.
  QCoro::Task<std::optional<QString>> newestChangeTime(QString table);
  // The newest `dtedit` that is a date-time not later than `ceiling`.
  QCoro::Task<std::optional<QString>> newestChangeTimeUpTo(QString table, QString ceiling);
  // The rows, cut to the table's columns, become the whole table at once.
  QCoro::Task<> replaceTable(QString table, RowBatch rows);
  // Removes the deletion marks older than 20 days, keeping the newest row.
  QCoro::Task<> pruneDeletionMarks();
  // Empties the table; the number of rows it held is written to the debug output.
  QCoro::Task<> clearTable(QString table);

  // --- upload ---
  // Rows whose marker says new ("0") or changed ("-1").
  QCoro::Task<Rows> unsentRows(QString table);
  QCoro::Task<Rows> newRows(QString table, int limit);
  QCoro::Task<Rows> changedRows(QString table);
  // Moves the marker of `row` to `marker`, only while it still holds the
  // marker it was read with.
  QCoro::Task<> setMarker(QString table, QString marker, Row row);
  // Sets each row's marker to its id (same condition), in one transaction.
  QCoro::Task<> markUploaded(QString table, Rows rows);
  // Deletes uploaded log rows at least `ageHours` old at `now`; other tables
  // keep their rows.
  QCoro::Task<> pruneUploadedLogs(QString table, QString now, double ageHours);

  // --- orders on their way up ---
  QCoro::Task<Rows> allRows(QString table);
  QCoro::Task<Rows> orderLines(QString orderId);
  QCoro::Task<Rows> orderPayments(QString orderId);
  // The live tax and cooking-time rows of one line.
  QCoro::Task<Rows> lineTaxes(QString lineId);
  QCoro::Task<Rows> lineCookingTimes(QString lineId);
  // Rows of `table` matching `condition`, one "?" bound to `value`.
  QCoro::Task<Rows> rowsWhere(QString table, QString condition, QString value);

 private:
  LocalDB& db_;
};
