/*
 * Declares the asynchronous calls that read and change rows in the remote tables, together with
 * those for shifts, images, printing, push notices and delivery statuses. Arguments are taken by
 * value, so a coroutine keeps its own copy while suspended; addPrintQueue alone takes a reference,
 * because it writes an id back into the caller's job. The shift and typed calls turn a failure
 * into a fallback answer, except getDChange, which throws.
 */
#pragma once

#include "data/sources/remote/db_remote_source.h"

// The back-office table API over the shared DioClient. Holds no state.
class DBRemoteSourceImpl : public DBRemoteSource {
 public:
  static constexpr qint64 kConnectionCheckMs = 10'000;

  QCoro::Task<Rows> getTable(QString table, GetTableOptions options = {}) override;
  QCoro::Task<RowBatch> getTableRows(QString table, GetTableOptions options = {}) override;
  QCoro::Task<Row> createRemoteRow(Row row, QString table) override;
  QCoro::Task<Rows> createRemoteRows(Rows rows, QString table) override;
  QCoro::Task<bool> updateRemoteRow(Row row, QString id, QString table) override;
  QCoro::Task<Row> updateRemoteRowNew(Row row, QString id, QString table) override;
  QCoro::Task<Rows> updateRows(Row changes, Json ids, QString table) override;
  QCoro::Task<Rows> updateMultipleRows(Rows rows, QString table) override;
  QCoro::Task<bool> deleteRow(QString id, QString table) override;
  QCoro::Task<QStringList> getSyncListByDate(QStringList tables) override;
  QCoro::Task<QStringList> getStructure(QString version) override;
  QCoro::Task<bool> checkConnection() override;
  QCoro::Task<QDateTime> getDBDateTime() override;
  QCoro::Task<std::optional<Json>> getReport(QString query) override;
  QCoro::Task<std::optional<Json>> getPaymentSettingsMentioning(QString deviceId) override;

  // One minute, in milliseconds; createDChanges puts it in place of the timeout its target's
  // options came with.
  static constexpr qint64 kShiftCreateMs = 60'000;
  QCoro::Task<Json> createDChanges(QString apId, QString employeeId, QString wpId) override;
  // None means that no shift was found or no reply came. A failed request or a reported error
  // throws, so callers need a handler.
  QCoro::Task<std::optional<DChange>> getDChange(QString condition) override;
  QCoro::Task<std::vector<DURVTransaction>> getTimeCards() override;
  // The report query of the time cards: the newest row of every employee
  // among those dated up to now; a row dated later (scheduled, mistyped, or
  // stamped by a clock ahead) tells nothing of where the employee stands.
  static QString timeCardsQuery();
  // Typed calls (db_remote_source_impl_typed.cpp).
  QCoro::Task<std::optional<SItem>> createSItem(Row row) override;
  // From here to createSClient a new id replaces any that row carries; createSItem alone sends the
  // caller's row unchanged.
  QCoro::Task<std::optional<SPicture>> createSPicture(Row row) override;
  QCoro::Task<std::optional<STimePrice>> createSTimePrice(Row row) override;
  QCoro::Task<std::optional<TMenuItem>> createTMenuItem(Row row) override;
  QCoro::Task<std::optional<TMenuShedule>> createTMenuSchedule(Row row) override;
  QCoro::Task<std::optional<TTimePriceAp>> createTimePriceAp(Row row) override;
  QCoro::Task<std::optional<SMenu>> createMenu(Row row) override;
  QCoro::Task<std::optional<SPrinter>> createSPrinter(Row row) override;
  QCoro::Task<std::optional<SPaymentDevice>> createPaymentDevices(Row row) override;
  QCoro::Task<std::optional<SClient>> createSClient(Row row) override;
  QCoro::Task<ImageUploadResult> addImage(QByteArray image) override;
  QCoro::Task<std::optional<PrintQueue>> addPrintQueue(PrintQueue& job) override;
  QCoro::Task<bool> updatePrintQueue(PrintQueue job) override;
  // True: this terminal's claim was taken. False: another prints the job. None: claims don't apply
  // here, or the outcome is unknown.
  QCoro::Task<std::optional<bool>> claimPrintQueue(QString id, QString claimant) override;
  QCoro::Task<QString> addStarQueue(bool openDrawer, QString mac, QString source64) override;
  QCoro::Task<QStringList> getOrderListToPrintPriority(QString minutes) override;
  QCoro::Task<> sendPush(QString apId, QString text, QString title, QString wpId) override;
  QCoro::Task<bool> updateDeliveryStatus(Row status) override;
};
