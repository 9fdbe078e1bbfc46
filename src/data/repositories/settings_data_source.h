#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/c_base_config.h"
#include "data/models/settings_dto.h"

class DBRepository;
class LocalDB;

// The layered settings rows of `c_base_config`: local reads that resolve a
// key for a sales point and workplace, and the back-office writes of one
// row. Every value reaches SQL as a bound parameter.
class SettingsDataSourceImpl {
 public:
  SettingsDataSourceImpl(std::shared_ptr<DBRepository> tables, LocalDB& db);

  // The most specific live row of the key for workplace W of sales point A:
  // W's own row, then A's, then the account's. An empty key throws
  // FieldCannotBeEmpty before any query.
  QCoro::Task<std::optional<CBaseConfig>> getSettingByKeyName(QString keyName, QString apId, QString wpId);
  // The same over deleted rows too; at equal ids a live row comes first.
  QCoro::Task<std::optional<CBaseConfig>> getSettingByKeyNameIncludeDeleted(QString keyName, QString apId,
                                                                            QString wpId);
  // The live row of that id; throws std::out_of_range when there is none.
  QCoro::Task<CBaseConfig> getSettingById(QString id);

  // Back-office writes; each answers the stored row.
  QCoro::Task<CBaseConfig> createSetting(CreateSettingsDto dto);
  QCoro::Task<CBaseConfig> updateSettings(QString id, UpdateSettingsDto dto);
  QCoro::Task<CBaseConfig> deleteSettingById(QString id);

  // Local upsert of rows the back office answered with.
  QCoro::Task<> updateLocalSettingsForSync(std::vector<CBaseConfig> rows);

 private:
  QCoro::Task<std::optional<CBaseConfig>> resolve(QString keyName, QString apId, QString wpId, bool withDeleted);

  std::shared_ptr<DBRepository> tables_;
  LocalDB& db_;
};
