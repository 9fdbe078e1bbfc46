#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "data/db/local_db.h"
#include "data/models/i_area.h"
#include "data/models/s_location.h"
#include "data/sources/local/db_local_source_impl.h"
#include "support/temp_profile.h"

namespace {

QString plan(int room, bool active, bool vertical, const char* tableId) {
  IArea a;
  a.width = 100 + room;
  a.height = 50;
  a.locationId = room;
  a.active = active;
  a.vertical = vertical;
  IAreaObject table;
  table.tableId = QString::fromLatin1(tableId);
  IAreaObject wall;
  wall.objectType = ObjectType::barrier;
  a.objects = {table, wall};
  return a.toJsonString();
}

class VenueReadsTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    run(db.init(QStringLiteral("bistro")));
    run(db.rawUpdate("CREATE TABLE s_location (id TEXT, name TEXT, mark_deleted INTEGER, pointid TEXT, "
                     "parentid TEXT, isgroup TEXT, dtedit TEXT)"));
    run(db.rawUpdate("CREATE TABLE s_objects (id TEXT, idout TEXT, idlink TEXT, name TEXT, locationid TEXT, "
                     "isgroup TEXT, capacity TEXT, note TEXT, parentid TEXT, mark_deleted INTEGER, dtedit TEXT, "
                     "servicepercent TEXT)"));
    run(db.rawUpdate("CREATE TABLE c_base_config (id TEXT, key_name TEXT, key_value TEXT, mark_deleted INTEGER)"));
    // Two rooms share a name; room 3 is deleted.
    run(db.rawUpdate("INSERT INTO s_location VALUES ('1','Hall',0,'7','0','0',''),('2','Hall',0,'7','0','0',''),"
                     "('3','Old',1,'7','0','0','')"));
    run(db.rawUpdate("INSERT INTO s_objects (id, name, locationid, parentid, mark_deleted) VALUES "
                     "('t1','T1','1','0',0),('t2','T2','2','0',0),('t3','T3','3','0',0),('t4','T4','1','0',1)"));
    addPlan("a", "1", plan(1, false, false, "t9"));  // inactive: skipped
    addPlan("b", "1", plan(1, true, false, "t1"));
    addPlan("c", "2", plan(2, true, false, "t2"));
  }

  void addPlan(const char* id, const char* room, const QString& text) {
    Json args = Json::array();
    args.push_back(id);
    args.push_back(json::utf8(IArea::keyName(QString::fromLatin1(room))));
    args.push_back(json::utf8(text));
    run(db.rawUpdate("INSERT INTO c_base_config VALUES (?, ?, ?, 0)", args));
  }

  LocalDB& db = LocalDB::instance();
  DBLocalSourceImpl source;
};

TEST_F(VenueReadsTest, TablesComeBackWithTheirRoomAndPlanPositionKeyedByRoomId) {
  const auto tables = run(source.getTablesWithLocationJoin());
  ASSERT_EQ(tables.size(), 3u);
  for (const auto& t : tables) {
    if (t.id == "t3") {
      EXPECT_EQ(t.location_name, "null");  // a deleted room
      EXPECT_FALSE(t.obj.has_value());
    } else {
      EXPECT_EQ(t.location_name, "Hall");
      EXPECT_EQ(t.apid, "7");
      ASSERT_TRUE(t.obj.has_value()) << t.id.toStdString();  // both same-named rooms keep their plan
      EXPECT_EQ(t.obj->tableId, std::optional<QString>(t.id));
    }
    EXPECT_EQ(t.idout, "null");
  }
}

TEST_F(VenueReadsTest, DecorationAndSizesPerRoom) {
  const auto misc = run(source.getAreaObjects(false));
  ASSERT_EQ(misc.size(), 2u);
  EXPECT_EQ(misc.at("1").size(), 1u);
  EXPECT_EQ(misc.at("1")[0].objectType, ObjectType::barrier);
  const auto sizes = run(source.getAreasSize());
  EXPECT_EQ(sizes.at("1").first, 101);
  EXPECT_EQ(sizes.at("2").first, 102);
}

