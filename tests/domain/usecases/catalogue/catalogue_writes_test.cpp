#include <gtest/gtest.h>

#include <functional>

#include "data/models/s_menu.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/repositories/staff_repository_impl.h"
#include "data/repositories/venue_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/usecases/sync/sync_fixture.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"

namespace {

class CatalogueWritesTest : public SyncFixture {
 protected:
  void SetUp() override {
    SyncFixture::SetUp();
    createLocalSchema();
    server.clearRequests();
  }

  // The requests sent to the table API, in order.
  QList<RecordedRequest> tableRequests() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server.requests()) {
      if (r.path.endsWith("/create") || r.path.endsWith("/update") || r.path.endsWith("/delete")) found << r;
    }
    return found;
  }

  void insertLocal(const char* table, const Json& row) { run(LocalDB::instance().insert(QLatin1String(table), row)); }

  std::shared_ptr<DBLocalSourceImpl> local = std::make_shared<DBLocalSourceImpl>();
  std::shared_ptr<DBRemoteSource> remote = std::make_shared<DBRemoteSourceImpl>();
  std::shared_ptr<CatalogueRepository> catalogue = std::make_shared<CatalogueRepositoryImpl>(local, remote);
  std::shared_ptr<VenueRepository> venue = std::make_shared<VenueRepositoryImpl>(local, remote);
  std::shared_ptr<StaffRepository> staff = std::make_shared<StaffRepositoryImpl>(local, remote);
};

using Call = std::function<void(std::shared_ptr<CatalogueRepository>)>;

struct WriteCase {
  const char* name;
  Call call;
  const char* method;
  const char* path;
  const char* table;
};

TEST_F(CatalogueWritesTest, EachEditReachesTheTableApiWithItsFixedTable) {
  const Row changes = Json{{"name", "Renamed"}};
  const WriteCase cases[] = {
      {"createItem", [](auto r) { run(SItemOperations(r).createItem(Json{{"id", "0"}, {"name", "New"}, {"price", "1"}})); },
       "POST", "/create", "s_items"},
      {"updateItem", [&](auto r) { run(SItemOperations(r).updateItem(changes, "2000")); }, "PUT", "/update", "s_items"},
      {"updateItems",
       [](auto r) { run(SItemOperations(r).updateItems({Json{{"id", "2000"}, {"sortindex", "3"}}, Json{{"id", "2001"}}})); },
       "PUT", "/update", "s_items"},
      {"CreateRemoteStopList", [](auto r) { run(CreateRemoteStopList(r).handle(SStopList::fromJson(Json{{"menu_item_id", "2000"}}))); },
       "POST", "/create", "s_stop_list"},
      {"UpdateRemoteStopList", [&](auto r) { run(UpdateRemoteStopList(r).handle(changes, "1")); }, "PUT", "/update",
       "s_stop_list"},
      {"CreateRemoteModifierGroup",
       [](auto r) { run(CreateRemoteModifierGroup(r).handle(SModifier::fromJson(Json{{"id", "77"}, {"isgroup", "1"}}))); },
       "POST", "/create", "s_modifier"},
      {"UpdateRemoteModifierGroup", [&](auto r) { run(UpdateRemoteModifierGroup(r).handle(changes, "1")); }, "PUT",
       "/update", "s_modifier"},
      {"CreateRemoteModifier",
       [](auto r) { run(CreateRemoteModifier(r).handle(SModifierItem::fromJson(Json{{"id", "0"}, {"itemid", "2000"}}))); },
       "POST", "/create", "s_modificator_s_items"},
      {"DeleteRemoteModifierItem", [](auto r) { run(DeleteRemoteModifierItem(r).handle("1")); }, "PUT", "/update",
       "s_modificator_s_items"},
      {"updateMultipleRemoteModiferItem",
       [](auto r) { run(SModifierItemActions(r).updateMultipleRemoteModiferItem({Json{{"id", "700"}, {"sortindex", "2"}}})); },
       "PUT", "/update", "s_modificator_s_items"},
      {"CreateRemotePictures", [](auto r) { run(CreateRemotePictures(r).handle(Json{{"name", "a.png"}})); }, "POST",
       "/create", "s_pictures"},
      {"UpdateRemotePictures", [&](auto r) { run(UpdateRemotePictures(r).handle(changes, "1")); }, "PUT", "/update",
       "s_pictures"},
      {"DeleteRemotePictures", [](auto r) { run(DeleteRemotePictures(r).handle("1")); }, "PUT", "/delete", "s_pictures"},
      {"CreateRemoteMenu", [](auto r) { run(CreateRemoteMenu(r).handle(Json{{"name", "Lunch"}})); }, "POST", "/create",
       "s_menu"},
      {"UpdateRemoteSMenu", [&](auto r) { run(UpdateRemoteSMenu(r).handle(changes, "1")); }, "PUT", "/update", "s_menu"},
      {"CreateRemoteTMenuItem", [](auto r) { run(CreateRemoteTMenuItem(r).handle(Json{{"menuid", "1"}})); }, "POST",
       "/create", "t_menu_items"},
      {"UpdateRemoteTMenuItems", [&](auto r) { run(UpdateRemoteTMenuItems(r).handle(changes, "1")); }, "PUT", "/update",
       "t_menu_items"},
      {"DeleteRemoteTMenuItem", [](auto r) { run(DeleteRemoteTMenuItem(r).handle("1")); }, "PUT", "/delete",
       "t_menu_items"},
      {"CreateRemoteTMenuSchedule", [](auto r) { run(CreateRemoteTMenuSchedule(r).handle(Json{{"s_menu_id", "1"}})); },
       "POST", "/create", "t_menu_schedule"},
      {"UpdateRemoteTMenuSchedule", [&](auto r) { run(UpdateRemoteTMenuSchedule(r).handle(changes, "1")); }, "PUT",
       "/update", "t_menu_schedule"},
      {"CreateRemoteSTimePrice", [](auto r) { run(CreateRemoteSTimePrice(r).handle(Json{{"name", "Brunch"}})); }, "POST",
       "/create", "s_time_price"},
      {"UpdateRemoteSTimePrice", [&](auto r) { run(UpdateRemoteSTimePrice(r).handle(changes, "1")); }, "PUT", "/update",
       "s_time_price"},
      {"CreateRemoteTTimePriceAp", [](auto r) { run(CreateRemoteTTimePriceAp(r).handle(Json{{"timepriceid", "1"}})); },
       "POST", "/create", "t_time_price_ap"},
      {"DeleteRemoteSTimePriceAp", [](auto r) { run(DeleteRemoteSTimePriceAp(r).handle("1")); }, "PUT", "/delete",
       "t_time_price_ap"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    c.call(catalogue);
    const QList<RecordedRequest> sent = tableRequests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, c.method);
    EXPECT_EQ(sent[0].path, QStringLiteral("/api/v1.9") + c.path);
    EXPECT_EQ(sent[0].json()["table"], c.table);
  }
}

