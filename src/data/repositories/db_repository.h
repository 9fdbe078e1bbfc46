#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/remote_table_options.h"

struct PrintQueue;

// The table access that every area shares: the back office's generic table
// API, the generic reads and writes of local rows, and the back-office
// services that are not tied to one area's records. Each area's repository
// extends it with its own reads (catalogue_repository.h, venue_repository.h,
// ...), so that a use case holds the one repository of its area.
class DBRepository {
 public:
  virtual ~DBRepository() = default;

  // --- the back office's table API ---
  // `page` is always 0 and not used: the options say whether every page is gathered.
  virtual QCoro::Task<Rows> getRemoteTable(QString table, int page = 0, GetTableOptions options = {}) = 0;
  // The rows of a pull, as getRemoteTable gathers them, held flat for the
  // local write (updateLocalRows).
  virtual QCoro::Task<RowBatch> getRemoteRows(QString table, GetTableOptions options) = 0;
  virtual QCoro::Task<Row> createRemote(Row row, QString table) = 0;
  virtual QCoro::Task<Rows> createRemoteRows(Rows rows, QString table) = 0;
  virtual QCoro::Task<bool> updateRemoteRow(Row row, QString id, QString table) = 0;
  virtual QCoro::Task<Row> updateRemoteRowNew(Row row, QString id, QString table) = 0;
  // Nothing is sent, and nothing returned, without ids or without changes.
  virtual QCoro::Task<Rows> updateRemoteRows(Row changes, Json ids, QString table) = 0;
  // Nothing is sent for an empty list.
  virtual QCoro::Task<Rows> updateMultipleRemoteRows(Rows rows, QString table) = 0;
  virtual QCoro::Task<bool> deleteRemoteRow(QString id, QString table) = 0;
  // Whether the table routes reach the venue's local server rather than the
  // back office: the local server checks a change against the change time
  // its row was read at, the back office stamps the time it is sent ("now()").
  virtual bool writesToLocalServer() const { return false; }
  virtual QCoro::Task<QStringList> getSyncListByDate(QStringList tables) = 0;
  virtual QCoro::Task<QStringList> getStructure(QString version) = 0;
  virtual QCoro::Task<bool> checkConnection() = 0;
  virtual QCoro::Task<std::optional<Json>> getReport(QString query) = 0;
  virtual QCoro::Task<QDateTime> getDBDateTime() = 0;

  // --- generic local access ---
  virtual QCoro::Task<Rows> getLocalTable(QString table, QString customCondition = {}, QString orderBy = {},
                                          Json args = Json::array()) = 0;
  virtual QCoro::Task<std::optional<Row>> getRowById(QString id, QString table) = 0;
  virtual QCoro::Task<> updateLocalTable(QString table, Rows rows) = 0;
  virtual QCoro::Task<> updateLocalRows(QString table, RowBatch rows) = 0;
  virtual QCoro::Task<> updateLocalRow(Row values, QString id, QString table) = 0;
  virtual QCoro::Task<> deleteLocalRow(QString id, QString table) = 0;

  // --- staff rights, asked by the shell's right checks ---
  virtual QCoro::Task<Rows> getRightsByEmployeeId(QString employeeId, QStringList rightNames) = 0;

  // --- back-office services: image uploads, print queues, pushes, delivery statuses ---
  virtual QCoro::Task<ImageUploadResult> addImage(QByteArray image) = 0;
  virtual QCoro::Task<std::optional<PrintQueue>> addPrintQueue(PrintQueue& job) = 0;
  virtual QCoro::Task<bool> updatePrintQueue(PrintQueue job) = 0;
  virtual QCoro::Task<std::optional<bool>> claimPrintQueue(QString id, QString claimant) = 0;
  virtual QCoro::Task<QString> addStarQueue(bool openDrawer, QString mac, QString source64 = {}) = 0;
  virtual QCoro::Task<QStringList> getOrderListToPrintPriority(QString minutes) = 0;
  virtual QCoro::Task<> sendPush(QString apId, QString text, QString title, QString wpId = {}) = 0;
  virtual QCoro::Task<bool> updateDeliveryStatus(Row status) = 0;
};
