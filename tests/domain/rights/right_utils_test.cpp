/*
 * Checks how right flags are parsed from JSON, what the fixed list of rights holds, and how an
 * employee's rights are computed from roles, links and grants in a local database. The rights are
 * mutable static objects, so a load shows its result in their fields, and a value left by one load
 * could leak into the next. The database cases seed rows first, run the load, then read those
 * fields.
 */
#include <gtest/gtest.h>

#include "domain/rights/application_rights.h"
#include "domain/rights/right_utils.h"
#include "rights_fixture.h"

namespace {

using Rights = ApplicationRights;

struct FlagCase {
  const char* json;
  bool granted;
};

TEST(ApplicationRightModel, FlagsAreGrantedByTheNumberOrTheTextOne) {
  // A flag is granted by equality with one, not by truthiness: 2 and true both read as not
  // granted. Null or a missing key reads as false and does not throw.
  const FlagCase cases[] = {
      {R"({"rightname": "s_items", "view": 1})", true},
      {R"({"rightname": "s_items", "view": "1"})", true},
      {R"({"rightname": "s_items", "view": 1.0})", true},
      {R"({"rightname": "s_items", "view": 0})", false},
      {R"({"rightname": "s_items", "view": "0"})", false},
      {R"({"rightname": "s_items", "view": 2})", false},
      {R"({"rightname": "s_items", "view": true})", false},
      {R"({"rightname": "s_items", "view": null})", false},
      {R"({"rightname": "s_items"})", false},
  };
  for (const auto& c : cases) {
    const ApplicationRightModel model = ApplicationRightModel::fromJson(Json::parse(c.json));
    EXPECT_EQ(model.view, c.granted) << c.json;
    EXPECT_EQ(model.rightname, "s_items");
  }
  // The JSON key is "delete", but the field is delete_ because the plain word is reserved in C++.
  const auto all = ApplicationRightModel::fromJson(Json::parse(
      R"({"rightname": "pos.order.note", "view": 1, "edit": "1", "add": 1, "delete": 1, "print": 1})"));
  EXPECT_TRUE(all.view && all.edit && all.add && all.delete_ && all.print);
  // A name that is not text, or input that is not an object, is an error, unlike an odd flag
  // value, which just reads as false.
  EXPECT_THROW(ApplicationRightModel::fromJson(Json::parse(R"({"rightname": 5})")), std::invalid_argument);
  EXPECT_THROW(ApplicationRightModel::fromJson(Json::parse(R"([1])")), std::invalid_argument);
}

TEST(ApplicationRights, FixedListOfFiftyEightInTheirOrder) {
  const auto& all = Rights::values();
  // The fixture derives catalogue ids from positions in this list, so the size and order are part
  // of what the database cases rely on.
  ASSERT_EQ(all.size(), 58u);
  EXPECT_EQ(all[0]->rightname, "deny");
  EXPECT_EQ(all[10]->rightname, "s_note");
  EXPECT_EQ(all[22], &Rights::posInterfaceReports);
  EXPECT_EQ(all[32]->rightname, "pos.orders.allow_edit_other_employees_orders");
  EXPECT_EQ(all[57]->rightname, "pos.interface.appstore");
  // The set drops duplicates, so 58 names left from 58 entries means that no two rights share a
  // name.
  QSet<QString> names;
  for (const auto* right : all) names.insert(right->rightname);
  EXPECT_EQ(names.size(), 58);

  // Gives the reset something to clear, including a flag on the very first entry of the list.
  Rights::posOrderNote.view = Rights::posOrderNote.edit = Rights::deny.print = true;
  Rights::resetRights();
  for (const auto* right : all) {
    EXPECT_FALSE(right->view || right->edit || right->add || right->delete_ || right->print)
        << right->rightname.toStdString();
  }
}

class RightUtilsTest : public RightsFixture {};

TEST_F(RightUtilsTest, LoadIsTheUnionOverTheEmployeesLiveRoles) {
  // The two deletion marks are kept apart: role 3 is deleted but its link is live, while role 4 is
  // live but its link is deleted.
  role("1");
  role("2");
  role("3", /*deleted=*/true);
  role("4");
  link("7", "1");
  link("7", "2");
  link("7", "3");
  link("7", "4", /*deleted=*/true);
  // Each role grants a different flag of one right, view by "10000" and edit by "01000", so both
  // end up true only if the load combines the roles' rows.
  grant("1", Rights::posInterfaceReports, "10000");
  grant("2", Rights::posInterfaceReports, "01000");
  grant("1", Rights::sItems, "10000");
  grant("2", Rights::sItems, "10000");                 // granted twice still reads as granted, not as 2
  grant("3", Rights::posOrderRefundPayment, "11111");  // a deleted role grants nothing
  grant("4", Rights::posOrderVoidPayment, "11111");    // neither does a deleted link
  grant("1", Rights::posOrderNote, "00101");

  run(RightUtils::setEmployeeRights(QStringLiteral("7")));
  EXPECT_TRUE(Rights::posInterfaceReports.view);
  EXPECT_TRUE(Rights::posInterfaceReports.edit);
  EXPECT_TRUE(Rights::sItems.view);
  EXPECT_FALSE(Rights::sItems.edit);
  EXPECT_FALSE(Rights::posOrderRefundPayment.view || Rights::posOrderRefundPayment.edit);
  EXPECT_FALSE(Rights::posOrderVoidPayment.view || Rights::posOrderVoidPayment.edit);
  EXPECT_TRUE(Rights::posOrderNote.add && Rights::posOrderNote.print);
  EXPECT_FALSE(Rights::posOrderNote.delete_);

  // Another employee without roles: nothing of the first one survives.
  run(RightUtils::setEmployeeRights(QStringLiteral("8")));
  // Employee 7's flags were still set when this load began, so it has to clear rights for which it
  // finds no grant.
  for (const auto* right : Rights::values()) {
    EXPECT_FALSE(right->view || right->edit || right->add || right->delete_ || right->print)
        << right->rightname.toStdString();
  }
}

TEST_F(RightUtilsTest, RightMissingFromTheCatalogueStaysFalse) {
  sql_("DELETE FROM z_rights_category WHERE rightname = 'pos.interface.kds'");
  role("1");
  link("7", "1");
  sql_(
      "INSERT INTO z_rights (id, rightid, groupid, view, edit, `add`, `delete`, print)"
      " VALUES ('k', '18', '1', '1', '1', '1', '1', '1')");
  Rights::posInterfaceKds.edit = true;  // from an earlier load
  run(RightUtils::setEmployeeRights(QStringLiteral("7")));
  EXPECT_FALSE(Rights::posInterfaceKds.view || Rights::posInterfaceKds.edit);

  // Two rights are asked for and one comes back: a right the catalogue does not name is left out
  // of the result, not returned with false flags.
  const RightRefs asked = {&Rights::posInterfaceKds, &Rights::sItems};
  const auto fresh = run(RightUtils::getEmployeeRights(QStringLiteral("7"), asked));
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].rightname, "s_items");
}

TEST_F(RightUtilsTest, FailedLoadLeavesNoRightOfThePreviousEmployee) {
  role("1");
  link("7", "1");
  grant("1", Rights::posOrderRefundPayment, "11000");
  run(RightUtils::setEmployeeRights(QStringLiteral("7")));
  // Proves that the first load did set the flag; otherwise the false checks below would say
  // nothing.
  ASSERT_TRUE(Rights::posOrderRefundPayment.edit);

  // Queries on this table now fail. Neither call may let an exception out, and getEmployeeRights
  // answers with an empty list.
  sql_("DROP TABLE z_rights");
  run(RightUtils::setEmployeeRights(QStringLiteral("9")));
  EXPECT_FALSE(Rights::posOrderRefundPayment.edit);
  EXPECT_FALSE(Rights::posOrderRefundPayment.view);
  EXPECT_TRUE(
      run(RightUtils::getEmployeeRights(QStringLiteral("7"), {&Rights::posOrderRefundPayment})).empty());
}

}  // namespace
