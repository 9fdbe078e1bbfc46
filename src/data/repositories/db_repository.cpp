#include "data/repositories/db_repository.h"

#include "data/models/c_base_config.h"
#include "data/sources/remote/db_remote_source.h"

DBRepositoryImpl::DBRepositoryImpl(std::shared_ptr<DBLocalSource> local, std::shared_ptr<DBRemoteSource> remote)
    : local_(std::move(local)), remote_(std::move(remote)) {}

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

QCoro::Task<> DBRepositoryImpl::updateLocalRow(Row values, QString id, QString table) {
  co_await local_->updateRow(std::move(values), std::move(id), std::move(table));
}

QCoro::Task<> DBRepositoryImpl::deleteLocalRow(QString id, QString table) {
  co_await local_->deleteRow(std::move(id), std::move(table));
}

QCoro::Task<std::vector<CBaseConfig>> DBRepositoryImpl::getSettingByName(QString key, std::optional<QString> apid,
                                                                         bool withoutWpId,
                                                                         std::optional<QString> wpId) {
  co_return co_await local_->getSettingByName(std::move(key), std::move(apid), withoutWpId, std::move(wpId));
}

QCoro::Task<std::vector<CBaseConfig>> DBRepositoryImpl::getSettingByApidAndName(QString wpId, QString key,
                                                                                QString apid) {
  co_return co_await local_->getSettingByApidAndName(std::move(wpId), std::move(key), std::move(apid));
}

QCoro::Task<std::vector<CBaseConfig>> DBRepositoryImpl::getAllLocalSettingsByName(QString key) {
  co_return co_await local_->getAllLocalSettingsByName(std::move(key));
}
