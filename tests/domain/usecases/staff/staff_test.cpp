/*
 * Checks the rights query and the staff reads on a local database filled by raw SQL, then the
 * conversion of employee and role records to and from JSON. The database tests build their rows
 * with the helpers inherited from the rights fixture and read them back through the local source,
 * the repository or the use case. The record tests at the end use no database, so they need no
 * fixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "domain/rights/rights_fixture.h"
#include "data/models/s_employee.h"
#include "data/repositories/staff_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "domain/usecases/staff/staff.h"

namespace {

using Rights = ApplicationRights;

// The rights query over the staff tables, and the staff reads.
class StaffTest : public RightsFixture {
 protected:
  // The base SetUp must run first, since the ALTER statement needs s_employee to exist. The
  // default of '0' makes an employee inserted without isgroup count as a person and not as a
  // group.
  void SetUp() override {
    RightsFixture::SetUp();
    for (const char* sql : {
             "CREATE TABLE t_employee_workplace (id TEXT PRIMARY KEY, employeeid TEXT, wpid TEXT, mark_deleted TEXT)",
             "CREATE TABLE t_workplace (id TEXT PRIMARY KEY, name TEXT, mark_deleted TEXT)",
             "CREATE TABLE s_position (id TEXT PRIMARY KEY, name TEXT, mark_deleted TEXT)",
             "ALTER TABLE s_employee ADD COLUMN isgroup TEXT DEFAULT '0'",
         }) {
      sql_(sql);
    }
  }

  // The rows of the query as "name view edit add delete print", each flag as its number.
  QStringList rightsOf(const QString& employee, const QStringList& names) {
    QStringList rows;
    for (const Row& row : run(source.getRightsByEmployeeId(employee, names))) {
      QString line = json::text(row, "rightname");
      for (const char* flag : {"view", "edit", "add", "delete", "print"}) {
        // The fallback of -1 keeps a flag that cannot be read as a number apart from a real 0.
        line += QLatin1Char(' ') + QString::number(json::toDouble(json::text(row, flag), -1));
      }
      rows << line;
    }
    return rows;
  }

  DBLocalSourceImpl source;
};

TEST_F(StaffTest, EffectiveRightsAreTheUnionOfTheLiveRolesCappedAtOne) {
  // setUp is a function and not ready-made data because the tables are emptied just before each
  // case; rows inserted while the array is built would be lost.
  struct Case {
    const char* rule;
    std::function<void()> setUp;
    QStringList asked;
    QStringList expected;
  };
  const Case cases[] = {
      {"two live roles are OR-ed",
       [this] {
         role("1"), role("2"), link("7", "1"), link("7", "2");
         // The digits stand in the order view, edit, add, delete, print. 10000 from one role and
         // 01001 from the other combine to 11001, which rightsOf() shows as "1 1 0 0 1".
         grant("1", Rights::sItems, "10000");
         grant("2", Rights::sItems, "01001");
       },
       {"s_items"},
       {"s_items 1 1 0 0 1"}},
      {"a flag granted twice is still 1",
       [this] {
         role("1"), role("2"), link("7", "1"), link("7", "2");
         // View is granted three times here, twice by role 1 and once by role 2, so a plain sum
         // would give 3 where 1 is expected.
         grant("1", Rights::sMenu, "11111");
         grant("1", Rights::sMenu, "10000");
         grant("2", Rights::sMenu, "10000");
       },
       {"s_menu"},
       {"s_menu 1 1 1 1 1"}},
      {"a deleted role grants nothing",
       [this] {
         // The link is live and the grant is full, so only the role's deleted mark can bring the
         // flags to 0. The right still comes back as a row.
         role("1", true), link("7", "1");
         grant("1", Rights::posOrderRefundPayment, "11111");
       },
       {"pos.order.refund_payment"},
       {"pos.order.refund_payment 0 0 0 0 0"}},
      {"a deleted link grants nothing",
       [this] {
         // The reverse of the case before: the role is live and the link is deleted.
         role("1"), link("7", "1", true);
         grant("1", Rights::posOrderVoidPayment, "11111");
       },
       {"pos.order.void_payment"},
       {"pos.order.void_payment 0 0 0 0 0"}},
      {"another employee's role grants nothing",
       [this] {
         role("1"), link("8", "1");
         grant("1", Rights::sTips, "11111");
       },
       {"s_tips"},
       {"s_tips 0 0 0 0 0"}},
      {"an unknown right gives no row; rows come by name",
       [] {},
       {"s_tips", "no.such.right", "s_items"},
       {"s_items 0 0 0 0 0", "s_tips 0 0 0 0 0"}},
      {"a name is a bound value, not SQL",
       [] {},
       {"s_items') OR ('1'='1"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Clears roles, links and grants. A known right still gives a row of zeros with all three
    // empty, so its row does not depend on anyone having been granted it.
    for (const char* table : {"s_role", "t_employee_role", "z_rights"}) sql_((std::string("DELETE FROM ") + table).c_str());
    c.setUp();
    // Every case asks for employee 7, which is why a role linked to 8 must not show.
    EXPECT_EQ(rightsOf("7", c.asked), c.expected);
  }
}

TEST_F(StaffTest, AFailingRightsQueryGivesNoRights) {
  sql_("DROP TABLE z_rights");
  // A failing query ends in an empty list, not an exception, so a caller sees the same result as
  // for rights that are unknown.
  EXPECT_TRUE(run(source.getRightsByEmployeeId("7", {"s_items"})).empty());
}

TEST_F(StaffTest, EmployeesComeWithTheNamesOfTheirLiveRolesAndWorkplaces) {
  role("1");
  role("2");
  link("7", "1");
  link("7", "2");
  // This link is deleted and points to a role that is never created. It must add no role name, yet
  // it counts in the plain read of links further down.
  link("7", "3", true);
  employee("7", "x");
  employee("8", "y");
  // Gives employee 8 a known name, which places it second in the ordered list.
  sql_("UPDATE s_employee SET fio = 'Zed' WHERE id = '8'");
  // The group row is not marked deleted, so isgroup alone has to keep it out.
  sql_("INSERT INTO s_employee (id, fio, isgroup, mark_deleted) VALUES ('9', 'Group', '1', '0')");
  sql_("INSERT INTO t_workplace VALUES ('1', 'Bar', '0'), ('2', 'Register', '1')");
  // Employee 7 has three live links: to Bar, to the deleted Register and to workplace 5, which
  // does not exist. Employee 8 has just a deleted link.
  sql_("INSERT INTO t_employee_workplace VALUES ('a', '7', '1', '0'), ('b', '7', '2', '0'), ('c', '7', '5', '0'),"
       " ('d', '8', '1', '1')");

  // The second source is null, so these reads have to be answered by the local one alone.
  StaffRepositoryImpl repository(std::make_shared<DBLocalSourceImpl>(), nullptr);
  const auto employees = run(repository.getEmployeesWithWorkplaceAndRole());
  ASSERT_EQ(employees.size(), 2u);  // the group row is left out; ordered by fio
  EXPECT_EQ(employees[0].id, "7");
  QStringList roles = employees[0].employee_roles.value();
  // Sorted before comparing, so the test does not rely on the order in which the query joins the
  // names.
  roles.sort();
  EXPECT_EQ(roles, (QStringList{"role 1", "role 2"}));
  // A deleted workplace still counts through a live link; a missing one adds nothing.
  QStringList workplaces = employees[0].employee_workplaces.value();
  workplaces.sort();
  EXPECT_EQ(workplaces, (QStringList{"Bar", "Register"}));
  // Having no live link gives an absent value, not an empty list, so callers must check before
  // reading it.
  EXPECT_FALSE(employees[1].employee_roles.has_value());
  EXPECT_FALSE(employees[1].employee_workplaces.has_value());

  // The condition is SQL text that uses the query's table alias emp, while its value is passed
  // separately for the placeholder.
  const auto onlyEight = run(repository.getEmployeesWithWorkplaceAndRole("emp.id = ?", Json::array({"8"})));
  ASSERT_EQ(onlyEight.size(), 1u);
  EXPECT_EQ(onlyEight[0].fio, "Zed");

  GetLocalEmployees reads(std::make_shared<StaffRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr));
  EXPECT_EQ(run(reads.getTEmployeeRoleByEmployeeId("7")).size(), 3u);  // deleted links too
  // Links a, b and c are live, which makes 3. The one to the missing workplace counts as well,
  // because this read returns links and not workplaces.
  EXPECT_EQ(run(reads.getTEmployeeWorplaceByEmployeeId("7", "mark_deleted = ?", Json::array({"0"}))).size(), 3u);
  EXPECT_EQ(run(reads.getEmployeeById("8"))->fio, "Zed");
  // The whole text is compared as one id, so it matches no row and the result is an absent
  // employee.
  EXPECT_FALSE(run(reads.getEmployeeById("8' OR '1'='1")).has_value());
}

TEST_F(StaffTest, PositionsAreTheLiveOnes) {
  sql_("INSERT INTO s_position VALUES ('1', 'Waiter', '0'), ('2', 'Cook', '1')");
  const auto positions = run(source.getEmployeePositions());
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions[0].name, "Waiter");
  // As with rights, a missing table reads as an empty list.
  sql_("DROP TABLE s_position");
  EXPECT_TRUE(run(source.getEmployeePositions()).empty());
}

TEST(SEmployeeRecord, DefaultsAndTheStoredForm) {
  // An empty object must still give a usable record: the id falls back to "0", the name to an
  // empty string, and the role list stays absent.
  const SEmployee bare = SEmployee::fromJson(Json::object());
  EXPECT_EQ(bare.id, "0");
  EXPECT_EQ(bare.fio, "");
  EXPECT_EQ(bare.e_servicepercent, 0);
  EXPECT_FALSE(bare.employee_roles.has_value());

  // The JSON escape in employee_roles becomes a single control character, and that is what
  // separates the names. The service percent comes as text and must be read as the number 2.5.
  const Json row = Json::parse(R"({"id": "5", "fio": "Anna", "e_servicepercent": "2.5", "phone": null,
      "dtedit": "2026-01-01 00:00:00", "rollid": "1", "employee_roles": "Manager\u001fBar, Inc"})");
  const SEmployee anna = SEmployee::fromJson(row);
  // A name with a comma stays one name.
  EXPECT_EQ(anna.employee_roles.value(), (QStringList{"Manager", "Bar, Inc"}));
  const Json stored = anna.toJson();
  // The exact count pins the set of stored columns, so adding or dropping one in toJson() fails
  // here. Null columns such as phone are written too, unlike in SRole.
  EXPECT_EQ(stored.size(), 33u);
  EXPECT_FALSE(stored.contains("dtedit"));
  EXPECT_FALSE(stored.contains("employee_roles"));
  EXPECT_EQ(stored["e_servicepercent"], 2.5);
  EXPECT_TRUE(stored["phone"].is_null());
  // Writing and reading back loses the role names, as they are not part of the stored form; the
  // expected record therefore has them as null.
  EXPECT_EQ(SEmployee::fromJson(stored), SEmployee::fromJson(Json::parse(R"({"id": "5", "fio": "Anna",
      "e_servicepercent": 2.5, "employee_roles": null})")));

  SRole role = SRole::fromJson(Json::parse(R"({"id": "3", "name": "Bar"})"));
  // The first argument of copyWith sets the deleted mark, and an empty optional leaves its field
  // as it was.
  EXPECT_EQ(role.copyWith(QStringLiteral("1"), std::nullopt).toJson()["mark_deleted"], "1");
  EXPECT_EQ(role.toJson()["dtedit"], "now()");
}

TEST(SRoleRecord, AColumnTheStoredRowLeavesEmptyIsNotWrittenBack) {
  // Only null columns are dropped. In the first case idout is null and disappears, while idlink is
  // an empty string and is written as one. The stored dtedit gives way to now(), which is added
  // even when the row had none.
  const struct {
    const char* row;
    const char* written;
  } cases[] = {
      {R"j({"id": "2", "name": "Waiter", "idout": null, "idlink": "", "parentid": "0", "isgroup": "0",
          "mark_deleted": "0", "dtedit": "2026-01-10 09:00:00"})j",
       R"j({"id":"2","name":"Waiter","idlink":"","parentid":"0","isgroup":"0","mark_deleted":"0","dtedit":"now()"})j"},
      {R"j({"id": "2", "name": "Waiter", "idout": null, "idlink": null, "parentid": null, "isgroup": null,
          "mark_deleted": null})j",
       R"j({"id":"2","name":"Waiter","dtedit":"now()"})j"},
      {R"j({"id": "2", "name": "Waiter", "idout": "A-7"})j",
       R"j({"id":"2","name":"Waiter","idout":"A-7","dtedit":"now()"})j"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // copyWith is called without changes, so the output is what a mere read and rewrite gives. The
    // dumped text is compared as a whole, which makes the order of the keys part of the check.
    EXPECT_EQ(SRole::fromJson(Json::parse(c.row)).copyWith(std::nullopt, std::nullopt).toJson().dump(), c.written);
  }
}

}  // namespace
