/*
 * Takes one device through its first start against the simulated back office, with the use cases
 * resolved from the service registry instead of built by hand. Sign-in yields a token and
 * preferences; these open the local database and feed the query interceptor; then the schema is
 * created and the tables are filled. Each step uses what an earlier one left, so their order
 * matters. The closing checks compare local rows with the account and inspect the requests sent
 * after sign-in.
 */
#include <gtest/gtest.h>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "data/db/dio_client.h"
#include "data/db/dio_client_interceptor.h"
#include "data/db/local_db.h"
#include "domain/usecases/auth/auth.h"
#include "domain/usecases/sync/create_structure.h"
#include "domain/usecases/sync/sync_tables.h"
#include "sync_fixture.h"

namespace {

class EndToEndTest : public SyncFixture {
 protected:
  void SetUp() override {
    // Steps over SyncFixture::SetUp, which would sign in and open the database before the test
    // does so itself.
    BackOfficeFixture::SetUp();  // a device that never signed in
    ServiceRegistry::instance().resetForTests();
    registerServices();
  }
  void TearDown() override {
    ServiceRegistry::instance().resetForTests();
    SyncFixture::TearDown();
  }

  // Takes the first value of each row, so the query should select a single column.
  QStringList column(const QString& sql) {
    QStringList values;
    for (const Row& row : run(LocalDB::instance().rawQuery(sql))) values << json::textForm(row.begin().value());
    return values;
  }
};

TEST_F(EndToEndTest, SignInReceiveTheSchemaPullEveryTableAndHoldTheDemoVenue) {
  // Terminal sign-in, then what the sign-in flow does with its answer.
  const QString token = run(sl<Auth>()->handle("demo.bistro", "demo"));
  ASSERT_FALSE(token.isEmpty());
  run(LocalDB::instance().init(pref("login")));
  sl<DioClient>()->addInterceptor(std::make_shared<QueryParamsInterceptor>(pref("accid"), pref("wpid")));
  // Drops the sign-in traffic, which went out before there was a token or the interceptor, so the
  // loop at the end can demand both of every request left.
  server.clearRequests();

  // After the first PIN: the missing schema, then the full pull that empties first.
  run(sl<CreateStructure>()->handle());
  run(sl<SyncTables>()->handle(true));

  EXPECT_EQ(LocalDB::instance().openPath(), documentsDir() + "/MyAppData/bistro.db");
  for (const QString& table : SyncTables::syncedTables()) {
    // The terminal holds two c_base_config rows fewer than the account; the other tables must
    // match exactly.
    const int expected = account->count(table) - (table == "c_base_config" ? 2 : 0);
    EXPECT_EQ(localCount(table), expected) << table.toStdString();
  }
  EXPECT_EQ(column("SELECT name FROM s_location ORDER BY id"), (QStringList{"Main hall", "Terrace"}));
  EXPECT_EQ(localCount("s_objects", "mark_deleted = '0'"), 12);
  EXPECT_EQ(localCount("s_items", "isgroup = '0' AND product_type = '0'"), 55);
  EXPECT_EQ(localCount("s_modifier", "isgroup = '1'"), 16);
  EXPECT_EQ(column("SELECT fio FROM s_employee ORDER BY id"), (QStringList{"Anna Berg", "Tomas Ruiz", "Mei Chen", "Lena Cook"}));
  EXPECT_EQ(column("SELECT name FROM s_types_of_payment ORDER BY id"), (QStringList{"Cash", "Card", "Gift card"}));
  EXPECT_EQ(localCount("s_structure"), static_cast<int>(account->schema().size()));

  for (const RecordedRequest& request : server.requests()) {
    EXPECT_EQ(request.header("authorization"), "Bearer " + token) << request.path.toStdString();
    EXPECT_EQ(request.query.queryItemValue("acc_id"), "1") << request.path.toStdString();
    EXPECT_EQ(request.query.queryItemValue("wp_id"), "1") << request.path.toStdString();
  }
}

}  // namespace
