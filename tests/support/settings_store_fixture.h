#pragma once

#include <QCoreApplication>

#include <memory>

#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository_impl.h"
#include "data/repositories/settings_repository.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/repositories/settings_data_source.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "support/back_office_fixture.h"
#include "support/order_settings_store.h"

// The layered settings store over a real local database and the simulated
// back office; this device is workplace 12 of sales point 7. The store's
// pull of `c_base_config` is a "/get" of the table, counted in `pulls`.
class SettingsStoreFixture : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    setPref(QStringLiteral("apid"), QStringLiteral("7"));
    setPref(QStringLiteral("wpid"), QStringLiteral("12"));
    openLocalDb();
    createLocalSchema();
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
    tables = std::make_shared<DBRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                std::make_shared<DBRemoteSourceImpl>());
    source = std::make_shared<SettingsDataSourceImpl>(tables, LocalDB::instance());
    repository = std::make_shared<SettingsRepositoryImpl>(source, SharedDB::instance(), [this]() -> QCoro::Task<> {
      ++pulls;
      co_await tables->getRemoteTable(QStringLiteral("c_base_config"));
    });
  }

  // One row in the back office and in the local table alike.
  void seed(const char* id, const char* value, const char* ap, const char* wp, bool deleted = false,
            const char* key = "print.merchant_copy") {
    seedSettingRow(*account, id, key, value, ap, wp, deleted);
  }

  // The back office's row of that id (null when there is none).
  Json backOffice(const QString& id) {
    const Json rows = account->rows(QStringLiteral("c_base_config"), QStringLiteral("id = '%1'").arg(id));
    return rows.empty() ? Json() : rows[0];
  }

  // The back office's rows of a key.
  Json backOfficeRowsOf(const char* key) {
    return account->rows(QStringLiteral("c_base_config"), QStringLiteral("key_name = '%1'").arg(QLatin1String(key)));
  }

  std::shared_ptr<DBRepository> tables;
  std::shared_ptr<SettingsDataSourceImpl> source;
  std::shared_ptr<SettingsRepositoryImpl> repository;
  int pulls = 0;
};
