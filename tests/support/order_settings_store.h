#pragma once

#include <memory>
#include <optional>

#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository_impl.h"
#include "data/repositories/settings_data_source.h"
#include "data/repositories/settings_repository.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/settings/app_settings.h"
#include "support/back_office_account.h"
#include "support/temp_profile.h"

// One `c_base_config` row in the back office and in the open local database
// alike.
inline void seedSettingRow(BackOfficeAccount& account, const char* id, const char* key, const char* value,
                           const char* ap, const char* wp, bool deleted = false) {
  const Json row{{"id", id},   {"key_name", key}, {"key_value", value},
                 {"ap_id", ap}, {"wp_id", wp},    {"mark_deleted", deleted ? "1" : "0"}};
  account.putRows(QStringLiteral("c_base_config"), Json::array({row}));
  run(LocalDB::instance().rawUpdate(
      QStringLiteral("INSERT INTO c_base_config (id, key_name, key_value, ap_id, wp_id, mark_deleted) "
                     "VALUES (?, ?, ?, ?, ?, ?)"),
      Json::array({id, key, value, ap, wp, deleted ? 1 : 0})));
}

// The layered settings store over the open local database and the signed-in
// back office, for screens that follow the order settings it loads.
struct OrderSettingsStore {
  std::shared_ptr<DBRepository> tables = std::make_shared<DBRepositoryImpl>(
      std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
  std::shared_ptr<SettingsRepositoryImpl> repository = std::make_shared<SettingsRepositoryImpl>(
      std::make_shared<SettingsDataSourceImpl>(tables, LocalDB::instance()), SharedDB::instance(),
      [tables = tables]() -> QCoro::Task<> { co_await tables->getRemoteTable(QStringLiteral("c_base_config")); });

  // The order settings of workplace 12 of sales point 7.
  std::shared_ptr<SettingsOrder> load() {
    return std::make_shared<SettingsOrder>(
        run(SettingsOrder::create(repository, QStringLiteral("7"), QStringLiteral("12"))));
  }

  // The notice of another workplace that inserted the row `id`.
  void publishInserted(const char* id) {
    MesSocket notice;
    notice.wpid = QStringLiteral("13");
    notice.data = Json::array({"c_base_config"});
    notice.details = Json{{"c_base_config", {{"insert", Json::array({Json{{"id", id}}})}}}};
    run(repository->handleSocketMessage(notice));
  }
};
