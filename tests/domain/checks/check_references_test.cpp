#include <gtest/gtest.h>

#include "data/db/local_db.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/checks/check_references.h"
#include "support/orders_back_office_fixture.h"

namespace {

// The demo venue's catalogue copied into the terminal's local database.
class CheckReferencesTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    openLocalDb();
    createLocalSchema();
    for (const char* table : {"s_items", "s_modifier", "s_modificator_s_items", "s_pictures"}) {
      for (const Json& row : account->rows(QString::fromLatin1(table))) {
        run(LocalDB::instance().insert(QString::fromLatin1(table), row));
      }
    }
  }

  void checkModifiers() {
    CheckReferences check(std::make_shared<CatalogueRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                                    std::make_shared<DBRemoteSourceImpl>()));
    run(check.checkModifiers());
  }

  static Json orphan(const char* id, const char* groupId, const Json& modifierId) {
    return Json{{"id", id},         {"parentid", groupId}, {"isgroup", "0"},
                {"name", "Orphan"}, {"mark_deleted", "0"}, {"modifier_id", modifierId}};
  }
};

TEST_F(CheckReferencesTest, ModifiersWithoutLinkedItemAreCountedInOneEntry) {
  checkModifiers();
  EXPECT_EQ(log->entries, QStringList());  // the demo venue is clean

  run(LocalDB::instance().insert(QStringLiteral("s_modifier"), orphan("690", "500", "0")));
  run(LocalDB::instance().insert(QStringLiteral("s_modifier"), orphan("691", "501", "0")));
  // A removed child and a child of a group linked to no item are not counted.
  Json removed = orphan("692", "500", "0");
  removed["mark_deleted"] = "1";
  run(LocalDB::instance().insert(QStringLiteral("s_modifier"), removed));
  run(LocalDB::instance().insert(
      QStringLiteral("s_modifier"),
      Json{{"id", "590"}, {"parentid", "0"}, {"isgroup", "1"}, {"mark_deleted", "0"}}));
  run(LocalDB::instance().insert(QStringLiteral("s_modifier"), orphan("693", "590", "0")));
  checkModifiers();
  EXPECT_EQ(
      log->entries,
      QStringList{"CheckReferences/check modifiers: Local database has 2 modifiers without linked item"});
}

}  // namespace
