/*
 * Checks the order-related reads: the service percent of a table, the orders and lines picked for
 * upload, and the discounts of the current sales point. The sales point comes from the "apid"
 * value in SharedDB, which tests write before reading, while the rows come from LocalDB. The
 * fixture creates the service and order tables; the discount tables are left to the one test that
 * needs them.
 */
#include <gtest/gtest.h>

#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/local/orders_local_source_impl.h"
#include "data/sources/local/sync_local_source.h"
#include "support/temp_profile.h"
#include "core/errors/exceptions.h"

namespace {

class OrdersLocalSourceTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    run(db.init(QStringLiteral("bistro")));
    run(db.rawUpdate("CREATE TABLE s_objects (id TEXT PRIMARY KEY, servicepercent REAL)"));
    run(db.rawUpdate("CREATE TABLE s_automated_point (id TEXT PRIMARY KEY, servicepercent REAL)"));
    run(db.rawUpdate("CREATE TABLE d_order (id TEXT PRIMARY KEY, idlink TEXT)"));
    run(db.rawUpdate("CREATE TABLE t_order (id TEXT PRIMARY KEY, orderid TEXT)"));
    // A service percent of -1 marks an object without its own value: object 1 falls back to the
    // s_automated_point row whose id is apid, while object 2 answers with its own 12.5.
    run(db.insertManyBatch("s_objects", {Json{{"id", "1"}, {"servicepercent", -1}},
                                         Json{{"id", "2"}, {"servicepercent", 12.5}}}));
    run(db.insertManyBatch("s_automated_point", {Json{{"id", "7"}, {"servicepercent", 10}}}));
  }

  LocalDB& db = LocalDB::instance();
  OrdersLocalSourceImpl source;
};

TEST_F(OrdersLocalSourceTest, ServicePercentOfTable) {
  run(SharedDB::instance().write("apid", QStringLiteral("7")));
  EXPECT_EQ(run(source.getService("1")), "10.0");  // the table defers to its sales point
  EXPECT_EQ(run(source.getService("2")), "12.5");
  // An unknown object gives "0.0", unlike the empty text below, where object 1 exists but defers
  // to sales point 8, which has no row.
  EXPECT_EQ(run(source.getService("99")), "0.0");
  run(SharedDB::instance().write("apid", QStringLiteral("8")));
  EXPECT_EQ(run(source.getService("1")), "");
}

TEST_F(OrdersLocalSourceTest, ValuesAreBoundNotSpliced) {
  // Spliced into the SQL, this text would make the condition true for every object. Bound, it is
  // just an id that matches none, so the answer is the one for an unknown object.
  EXPECT_EQ(run(source.getService("1' OR '1'='1")), "0.0");
}

TEST_F(OrdersLocalSourceTest, OrdersToUpload) {
  // Orders 1 and 2, with idlink "0" and "-1", count as unsent; order 3, with idlink "3", does not.
  // allRows still returns all three.
  run(db.insertManyBatch("d_order", {Json{{"id", "1"}, {"idlink", "0"}}, Json{{"id", "2"}, {"idlink", "-1"}},
                                     Json{{"id", "3"}, {"idlink", "3"}}}));
  run(db.insertManyBatch("t_order", {Json{{"id", "10"}, {"orderid", "1"}}, Json{{"id", "11"}, {"orderid", "3"}}}));
  SyncLocalSource sync(db);
  EXPECT_EQ(run(sync.unsentRows("d_order")).size(), 2u);
  const Rows lines = run(sync.orderLines("1"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(json::text(lines[0], "id"), "10");
  EXPECT_EQ(run(sync.allRows("d_order")).size(), 3u);
}

TEST_F(OrdersLocalSourceTest, DiscountsOfThisSalesPointInRowOrder) {
  run(db.rawUpdate("CREATE TABLE s_discount (id TEXT PRIMARY KEY, name TEXT, percentvalue TEXT, usesumdiscount TEXT, "
                   "sumvalue TEXT)"));
  run(db.rawUpdate("CREATE TABLE t_discount_ap (id TEXT PRIMARY KEY, discountid TEXT, apid TEXT)"));
  run(db.insertManyBatch("s_discount", {Json{{"id", "d1"}, {"name", "Staff"}, {"percentvalue", "10"},
                                             {"usesumdiscount", "0"}, {"sumvalue", "0"}},
                                        Json{{"id", "d2"}, {"name", "Voucher"}, {"percentvalue", "0"},
                                             {"usesumdiscount", "1"}, {"sumvalue", "500"}},
                                        Json{{"id", "d3"}, {"name", "Other venue"}, {"percentvalue", "5"}}}));
  // Four links lead to two discounts: d3 is linked to sales point 8, and "gone" has no s_discount
  // row, so that link yields nothing rather than an empty discount.
  run(db.insertManyBatch("t_discount_ap", {Json{{"id", "1"}, {"discountid", "d1"}, {"apid", "7"}},
                                           Json{{"id", "2"}, {"discountid", "d2"}, {"apid", "7"}},
                                           Json{{"id", "3"}, {"discountid", "d3"}, {"apid", "8"}},
                                           Json{{"id", "4"}, {"discountid", "gone"}, {"apid", "7"}}}));
  run(SharedDB::instance().write("apid", QStringLiteral("7")));
  const std::vector<SDiscount> discounts = run(source.getDiscounts());
  ASSERT_EQ(discounts.size(), 2u);
  EXPECT_EQ(discounts[0].id, "d1");
  EXPECT_EQ(discounts[0].percentvalue, "10");
  EXPECT_EQ(discounts[1].name, "Voucher");
  EXPECT_EQ(discounts[1].usesumdiscount, "1");
  EXPECT_EQ(discounts[1].sumvalue, "500");

  // As spliced SQL this value would match every link; as a bound value it equals no apid, so the
  // list is empty.
  run(SharedDB::instance().write("apid", QStringLiteral("7' OR '1'='1")));
  EXPECT_TRUE(run(source.getDiscounts()).empty());
}

// The fixture must not create the discount tables, since this test relies on the query failing.
// The exception lets a caller tell a failed read from a sales point without discounts.
TEST_F(OrdersLocalSourceTest, AFailedDiscountReadIsPassedOnNotAnEmptyList) {
  EXPECT_THROW(run(source.getDiscounts()), LocalException);  // the discount tables are missing
}

}  // namespace