// A plan stored again is read as it now stands, on every read after the
// change; its old text reads as before once it is back.
TEST_F(VenueReadsTest, APlanStoredAgainReadsAsItNowStands) {
  ASSERT_EQ(run(source.getArea("2")).objects.at(0).tableId, std::optional<QString>("t2"));
  const auto store = [this](const QString& text) {
    Json args = Json::array();
    args.push_back(json::utf8(text));
    run(db.rawUpdate("UPDATE c_base_config SET key_value = ? WHERE id = 'c'", args));
  };
  store(plan(2, true, false, "t7"));
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(run(source.getArea("2")).objects.at(0).tableId, std::optional<QString>("t7")) << read;
    EXPECT_EQ(run(source.getTablesWithLocationJoin()).size(), 3u);
  }
  const auto misc = run(source.getAreaObjects(true));
  ASSERT_EQ(misc.at("2").size(), 1u);
  EXPECT_EQ(misc.at("2")[0].tableId, std::optional<QString>("t7"));
  store(plan(2, false, false, "t2"));  // no longer active
  EXPECT_EQ(run(source.getArea("2")), IArea::empty());
  store(plan(2, true, false, "t2"));
  EXPECT_EQ(run(source.getArea("2")).objects.at(0).tableId, std::optional<QString>("t2"));
}

TEST_F(VenueReadsTest, AnUnreadablePlanGivesTheEmptyPlan) {
  run(db.rawUpdate("DELETE FROM c_base_config WHERE id = 'a'"));
  addPlan("z", "2", QStringLiteral("{\"width\":1}"));
  run(db.rawUpdate("DELETE FROM c_base_config WHERE id = 'c'"));
  EXPECT_EQ(run(source.getArea("2")), IArea::empty());
  EXPECT_EQ(run(source.getArea("1")).locationId, 1);
  // The room id travels as a value.
  EXPECT_EQ(run(source.getArea("1' OR '1'='1")), IArea::empty());
}

}  // namespace

namespace {

TEST(SObjectWithOrderIdRecord, CopiesKeepWhatTheTableServiceFilledIn) {
  SObjectWithOrderId table = SObjectWithOrderId::fromJson(
      Json::parse(R"({"id": "t1", "name": "T1", "parentid": "t2", "order_id": null, "guestcount": null})"));
  EXPECT_FALSE(table.order_id.has_value());
  EXPECT_EQ(table.guestcount, "0");
  EXPECT_EQ(table.idout, "null");
  EXPECT_FALSE(table.orderHeader.has_value());
  EXPECT_FALSE(table.hasUnsentItems || table.isReady);

  DOrder header;
  header.id = QStringLiteral("o1");
  table.orderHeader = header;
  table.groupColor = QStringLiteral("#ff8800");
  table.hasUnsentItems = true;
  table.isReady = true;
  table.waiterName = QStringLiteral("Ann");

  IAreaObject placed;
  placed.tableId = QStringLiteral("t1");
  placed.x = 40;
  SObjectWithOrderId::Changes unmerge;
  unmerge.obj = placed;
  unmerge.parentid = QStringLiteral("0");
  const SObjectWithOrderId unmerged = table.copyWith(unmerge);
  EXPECT_EQ(unmerged.parentid, "0");
  ASSERT_TRUE(unmerged.obj.has_value());
  EXPECT_EQ(unmerged.obj->x, 40);
  EXPECT_EQ(unmerged.id, "t1");
  EXPECT_EQ(unmerged.name, "T1");
  ASSERT_TRUE(unmerged.orderHeader.has_value());
  EXPECT_EQ(unmerged.orderHeader->id, "o1");
  EXPECT_EQ(unmerged.groupColor.value_or(""), "#ff8800");
  EXPECT_TRUE(unmerged.hasUnsentItems && unmerged.isReady);
  EXPECT_EQ(unmerged.waiterName.value_or(""), "Ann");
  EXPECT_EQ(table.parentid, "t2");  // the original is left as it was

  SObjectWithOrderId::Changes rename;
  rename.id = QStringLiteral("t9");
  rename.idlink = QStringLiteral("5");
  rename.name = QStringLiteral("Patio 9");
  const SObjectWithOrderId renamed = table.copyWith(rename);
  EXPECT_EQ(renamed.id + renamed.idlink + renamed.name + renamed.parentid, "t95Patio 9t2");
}

TEST(SObjectWithOrderIdRecord, AllTablesEntry) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const SObjectWithOrderId all = SObjectWithOrderId::allTables();
  EXPECT_EQ(all.name, "All tables");
  for (const QString& zero : {all.id, all.idout, all.idlink, all.mark_deleted, all.dtedit, all.locationid,
                              all.servicepercent, all.isgroup, all.parentid}) {
    EXPECT_EQ(zero, "0");
  }
  EXPECT_TRUE(all.location_name.isEmpty());
  EXPECT_FALSE(all.location_name.isNull());
  EXPECT_FALSE(all.order_id || all.obj || all.orderHeader || all.groupColor);
  EXPECT_FALSE(all.hasUnsentItems || all.isReady);
}

}  // namespace
