#include "data/repositories/db_repository_impl.h"

#include "data/models/print_queue.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/remote_db.h"

DBRepositoryImpl::DBRepositoryImpl(std::shared_ptr<DBLocalSourceImpl> local,
                                   std::shared_ptr<DBRemoteSource> remote)
    : local_(std::move(local)), remote_(std::move(remote)) {}

DBRepositoryImpl::~DBRepositoryImpl() = default;

QCoro::Task<Rows> DBRepositoryImpl::getRemoteTable(QString table, int, GetTableOptions options) {
  co_return co_await remote_->getTable(std::move(table), std::move(options));
}

QCoro::Task<RowBatch> DBRepositoryImpl::getRemoteRows(QString table, GetTableOptions options) {
  co_return co_await remote_->getTableRows(std::move(table), std::move(options));
}

QCoro::Task<Row> DBRepositoryImpl::createRemote(Row row, QString table) {
  co_return co_await remote_->createRemoteRow(std::move(row), std::move(table));
}

QCoro::Task<Rows> DBRepositoryImpl::createRemoteRows(Rows rows, QString table) {
  co_return co_await remote_->createRemoteRows(std::move(rows), std::move(table));
}

QCoro::Task<bool> DBRepositoryImpl::updateRemoteRow(Row row, QString id, QString table) {
  co_return co_await remote_->updateRemoteRow(std::move(row), std::move(id), std::move(table));
}

QCoro::Task<Row> DBRepositoryImpl::updateRemoteRowNew(Row row, QString id, QString table) {
  co_return co_await remote_->updateRemoteRowNew(std::move(row), std::move(id), std::move(table));
}

QCoro::Task<Rows> DBRepositoryImpl::updateRemoteRows(Row changes, Json ids, QString table) {
  if (!ids.is_array() || ids.empty() || !changes.is_object() || changes.empty()) co_return Rows{};
  co_return co_await remote_->updateRows(std::move(changes), std::move(ids), std::move(table));
}

QCoro::Task<Rows> DBRepositoryImpl::updateMultipleRemoteRows(Rows rows, QString table) {
  if (rows.empty()) co_return Rows{};
  co_return co_await remote_->updateMultipleRows(std::move(rows), std::move(table));
}

QCoro::Task<bool> DBRepositoryImpl::deleteRemoteRow(QString id, QString table) {
  co_return co_await remote_->deleteRow(std::move(id), std::move(table));
}

QCoro::Task<QStringList> DBRepositoryImpl::getSyncListByDate(QStringList tables) {
  co_return co_await remote_->getSyncListByDate(std::move(tables));
}

QCoro::Task<QStringList> DBRepositoryImpl::getStructure(QString version) {
  co_return co_await remote_->getStructure(std::move(version));
}

QCoro::Task<bool> DBRepositoryImpl::checkConnection() {
  co_return co_await remote_->checkConnection();
}

QCoro::Task<std::optional<Json>> DBRepositoryImpl::getReport(QString query) {
  co_return co_await remote_->getReport(std::move(query));
}

QCoro::Task<QDateTime> DBRepositoryImpl::getDBDateTime() {
  co_return co_await remote_->getDBDateTime();
}

QCoro::Task<Rows> DBRepositoryImpl::getLocalTable(QString table, QString customCondition, QString orderBy,
                                                  Json args) {
  co_return co_await local_->getLocalTable(std::move(table), std::move(customCondition), std::move(orderBy),
                                           std::move(args));
}

QCoro::Task<std::optional<Row>> DBRepositoryImpl::getRowById(QString id, QString table) {
  co_return co_await local_->getRowById(std::move(id), std::move(table));
}

QCoro::Task<> DBRepositoryImpl::updateLocalTable(QString table, Rows rows) {
  co_await local_->updateTable(std::move(table), std::move(rows));
}

QCoro::Task<> DBRepositoryImpl::updateLocalRows(QString table, RowBatch rows) {
  co_await local_->updateTable(std::move(table), std::move(rows));
}

QCoro::Task<> DBRepositoryImpl::updateLocalRow(Row values, QString id, QString table) {
  co_await local_->updateRow(std::move(values), std::move(id), std::move(table));
}

QCoro::Task<> DBRepositoryImpl::deleteLocalRow(QString id, QString table) {
  co_await local_->deleteRow(std::move(id), std::move(table));
}

QCoro::Task<Rows> DBRepositoryImpl::getRightsByEmployeeId(QString employeeId, QStringList rightNames) {
  co_return co_await local_->getRightsByEmployeeId(std::move(employeeId), std::move(rightNames));
}

QCoro::Task<ImageUploadResult> DBRepositoryImpl::addImage(QByteArray image) {
  return remote_->addImage(std::move(image));
}

QCoro::Task<std::optional<PrintQueue>> DBRepositoryImpl::addPrintQueue(PrintQueue& job) {
  return remote_->addPrintQueue(job);
}

QCoro::Task<bool> DBRepositoryImpl::updatePrintQueue(PrintQueue job) {
  return remote_->updatePrintQueue(std::move(job));
}

QCoro::Task<std::optional<bool>> DBRepositoryImpl::claimPrintQueue(QString id, QString claimant) {
  return remote_->claimPrintQueue(std::move(id), std::move(claimant));
}

QCoro::Task<QString> DBRepositoryImpl::addStarQueue(bool openDrawer, QString mac, QString source64) {
  return remote_->addStarQueue(openDrawer, std::move(mac), std::move(source64));
}

QCoro::Task<QStringList> DBRepositoryImpl::getOrderListToPrintPriority(QString minutes) {
  return remote_->getOrderListToPrintPriority(std::move(minutes));
}

QCoro::Task<> DBRepositoryImpl::sendPush(QString apId, QString text, QString title, QString wpId) {
  return remote_->sendPush(std::move(apId), std::move(text), std::move(title), std::move(wpId));
}

QCoro::Task<bool> DBRepositoryImpl::updateDeliveryStatus(Row status) {
  return remote_->updateDeliveryStatus(std::move(status));
}

bool DBRepositoryImpl::writesToLocalServer() const { return RemoteDB::pointsAtLocalServer(); }
