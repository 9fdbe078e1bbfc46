/*
 * Gives sync tests a signed-in terminal with an open database and the real repositories, wired by
 * hand to local and remote sources. Tests run a pull or an upload through these repositories, then
 * use the helpers to count local rows and to pick out the requests a table caused. A derived
 * fixture that needs tables has to create the schema itself after SetUp.
 */
#pragma once

#include <QTest>

#include <memory>

#include "data/repositories/local_settings_repository_impl.h"
#include "data/repositories/settings_repository_deprecated.h"
#include "data/repositories/sync_repository.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/local/sync_local_source.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/settings_remote_source.h"
#include "data/sources/remote/upload_remote_source.h"
#include "support/back_office_fixture.h"
#include "support/wait_bound.h"

// A signed-in demo terminal with its local database open.
class SyncFixture : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
  }

  // The condition is pasted into the SQL as it stands, so values need their own quotes. count(*)
  // returns one row even for an empty table, which is why front() needs no check.
  int localCount(const QString& table, const QString& where = {}) {
    const Rows rows = run(LocalDB::instance().rawQuery(QStringLiteral("SELECT count(*) AS n FROM ") + table +
                                                       (where.isEmpty() ? QString() : " WHERE " + where)));
    return rows.front()["n"].get<int>();
  }

  // Keeps the order of arrival, so last() is the table's latest request.
  QList<RecordedRequest> getsOf(const QString& table) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server.requestsTo("/api/v1.9/get")) {
      if (r.json().value("table", "") == table.toStdString()) found << r;
    }
    return found;
  }

  // The default argument is evaluated at the call, so `where` carries the line of the waiting test
  // and not a line in this helper.
  template <typename Done>
  void spinUntil(const Done& done, std::source_location where = std::source_location::current()) {
    waitUntilHolds(done, where);
  }

  std::shared_ptr<LocalSettingsRepository> repository = std::make_shared<LocalSettingsRepositoryImpl>(
      std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
  std::shared_ptr<SyncRepository> sync =
      std::make_shared<SyncRepositoryImpl>(
      std::make_shared<SyncLocalSource>(LocalDB::instance()), std::make_shared<UploadRemoteSource>());
  std::shared_ptr<SettingsRepositoryDeprecated> settings =
      std::make_shared<SettingsRepositoryDeprecatedImpl>(std::make_shared<SettingsRemoteSource>());
};
