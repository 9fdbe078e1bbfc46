#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"

class SyncLocalSource;
class UploadRemoteSource;

// The local rows and schema that the pull and the upload work on, and the
// back-office calls of the upload. Every member of the implementation
// forwards to one source operation.
class SyncRepository {
 public:
  virtual ~SyncRepository() = default;

  virtual QCoro::Task<bool> tableExists(QString table) = 0;
  // Whether the table exists and carries the upload marker `idlink`.
  virtual QCoro::Task<bool> hasUploadMarker(QString table) = 0;
  // The number of sqlite_master rows.
  virtual QCoro::Task<qint64> schemaObjectCount() = 0;
  // Creates s_structure when missing.
  virtual QCoro::Task<> createStructureTable() = 0;
  // The largest `s_structure.version`, "0" without one.
  virtual QCoro::Task<QString> structureVersion() = 0;
  // Checks and runs the delivered statements in one transaction, each
  // recorded in `s_structure` with `version`; nothing stays when one fails.
  virtual QCoro::Task<> applyStructure(QStringList statements, QString version) = 0;
  // The indexes and the local-only columns the terminal adds to the delivered schema.
  virtual QCoro::Task<> ensureLocalAdditions() = 0;

  // The newest `dtedit` text of the table, whatever it holds.
  virtual QCoro::Task<std::optional<QString>> newestChangeTime(QString table) = 0;
  // The newest `dtedit` that is a date-time not later than `ceiling`.
  virtual QCoro::Task<std::optional<QString>> newestChangeTimeUpTo(QString table, QString ceiling) = 0;
  // The rows, cut to the table's columns, become the whole table at once.
  virtual QCoro::Task<> replaceTable(QString table, RowBatch rows) = 0;
  // Removes the deletion marks older than 20 days, keeping the newest row.
  virtual QCoro::Task<> pruneDeletionMarks() = 0;
  // Empties the table; the number of rows it held is written to the debug output.
  virtual QCoro::Task<> clearTable(QString table) = 0;

  // Rows whose marker says new ("0") or changed ("-1").
  virtual QCoro::Task<Rows> unsentRows(QString table) = 0;
  virtual QCoro::Task<Rows> newRows(QString table, int limit) = 0;
  virtual QCoro::Task<Rows> changedRows(QString table) = 0;
  // Moves the marker of `row` to `marker`, only while it still holds the
  // marker it was read with.
  virtual QCoro::Task<> setMarker(QString table, QString marker, Row row) = 0;
  // Sets each row's marker to its id (same condition), in one transaction.
  virtual QCoro::Task<> markUploaded(QString table, Rows rows) = 0;
  // Deletes uploaded log rows at least `ageHours` old at `now`; other tables
  // keep their rows.
  virtual QCoro::Task<> pruneUploadedLogs(QString table, QString now, double ageHours) = 0;

  virtual QCoro::Task<Rows> allRows(QString table) = 0;
  virtual QCoro::Task<Rows> orderLines(QString orderId) = 0;
  virtual QCoro::Task<Rows> orderPayments(QString orderId) = 0;
  // The live tax and cooking-time rows of one line.
  virtual QCoro::Task<Rows> lineTaxes(QString lineId) = 0;
  virtual QCoro::Task<Rows> lineCookingTimes(QString lineId) = 0;
  // Rows of `table` matching `condition`, one "?" bound to `value`.
  virtual QCoro::Task<Rows> rowsWhere(QString table, QString condition, QString value) = 0;

  // The upload's back-office calls; each is true on the back office's "success".
  virtual QCoro::Task<bool> createRows(QString table, Rows rows) = 0;
  virtual QCoro::Task<bool> updateRow(QString table, Row row) = 0;
  // POST "/create" when `create`, else PUT "/update".
  virtual QCoro::Task<bool> sendShift(Row data, bool create) = 0;
  virtual QCoro::Task<bool> addLocalServerDump(QByteArray bytes) = 0;

  // Chooses the base address again, after a pull of the settings.
  virtual QCoro::Task<> chooseEndpoint() = 0;
  // Loads the signed-in employee's row again, after a pull of `s_employee`.
  virtual QCoro::Task<> loadEmployee(std::optional<QString> id) = 0;
};

class SyncRepositoryImpl : public SyncRepository {
 public:
  SyncRepositoryImpl(std::shared_ptr<SyncLocalSource> local, std::shared_ptr<UploadRemoteSource> upload);

  QCoro::Task<bool> tableExists(QString table) override;
  QCoro::Task<bool> hasUploadMarker(QString table) override;
  QCoro::Task<qint64> schemaObjectCount() override;
  QCoro::Task<> createStructureTable() override;
  QCoro::Task<QString> structureVersion() override;
  QCoro::Task<> applyStructure(QStringList statements, QString version) override;
  QCoro::Task<> ensureLocalAdditions() override;
  QCoro::Task<std::optional<QString>> newestChangeTime(QString table) override;
  QCoro::Task<std::optional<QString>> newestChangeTimeUpTo(QString table, QString ceiling) override;
  QCoro::Task<> replaceTable(QString table, RowBatch rows) override;
  QCoro::Task<> pruneDeletionMarks() override;
  QCoro::Task<> clearTable(QString table) override;
  QCoro::Task<Rows> unsentRows(QString table) override;
  QCoro::Task<Rows> newRows(QString table, int limit) override;
  QCoro::Task<Rows> changedRows(QString table) override;
  QCoro::Task<> setMarker(QString table, QString marker, Row row) override;
  QCoro::Task<> markUploaded(QString table, Rows rows) override;
  QCoro::Task<> pruneUploadedLogs(QString table, QString now, double ageHours) override;
  QCoro::Task<Rows> allRows(QString table) override;
  QCoro::Task<Rows> orderLines(QString orderId) override;
  QCoro::Task<Rows> orderPayments(QString orderId) override;
  QCoro::Task<Rows> lineTaxes(QString lineId) override;
  QCoro::Task<Rows> lineCookingTimes(QString lineId) override;
  QCoro::Task<Rows> rowsWhere(QString table, QString condition, QString value) override;
  QCoro::Task<bool> createRows(QString table, Rows rows) override;
  QCoro::Task<bool> updateRow(QString table, Row row) override;
  QCoro::Task<bool> sendShift(Row data, bool create) override;
  QCoro::Task<bool> addLocalServerDump(QByteArray bytes) override;
  QCoro::Task<> chooseEndpoint() override;
  QCoro::Task<> loadEmployee(std::optional<QString> id) override;

 private:
  std::shared_ptr<SyncLocalSource> local_;
  std::shared_ptr<UploadRemoteSource> upload_;
};
