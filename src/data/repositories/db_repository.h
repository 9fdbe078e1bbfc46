#pragma once

#include <memory>

#include "data/sources/local/db_local_source.h"

class DBRemoteSource;

// The repository facade over the local and the remote source: every member
// forwards to one source operation with the same arguments.
class DBRepository {
 public:
  virtual ~DBRepository() = default;

  virtual QCoro::Task<Rows> getLocalTable(QString table, QString customCondition = {}, QString orderBy = {},
                                          Json args = Json::array()) = 0;
  virtual QCoro::Task<std::optional<Row>> getRowById(QString id, QString table) = 0;
  virtual QCoro::Task<> updateLocalTable(QString table, Rows rows) = 0;
  virtual QCoro::Task<> updateLocalRow(Row values, QString id, QString table) = 0;
  virtual QCoro::Task<> deleteLocalRow(QString id, QString table) = 0;

  virtual QCoro::Task<std::vector<CBaseConfig>> getSettingByName(QString key, std::optional<QString> apid = {},
                                                                 bool withoutWpId = false,
                                                                 std::optional<QString> wpId = {}) = 0;
  virtual QCoro::Task<std::vector<CBaseConfig>> getSettingByApidAndName(QString wpId, QString key,
                                                                        QString apid) = 0;
  virtual QCoro::Task<std::vector<CBaseConfig>> getAllLocalSettingsByName(QString key) = 0;
};

class DBRepositoryImpl : public DBRepository {
 public:
  DBRepositoryImpl(std::shared_ptr<DBLocalSource> local, std::shared_ptr<DBRemoteSource> remote);

  DBLocalSource& local() const { return *local_; }
  DBRemoteSource* remote() const { return remote_.get(); }

  QCoro::Task<Rows> getLocalTable(QString table, QString customCondition = {}, QString orderBy = {},
                                  Json args = Json::array()) override;
  QCoro::Task<std::optional<Row>> getRowById(QString id, QString table) override;
  QCoro::Task<> updateLocalTable(QString table, Rows rows) override;
  QCoro::Task<> updateLocalRow(Row values, QString id, QString table) override;
  QCoro::Task<> deleteLocalRow(QString id, QString table) override;

  QCoro::Task<std::vector<CBaseConfig>> getSettingByName(QString key, std::optional<QString> apid = {},
                                                         bool withoutWpId = false,
                                                         std::optional<QString> wpId = {}) override;
  QCoro::Task<std::vector<CBaseConfig>> getSettingByApidAndName(QString wpId, QString key,
                                                                QString apid) override;
  QCoro::Task<std::vector<CBaseConfig>> getAllLocalSettingsByName(QString key) override;

 private:
  std::shared_ptr<DBLocalSource> local_;
  std::shared_ptr<DBRemoteSource> remote_;
};
