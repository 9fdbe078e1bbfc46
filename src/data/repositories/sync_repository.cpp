#include "data/repositories/sync_repository.h"

#include "data/sources/local/sync_local_source.h"
#include "data/sources/remote/employee_loader.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/upload_remote_source.h"

SyncRepositoryImpl::SyncRepositoryImpl(std::shared_ptr<SyncLocalSource> local,
                                       std::shared_ptr<UploadRemoteSource> upload)
    : local_(std::move(local)), upload_(std::move(upload)) {}

QCoro::Task<bool> SyncRepositoryImpl::tableExists(QString table) {
  co_return co_await local_->tableExists(std::move(table));
}

QCoro::Task<bool> SyncRepositoryImpl::hasUploadMarker(QString table) {
  co_return co_await local_->hasUploadMarker(std::move(table));
}

QCoro::Task<qint64> SyncRepositoryImpl::schemaObjectCount() {
  co_return co_await local_->schemaObjectCount();
}

QCoro::Task<> SyncRepositoryImpl::createStructureTable() {
  co_await local_->createStructureTable();
}

QCoro::Task<QString> SyncRepositoryImpl::structureVersion() {
  co_return co_await local_->structureVersion();
}

QCoro::Task<> SyncRepositoryImpl::applyStructure(QStringList statements, QString version) {
  co_await local_->applyStructure(std::move(statements), std::move(version));
}

QCoro::Task<> SyncRepositoryImpl::ensureLocalAdditions() {
  co_await local_->ensureLocalAdditions();
}

QCoro::Task<std::optional<QString>> SyncRepositoryImpl::newestChangeTime(QString table) {
  co_return co_await local_->newestChangeTime(std::move(table));
}

QCoro::Task<std::optional<QString>> SyncRepositoryImpl::newestChangeTimeUpTo(QString table, QString ceiling) {
  co_return co_await local_->newestChangeTimeUpTo(std::move(table), std::move(ceiling));
}

QCoro::Task<> SyncRepositoryImpl::replaceTable(QString table, RowBatch rows) {
  co_await local_->replaceTable(std::move(table), std::move(rows));
}

QCoro::Task<> SyncRepositoryImpl::pruneDeletionMarks() {
  co_await local_->pruneDeletionMarks();
}

QCoro::Task<> SyncRepositoryImpl::clearTable(QString table) {
  co_await local_->clearTable(std::move(table));
}

QCoro::Task<Rows> SyncRepositoryImpl::unsentRows(QString table) {
  co_return co_await local_->unsentRows(std::move(table));
}

QCoro::Task<Rows> SyncRepositoryImpl::newRows(QString table, int limit) {
  co_return co_await local_->newRows(std::move(table), limit);
}

QCoro::Task<Rows> SyncRepositoryImpl::changedRows(QString table) {
  co_return co_await local_->changedRows(std::move(table));
}

QCoro::Task<> SyncRepositoryImpl::setMarker(QString table, QString marker, Row row) {
  co_await local_->setMarker(std::move(table), std::move(marker), std::move(row));
}

QCoro::Task<> SyncRepositoryImpl::markUploaded(QString table, Rows rows) {
  co_await local_->markUploaded(std::move(table), std::move(rows));
}

QCoro::Task<> SyncRepositoryImpl::pruneUploadedLogs(QString table, QString now, double ageHours) {
  co_await local_->pruneUploadedLogs(std::move(table), std::move(now), ageHours);
}

QCoro::Task<Rows> SyncRepositoryImpl::allRows(QString table) {
  co_return co_await local_->allRows(std::move(table));
}

QCoro::Task<Rows> SyncRepositoryImpl::orderLines(QString orderId) {
  co_return co_await local_->orderLines(std::move(orderId));
}

QCoro::Task<Rows> SyncRepositoryImpl::orderPayments(QString orderId) {
  co_return co_await local_->orderPayments(std::move(orderId));
}

QCoro::Task<Rows> SyncRepositoryImpl::lineTaxes(QString lineId) {
  co_return co_await local_->lineTaxes(std::move(lineId));
}

QCoro::Task<Rows> SyncRepositoryImpl::lineCookingTimes(QString lineId) {
  co_return co_await local_->lineCookingTimes(std::move(lineId));
}

QCoro::Task<Rows> SyncRepositoryImpl::rowsWhere(QString table, QString condition, QString value) {
  co_return co_await local_->rowsWhere(std::move(table), std::move(condition), std::move(value));
}

QCoro::Task<bool> SyncRepositoryImpl::createRows(QString table, Rows rows) {
  co_return co_await upload_->createRows(std::move(table), std::move(rows));
}

QCoro::Task<bool> SyncRepositoryImpl::updateRow(QString table, Row row) {
  co_return co_await upload_->updateRow(std::move(table), std::move(row));
}

QCoro::Task<bool> SyncRepositoryImpl::sendShift(Row data, bool create) {
  co_return co_await upload_->sendShift(std::move(data), create);
}

QCoro::Task<bool> SyncRepositoryImpl::addLocalServerDump(QByteArray bytes) {
  co_return co_await upload_->addLocalServerDump(std::move(bytes));
}

QCoro::Task<> SyncRepositoryImpl::chooseEndpoint() {
  co_await RemoteDB::setEndpoint();
}

QCoro::Task<> SyncRepositoryImpl::loadEmployee(std::optional<QString> id) {
  co_await EmployeeLoader::init(std::move(id));
}
