#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"

class DBLocalSourceImpl;
class DBRemoteSource;
struct CBaseConfig;

// The repository facade over the local and the remote source: every member
// forwards to one source operation with the same arguments. Members are
// grouped by area; each area's members are defined in its own source file
// (db_repository_<area>.cpp).
class DBRepository {
 public:
  DBRepository(std::shared_ptr<DBLocalSourceImpl> local, std::shared_ptr<DBRemoteSource> remote);
  virtual ~DBRepository();

  DBLocalSourceImpl& local() const { return *local_; }
  DBRemoteSource* remote() const { return remote_.get(); }

  // --- generic local access (db_repository.cpp) ---
  QCoro::Task<Rows> getLocalTable(QString table, QString customCondition = {}, QString orderBy = {},
                                  Json args = Json::array());
  QCoro::Task<std::optional<Row>> getRowById(QString id, QString table);
  QCoro::Task<> updateLocalTable(QString table, Rows rows);
  QCoro::Task<> updateLocalRow(Row values, QString id, QString table);
  QCoro::Task<> deleteLocalRow(QString id, QString table);

  // --- settings (db_repository.cpp) ---
  QCoro::Task<std::vector<CBaseConfig>> getSettingByName(QString key, std::optional<QString> apid = {},
                                                         bool withoutWpId = false,
                                                         std::optional<QString> wpId = {});
  QCoro::Task<std::vector<CBaseConfig>> getSettingByApidAndName(QString wpId, QString key, QString apid);
  QCoro::Task<std::vector<CBaseConfig>> getAllLocalSettingsByName(QString key);

 protected:
  std::shared_ptr<DBLocalSourceImpl> local_;
  std::shared_ptr<DBRemoteSource> remote_;
};

// The registered implementation of DBRepository.
class DBRepositoryImpl : public DBRepository {
 public:
  using DBRepository::DBRepository;
};
