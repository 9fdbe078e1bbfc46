/*
 * Checks when a menu counts as in force, first as a bare rule and then through the local database.
 * The rule tests hand made-up menus and a fixed time to GetLocalMenus::isInForce, so they need
 * neither tables nor a clock. The fixture fills four local tables, stores the sales point under
 * "apid" and stops the clock, and its test then reads the menus back through the use case.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/fake_clock.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "support/temp_profile.h"

namespace {

// The two dates default to 1970-01-01, which the rule takes as no date limit, so a test that
// passes only times checks the daily window alone.
SMenu menu(const char* start, const char* end, const char* begin = "1970-01-01 00:00:00",
           const char* finish = "1970-01-01 00:00:00") {
  return SMenu{"1", "0", "Menu", "0", start, end, begin, finish};
}

QDateTime at(const char* time) {
  return QDateTime(QDate(2026, 1, 15), QTime::fromString(QLatin1String(time), QStringLiteral("HH:mm:ss")));
}

TEST(MenuInForceRule, WindowsAreStrictAndMayCrossMidnight) {
  struct Case {
    const char* start;
    const char* end;
    const char* now;
    bool inForce;
  };
  const Case cases[] = {
      {"22:00:00", "02:00:00", "23:00:00", true},  {"22:00:00", "02:00:00", "01:00:00", true},
      {"22:00:00", "02:00:00", "03:00:00", false}, {"22:00:00", "02:00:00", "21:59:59", false},
      {"22:00:00", "02:00:00", "23:59:59", false}, {"08:00:00", "17:00:00", "08:00:00", false},
      {"08:00:00", "17:00:00", "08:00:01", true},  {"08:00:00", "17:00:00", "17:00:00", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetLocalMenus::isInForce(menu(c.start, c.end), at(c.now)), c.inForce)
        << c.start << "-" << c.end << " at " << c.now;
  }
}

TEST(MenuInForceRule, DatesLimitUnless1970) {
  const QDateTime now = at("12:00:00");
  EXPECT_TRUE(GetLocalMenus::isInForce(menu("08:00:00", "17:00:00", "2026-01-01 00:00:00", "2026-02-01 00:00:00"), now));
  // The finish lies on the same day as now but an hour before it, so the limit is compared with
  // its time and not by date alone.
  EXPECT_FALSE(GetLocalMenus::isInForce(menu("08:00:00", "17:00:00", "2025-01-01 00:00:00", "2026-01-15 11:00:00"), now));
  EXPECT_TRUE(GetLocalMenus::isInForce(menu("08:00:00", "17:00:00", "2025-01-01 00:00:00", "1970-01-01 00:00:00"), now));
  // A time without seconds or a date without a time throws and does not count as out of force, so
  // a caller going through many menus has to catch it per menu.
  EXPECT_THROW(GetLocalMenus::isInForce(menu("08:00", "17:00:00"), now), std::invalid_argument);
  EXPECT_THROW(GetLocalMenus::isInForce(menu("08:00:00", "17:00:00", "2026-01-01", "2026-02-01"), now),
               std::invalid_argument);
}

class GetLocalMenusTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    // 23:00 falls inside tp1's window from 22:00 to 02:00.
    Clock::install(std::make_shared<FakeClock>(at("23:00:00")));
    LocalDB& db = LocalDB::instance();
    run(db.init(QStringLiteral("bistro")));
    run(db.rawUpdate("CREATE TABLE s_menu (id TEXT, parentid TEXT, name TEXT, mark_deleted INTEGER)"));
    run(db.rawUpdate("CREATE TABLE t_menu_schedule (id TEXT, s_time_price_id TEXT, s_menu_id TEXT, "
                     "mark_deleted INTEGER)"));
    run(db.rawUpdate("CREATE TABLE s_time_price (id TEXT, timestart TEXT, timeend TEXT, datebegin TEXT, "
                     "dateend TEXT)"));
    run(db.rawUpdate("CREATE TABLE t_time_price_ap (id TEXT, idautomatedpoint TEXT, timepriceid TEXT)"));
    run(db.rawUpdate(
        "INSERT INTO s_menu VALUES ('m1','0','Night',0),('m2','0','Broken',0),('m3','0','Other point',0)"));
    run(db.rawUpdate("INSERT INTO t_menu_schedule VALUES ('s1','tp1','m1',0),('s2','tp2','m2',0),"
                     "('s3','tp1','m3',0)"));
    // tp2 would cover 23:00 as well, so only its start without seconds can keep m2 out of the
    // result.
    run(db.rawUpdate("INSERT INTO s_time_price VALUES ('tp1','22:00:00','02:00:00','1970-01-01 00:00:00',"
                     "'1970-01-01 00:00:00'),('tp2','08:00','23:30:00','1970-01-01','1970-01-01')"));
    run(db.rawUpdate("INSERT INTO t_time_price_ap VALUES ('a1','3','tp1'),('a2','3','tp2')"));
    run(SharedDB::instance().write(QStringLiteral("apid"), QStringLiteral("3")));
  }
  // The clock is installed for the whole process, so it is taken out here before the next test
  // runs.
  void TearDown() override {
    Clock::install(nullptr);
    TempProfile::TearDown();
  }
  // There is no remote source: the menus have to come from the local tables.
  GetLocalMenus menus{std::make_shared<CatalogueRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr)};
};

TEST_F(GetLocalMenusTest, AMenuWithoutSecondsDoesNotHideTheOthers) {
  const SMenus inForce = run(menus.handle());
  QStringList names;
  for (const SMenu& m : inForce.list) names << m.name;
  names.sort();
  EXPECT_EQ(names, (QStringList{"Night", "Other point"}));
  // Both menus found share tp1, so this holds whichever of them comes first.
  EXPECT_EQ(inForce.list[0].timestart, "22:00:00");
}

}  // namespace