TEST_F(CatalogueWritesTest, UpdatesCarryTheRowIdAndRemovingALinkOnlyMarksIt) {
  run(SItemOperations(catalogue).updateItem(Json{{"name", "Soup of the day"}}, "2000"));
  EXPECT_EQ(tableRequests().back().json()["data"], (Json{{"name", "Soup of the day"}, {"id", "2000"}}));
  EXPECT_EQ(account->rows("s_items", "id = '2000'")[0]["name"], "Soup of the day");

  const QString link = json::text(account->rows("s_modificator_s_items")[0], "id");
  insertLocal("s_modificator_s_items", Json{{"id", json::utf8(link)}, {"mark_deleted", "0"}});
  run(DeleteRemoteModifierItem(catalogue).handle(link));
  EXPECT_EQ(tableRequests().back().json()["data"], (Json{{"mark_deleted", "1"}, {"id", json::utf8(link)}}));
  EXPECT_EQ(json::text(account->rows("s_modificator_s_items", "id = '" + link + "'")[0], "mark_deleted"), "1");
  // The local link stays live until the next pull, unless the local mark is set too.
  EXPECT_EQ(localCount("s_modificator_s_items", "mark_deleted = '0' AND id = '" + link + "'"), 1);
  run(DeleteLocalModifierItem(catalogue).handle(link));
  EXPECT_EQ(localCount("s_modificator_s_items", "mark_deleted = '1' AND id = '" + link + "'"), 1);
}

TEST_F(CatalogueWritesTest, EmptyUpdateListsSendNothing) {
  run(SItemOperations(catalogue).updateItems({}));
  run(SModifierItemActions(catalogue).updateMultipleRemoteModiferItem({}));
  run(SObjectOperations(venue).updateMultipleObjects({}));
  EXPECT_TRUE(run(EmployeeRowChanges(staff).updateRemoteEmployees(Json{{"mark_deleted", "1"}}, {})).empty());
  EXPECT_TRUE(run(EmployeeRowChanges(staff).updateRemoteEmployees(Json::object(), {"1"})).empty());
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(CatalogueWritesTest, TypedCreatorsReturnTheStoredRecord) {
  // The item keeps the id it was given; every other creator sets a new one.
  const auto item = run(SItemOperations(catalogue).createItem(Json{{"id", "777"}, {"name", "Pie"}, {"price", "3"}}));
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->id, "777");
  EXPECT_EQ(item->name, "Pie");
  const auto menu = run(CreateRemoteMenu(catalogue).handle(Json{{"id", "5"}, {"name", "Brunch"}}));
  ASSERT_TRUE(menu.has_value());
  EXPECT_NE(menu->id, "5");
  EXPECT_EQ(account->rows("s_menu", "id = '" + menu->id + "'").size(), 1u);

  // A reply without the stored row gives none, as does a refused row.
  server.reply("/api/v1.9/create", Json{{"message", "success"}});
  EXPECT_FALSE(run(CreateRemoteSTimePrice(catalogue).handle(Json{{"name", "Late"}})).has_value());
  server.reply("/api/v1.9/create", Json{{"error", "500"}, {"message", "refused"}});
  EXPECT_FALSE(run(SItemOperations(catalogue).createItem(Json{{"id", "778"}})).has_value());
}

TEST_F(CatalogueWritesTest, RemovingASalesPointFromATimePriceDeletesBothCopies) {
  insertLocal("t_time_price_ap", Json{{"id", "1"}, {"timepriceid", "1"}, {"idautomatedpoint", "1"}});
  run(DeleteRemoteSTimePriceAp(catalogue).handle("1"));
  run(DeleteLocalSTimePriceAp(catalogue).handle("1"));
  EXPECT_EQ(json::text(account->rows("t_time_price_ap", "id = '1'")[0], "mark_deleted"), "1");
  EXPECT_EQ(localCount("t_time_price_ap"), 0);
}

}  // namespace
