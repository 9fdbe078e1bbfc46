#include "data/repositories/db_repository.h"

#include "data/sources/remote/db_remote_source.h"

QCoro::Task<Rows> DBRepository::getRemoteTable(QString table, int, GetTableOptions options) {
  co_return co_await remote_->getTable(std::move(table), std::move(options));
}

QCoro::Task<Row> DBRepository::createRemote(Row row, QString table) {
  co_return co_await remote_->createRemoteRow(std::move(row), std::move(table));
}

QCoro::Task<Rows> DBRepository::createRemoteRows(Rows rows, QString table) {
  co_return co_await remote_->createRemoteRows(std::move(rows), std::move(table));
}

QCoro::Task<bool> DBRepository::updateRemoteRow(Row row, QString id, QString table) {
  co_return co_await remote_->updateRemoteRow(std::move(row), std::move(id), std::move(table));
}

QCoro::Task<Row> DBRepository::updateRemoteRowNew(Row row, QString id, QString table) {
  co_return co_await remote_->updateRemoteRowNew(std::move(row), std::move(id), std::move(table));
}

QCoro::Task<Rows> DBRepository::updateRemoteRows(Row changes, Json ids, QString table) {
  if (!ids.is_array() || ids.empty() || !changes.is_object() || changes.empty()) co_return Rows{};
  co_return co_await remote_->updateRows(std::move(changes), std::move(ids), std::move(table));
}

QCoro::Task<Rows> DBRepository::updateMultipleRemoteRows(Rows rows, QString table) {
  if (rows.empty()) co_return Rows{};
  co_return co_await remote_->updateMultipleRows(std::move(rows), std::move(table));
}

QCoro::Task<bool> DBRepository::deleteRemoteRow(QString id, QString table) {
  co_return co_await remote_->deleteRow(std::move(id), std::move(table));
}

QCoro::Task<QStringList> DBRepository::getSyncListByDate(QStringList tables) {
  co_return co_await remote_->getSyncListByDate(std::move(tables));
}

QCoro::Task<QStringList> DBRepository::getStructure(QString version) {
  co_return co_await remote_->getStructure(std::move(version));
}

QCoro::Task<bool> DBRepository::checkConnection() { co_return co_await remote_->checkConnection(); }

QCoro::Task<std::optional<Json>> DBRepository::getReport(QString query) {
  co_return co_await remote_->getReport(std::move(query));
}

QCoro::Task<QDateTime> DBRepository::getDBDateTime() { co_return co_await remote_->getDBDateTime(); }
