#pragma once

#include <memory>

#include "data/repositories/db_repository.h"
#include "data/sources/remote/db_remote_source.h"

class DBLocalSourceImpl;

// DBRepository over the local and the remote source: every member forwards
// to one source operation with the same arguments. The area repositories
// derive from it for the shared table access and keep the sources for their
// own reads.
class DBRepositoryImpl : public virtual DBRepository {
 public:
  DBRepositoryImpl(std::shared_ptr<DBLocalSourceImpl> local, std::shared_ptr<DBRemoteSource> remote);
  ~DBRepositoryImpl() override;

  QCoro::Task<Rows> getRemoteTable(QString table, int page = 0, GetTableOptions options = {}) override;
  QCoro::Task<RowBatch> getRemoteRows(QString table, GetTableOptions options) override;
  QCoro::Task<Row> createRemote(Row row, QString table) override;
  QCoro::Task<Rows> createRemoteRows(Rows rows, QString table) override;
  QCoro::Task<bool> updateRemoteRow(Row row, QString id, QString table) override;
  QCoro::Task<Row> updateRemoteRowNew(Row row, QString id, QString table) override;
  QCoro::Task<Rows> updateRemoteRows(Row changes, Json ids, QString table) override;
  QCoro::Task<Rows> updateMultipleRemoteRows(Rows rows, QString table) override;
  QCoro::Task<bool> deleteRemoteRow(QString id, QString table) override;
  QCoro::Task<QStringList> getSyncListByDate(QStringList tables) override;
  QCoro::Task<QStringList> getStructure(QString version) override;
  QCoro::Task<bool> checkConnection() override;
  QCoro::Task<std::optional<Json>> getReport(QString query) override;
  QCoro::Task<QDateTime> getDBDateTime() override;

  QCoro::Task<Rows> getLocalTable(QString table, QString customCondition = {}, QString orderBy = {},
                                  Json args = Json::array()) override;
  QCoro::Task<std::optional<Row>> getRowById(QString id, QString table) override;
  QCoro::Task<> updateLocalTable(QString table, Rows rows) override;
  QCoro::Task<> updateLocalRows(QString table, RowBatch rows) override;
  QCoro::Task<> updateLocalRow(Row values, QString id, QString table) override;
  QCoro::Task<> deleteLocalRow(QString id, QString table) override;

  QCoro::Task<Rows> getRightsByEmployeeId(QString employeeId, QStringList rightNames) override;
  bool writesToLocalServer() const override;

  QCoro::Task<ImageUploadResult> addImage(QByteArray image) override;
  QCoro::Task<std::optional<PrintQueue>> addPrintQueue(PrintQueue& job) override;
  QCoro::Task<bool> updatePrintQueue(PrintQueue job) override;
  QCoro::Task<std::optional<bool>> claimPrintQueue(QString id, QString claimant) override;
  QCoro::Task<QString> addStarQueue(bool openDrawer, QString mac, QString source64 = {}) override;
  QCoro::Task<QStringList> getOrderListToPrintPriority(QString minutes) override;
  QCoro::Task<> sendPush(QString apId, QString text, QString title, QString wpId = {}) override;
  QCoro::Task<bool> updateDeliveryStatus(Row status) override;

 protected:
  std::shared_ptr<DBLocalSourceImpl> local_;
  std::shared_ptr<DBRemoteSource> remote_;
};
