#pragma once

#include "data/sources/local/db_local_source.h"

class DBLocalSourceImpl : public DBLocalSource {
 public:
  // The tables whose rows getRowById turns into records.
  static const QStringList& tablesWithReader();

  QCoro::Task<Rows> getLocalTable(QString table, QString condition = {}, QString order = {},
                                  Json args = Json::array()) override;
  QCoro::Task<std::optional<Row>> getRowById(QString id, QString table) override;
  QCoro::Task<> updateTable(QString table, Rows rows) override;
  QCoro::Task<> updateRow(Row values, QString id, QString table) override;
  QCoro::Task<> deleteRow(QString id, QString table) override;

  QCoro::Task<std::vector<CBaseConfig>> getSettingByName(QString key, std::optional<QString> apid = {},
                                                         bool withoutWpId = false,
                                                         std::optional<QString> wpId = {}) override;
  QCoro::Task<std::vector<CBaseConfig>> getSettingByApidAndName(QString wpId, QString key,
                                                                QString apid) override;
  QCoro::Task<std::vector<CBaseConfig>> getAllLocalSettingsByName(QString key) override;
};
