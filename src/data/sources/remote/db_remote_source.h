#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/d_change.h"
#include "data/models/remote_table_options.h"

struct PrintQueue;
struct SClient;
struct SItem;
struct SMenu;
struct SPaymentDevice;
struct SPicture;
struct SPrinter;
struct STimePrice;
struct TMenuItem;
struct TMenuShedule;
struct TTimePriceAp;

// The back-office table API. Conditions and sorts are SQL fragments built by
// the calling use case from the system's own constant text and stored ids.
class DBRemoteSource {
 public:
  virtual ~DBRemoteSource() = default;

  virtual QCoro::Task<Rows> getTable(QString table, GetTableOptions options = {}) = 0;
  // The same rows, read from each page body without a JSON tree of it.
  virtual QCoro::Task<RowBatch> getTableRows(QString table, GetTableOptions options = {}) = 0;
  // The row as the server stored it. A missing, null, empty or "0" id is
  // replaced by a new unique id.
  virtual QCoro::Task<Row> createRemoteRow(Row row, QString table) = 0;
  virtual QCoro::Task<Rows> createRemoteRows(Rows rows, QString table) = 0;
  // True when the server answered "success"; false on any failure.
  virtual QCoro::Task<bool> updateRemoteRow(Row row, QString id, QString table) = 0;
  virtual QCoro::Task<Row> updateRemoteRowNew(Row row, QString id, QString table) = 0;
  // One row per id (`ids` a JSON list), each with every change.
  virtual QCoro::Task<Rows> updateRows(Row changes, Json ids, QString table) = 0;
  virtual QCoro::Task<Rows> updateMultipleRows(Rows rows, QString table) = 0;
  virtual QCoro::Task<bool> deleteRow(QString id, QString table) = 0;
  // The names of the tables that changed after the newest local change time of each.
  virtual QCoro::Task<QStringList> getSyncListByDate(QStringList tables) = 0;
  // The schema statements newer than `version`; stores the server's version
  // as "remoteDBVersion". A failed fetch throws: it is never an empty schema.
  virtual QCoro::Task<QStringList> getStructure(QString version) = 0;
  virtual QCoro::Task<bool> checkConnection() = 0;
  virtual QCoro::Task<QDateTime> getDBDateTime() = 0;
  // The reply body of the query (rows for a SELECT), none without a reply.
  virtual QCoro::Task<std::optional<Json>> getReport(QString query) = 0;
  // The "payment.settings" rows of the account whose text mentions the
  // device id, each with its workplace (columns id, name, key_value); none
  // without a reply. Throws std::invalid_argument, sending nothing, for a
  // value that is not an id.
  virtual QCoro::Task<std::optional<Json>> getPaymentSettingsMentioning(QString deviceId) = 0;

  // --- shifts and time clock (db_remote_source_impl_shifts.cpp) ---
  // Opens a shift; the server's reply (the new row under "data"), an empty map on failure.
  virtual QCoro::Task<Json> createDChanges(QString apId, QString employeeId, QString wpId) = 0;
  // The newest shift matching `condition`, or none; a failure is thrown.
  virtual QCoro::Task<std::optional<DChange>> getDChange(QString condition) = 0;
  // The latest clock event of every employee; empty on failure.
  virtual QCoro::Task<std::vector<DURVTransaction>> getTimeCards() = 0;
  // --- typed calls. None passes a failure on: each logs it and gives its
  // fixed result (none, false, an empty text or list, the error text). ---
  // The creators store one row through "/create" and read the stored row
  // back. All but createSItem give the row a new unique id.
  virtual QCoro::Task<std::optional<SItem>> createSItem(Row row) = 0;
  virtual QCoro::Task<std::optional<SPicture>> createSPicture(Row row) = 0;
  virtual QCoro::Task<std::optional<STimePrice>> createSTimePrice(Row row) = 0;
  virtual QCoro::Task<std::optional<TMenuItem>> createTMenuItem(Row row) = 0;
  virtual QCoro::Task<std::optional<TMenuShedule>> createTMenuSchedule(Row row) = 0;
  virtual QCoro::Task<std::optional<TTimePriceAp>> createTimePriceAp(Row row) = 0;
  virtual QCoro::Task<std::optional<SMenu>> createMenu(Row row) = 0;
  virtual QCoro::Task<std::optional<SPrinter>> createSPrinter(Row row) = 0;
  virtual QCoro::Task<std::optional<SPaymentDevice>> createPaymentDevices(Row row) = 0;
  virtual QCoro::Task<std::optional<SClient>> createSClient(Row row) = 0;
  // A multipart upload of the image bytes ("/addImage").
  virtual QCoro::Task<ImageUploadResult> addImage(QByteArray image) = 0;
  // Gives `job` a new id, then stores it in the back office's print queue.
  virtual QCoro::Task<std::optional<PrintQueue>> addPrintQueue(PrintQueue& job) = 0;
  // Never sends the job's image.
  virtual QCoro::Task<bool> updatePrintQueue(PrintQueue job) = 0;
  // Claims the job for the terminal `claimant` before it prints it: true when
  // this terminal holds it now, false when another one does or it is printed;
  // none when the server keeps no claims (the back office, a server that
  // answers without the claim) or did not answer. Asks only a venue's local server.
  virtual QCoro::Task<std::optional<bool>> claimPrintQueue(QString id, QString claimant) = 0;
  // Queues a drawer opening, or the Base64 JPEG `source64`, for a cloud Star
  // printer; the back office's "result" text.
  virtual QCoro::Task<QString> addStarQueue(bool openDrawer, QString mac, QString source64) = 0;
  // The ids of the order lines whose delayed kitchen print is due.
  virtual QCoro::Task<QStringList> getOrderListToPrintPriority(QString minutes) = 0;
  virtual QCoro::Task<> sendPush(QString apId, QString text, QString title, QString wpId) = 0;
  virtual QCoro::Task<bool> updateDeliveryStatus(Row status) = 0;
};
