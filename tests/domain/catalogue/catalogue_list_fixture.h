#pragma once

#include <QTest>

#include "data/repositories/catalogue_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/sync/sync_fixture.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/back_office_bound.h"

// A terminal whose catalogue rows are written here, on the back office and
// in the local copy, as after a pull; the list machines read and write them,
// to the back office.
class CatalogueListFixture : public SyncFixture {
 protected:
  void SetUp() override {
    SyncFixture::SetUp();
    createLocalSchema();
  }

  // An s_items row; an item of category "10" unless the columns say otherwise.
  void row(std::initializer_list<std::pair<const char*, const char*>> columns) {
    Json r = Json{{"isgroup", "0"}, {"mark_deleted", "0"}, {"parentid", "10"}, {"price", "1"}, {"product_type", "0"}};
    for (const auto& [key, value] : columns) r[key] = value;
    const Json stored = run(catalogue->createRemote(r, QStringLiteral("s_items")));
    run(LocalDB::instance().insert(QStringLiteral("s_items"), stored));
  }

  // The "/update" requests since the last clear.
  std::vector<RecordedRequest> updates() const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& r : server.requestsTo("/api/v1.9/update")) found.push_back(r);
    return found;
  }

  void waitForPull() { EXPECT_TRUE(QTest::qWaitFor([&] { return !getsOf("s_items").isEmpty(); }, 10'000)); }

  std::shared_ptr<CatalogueRepository> catalogue = std::make_shared<BackOfficeBound<CatalogueRepositoryImpl>>(
      std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
  std::shared_ptr<SItemOperations> items = std::make_shared<SItemOperations>(catalogue);
  std::shared_ptr<SyncTable> syncTable = std::make_shared<SyncTable>(catalogue, sync);
};
