#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "support/back_office_account.h"
#include "support/demo_day.h"
#include "support/demo_order_prices.h"

// The demo's fresh day as scripts/run lays it out, with the venue's card
// price (3.5 % over the catalogue) in force: the seeded orders hold what a
// terminal under that rule would have stored.

namespace {

std::string pricedCell(const Json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

double pricedAmount(const Json& row, const char* key) { return QString::fromStdString(pricedCell(row, key)).toDouble(); }

Json pricedRow(const BackOfficeAccount& account, const char* table, const QString& where) {
  const Json rows = account.rows(QString::fromLatin1(table), where);
  EXPECT_EQ(rows.size(), 1u) << table << " " << where.toStdString();
  return rows.empty() ? Json::object() : rows.at(0);
}

// Per order, what its live payments come to.
std::map<std::string, double> pricedPaidByOrder(const BackOfficeAccount& account) {
  std::map<std::string, double> paid;
  for (const Json& row : account.rows(QStringLiteral("t_order_price_type"), QStringLiteral("mark_deleted = '0'")))
    paid[pricedCell(row, "orderid")] += pricedAmount(row, "sum");
  return paid;
}

class DemoOrderPricesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(startDemoDay(account, 36513, QStringLiteral("0"))); }

  QTemporaryDir data;
  BackOfficeAccount account{QStringLiteral(":/support/fixtures/demo"), data.path()};
};

// Lines and totals worked out by hand at the card price: 3.00 x 1.035 =
// 3.105 sells at 3.10, 6.50 at 6.73 (6.7275), 14.50 at 15.01 (15.0075).
TEST_F(DemoOrderPricesTest, SeededLinesAndTotalsAreAtTheCardPrice) {
  priceDemoOrdersByRule(account);
  struct Line {
    const char* id;
    double price;
    double sum;
    double salesum;
  };
  const Line lines[] = {
      {"3000102", 3.10, 6.20, 6.20},     // 2 x Cola at T8
      {"3000104", 6.73, 6.73, 6.73},     // Tomato soup beside it
      {"3000101", 15.01, 30.02, 30.02},  // 2 x Chicken curry
      // The order discount of 10 % at T5 on the card prices.
      {"900201", 5.69, 5.69, 5.12},
      {"900202", 12.94, 12.94, 11.65},
      {"900203", 11.38, 11.38, 10.24},
      // 2.5 portions, less the line's own 2.00.
      {"900101", 15.01, 37.52, 35.52},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.id);
    const Json row = pricedRow(account, "t_order", QStringLiteral("id = '%1'").arg(QLatin1String(line.id)));
    EXPECT_DOUBLE_EQ(pricedAmount(row, "price"), line.price);
    EXPECT_DOUBLE_EQ(pricedAmount(row, "sum"), line.sum);
    EXPECT_DOUBLE_EQ(pricedAmount(row, "salesum"), line.salesum);
  }
  struct Order {
    const char* id;
    double subtotal;
    double total;
  };
  const Order orders[] = {
      {"30001", 54.85, 54.85},  // 30.02 + 6.20 + 11.90 + 6.73, no tax
      // 30.01 - 3.00 + city tax 2 % of each discounted line (0.10 + 0.23 + 0.20).
      {"9002", 30.01, 27.54},
      // 37.52 - 2.00 + city tax 0.71 (the VAT taken off by exemption).
      {"9001", 37.52, 36.23},
      // 30.02 + VAT 3.00 + delivery 4.00 + the courier's tip 2.00.
      {"38001", 30.02, 39.02},
  };
  for (const Order& order : orders) {
    SCOPED_TRACE(order.id);
    const Json row = pricedRow(account, "d_order", QStringLiteral("id = '%1'").arg(QLatin1String(order.id)));
    EXPECT_DOUBLE_EQ(pricedAmount(row, "subtotal"), order.subtotal);
    EXPECT_DOUBLE_EQ(pricedAmount(row, "totalsum"), order.total);
  }
  EXPECT_DOUBLE_EQ(pricedAmount(pricedRow(account, "t_order_tax", QStringLiteral("id = '90010102'")), "tax_amount"), 0.71);
  EXPECT_DOUBLE_EQ(pricedAmount(pricedRow(account, "t_order_tax", QStringLiteral("id = '38001101'")), "tax_amount"), 3.00);
  // A complimented line is stored at no price; its record keeps the card price.
  EXPECT_DOUBLE_EQ(pricedAmount(pricedRow(account, "t_order", QStringLiteral("id = '9000412'")), "salesum"), 0);
  const Json compliment = pricedRow(account, "r_table_details", QStringLiteral("table_row_id = '9000412'"));
  EXPECT_EQ(Json::parse(pricedCell(compliment, "key_value")).value("price", std::string()), "3.62");
}

// An order paid in full before stays paid to the cent, its refunds and
// voids with it; a part payment of an open order stays what it was.
TEST_F(DemoOrderPricesTest, PaidOrdersStillAddUpWithTheirPayments) {
  const std::map<std::string, double> paidBefore = pricedPaidByOrder(account);
  std::map<std::string, double> totalsBefore;
  for (const Json& row : account.rows(QStringLiteral("d_order"), QStringLiteral("mark_deleted = '0'")))
    totalsBefore[pricedCell(row, "id")] = pricedAmount(row, "totalsum");
  priceDemoOrdersByRule(account);
  const std::map<std::string, double> paidAfter = pricedPaidByOrder(account);
  int paidInFull = 0;
  for (const Json& row : account.rows(QStringLiteral("d_order"), QStringLiteral("mark_deleted = '0'"))) {
    const std::string id = pricedCell(row, "id");
    const auto before = paidBefore.find(id);
    if (before == paidBefore.end()) continue;
    SCOPED_TRACE(id);
    if (std::abs(before->second - totalsBefore[id]) < 0.005) {
      ++paidInFull;
      EXPECT_NEAR(paidAfter.at(id), pricedAmount(row, "totalsum"), 0.005);
    }
  }
  EXPECT_GE(paidInFull, 8);
  // T2's 10.00 and 15.00 of 38.82, and T11's 4.00.
  EXPECT_DOUBLE_EQ(paidAfter.at("9003"), 25.00);
  EXPECT_DOUBLE_EQ(paidAfter.at("32001"), 4.00);
  // A voided card payment of a closed order is undone in full at its new sum.
  EXPECT_DOUBLE_EQ(pricedAmount(pricedRow(account, "t_order_price_type", QStringLiteral("id = '4300101'")), "sum"), 15.01);
  EXPECT_DOUBLE_EQ(pricedAmount(pricedRow(account, "t_order_price_type", QStringLiteral("id = '4300102'")), "sum"), -15.01);
  // A refund gives back its share: 20.00 of 60.00 is 20.70 of 62.10.
  EXPECT_DOUBLE_EQ(pricedAmount(pricedRow(account, "t_order_price_type", QStringLiteral("id = '880000000105'")), "sum"), -20.70);
}

// With no price increase in force the day's orders stay as they were seeded.
TEST_F(DemoOrderPricesTest, NothingChangesWithoutAPriceIncrease) {
  Json setting = pricedRow(account, "c_base_config",
                     QStringLiteral("key_name = 'increase_price_percent' AND ap_id = '1' AND mark_deleted = '0'"));
  setting["key_value"] = "0";
  account.putRows(QStringLiteral("c_base_config"), Json::array({setting}));
  std::map<std::string, Json> before;
  for (const char* table : {"d_order", "t_order", "t_order_tax", "t_order_price_type"})
    before[table] = account.rows(QString::fromLatin1(table), QStringLiteral("1 ORDER BY id"));
  priceDemoOrdersByRule(account);
  for (const auto& [table, rows] : before)
    EXPECT_EQ(account.rows(QString::fromStdString(table), QStringLiteral("1 ORDER BY id")), rows) << table;
}

// Every closed order of a fresh day was opened, paid and closed in that
// order and by the time the day begins: the closed delivery orders of the
// fixtures were opened "now" and kept the close time their files were
// written with, months before.
TEST_F(DemoOrderPricesTest, EveryClosedOrderClosesAfterItOpenedAndItsPayments) {
  const std::string now = BackOfficeAccount::now().toStdString();
  int seen = 0;
  for (const Json& order : account.rows(QStringLiteral("d_order"), QStringLiteral("closed = '1'"))) {
    const std::string id = pricedCell(order, "id");
    const std::string opened = pricedCell(order, "creationdt");
    const std::string closedAt = pricedCell(order, "dtclose");
    ASSERT_FALSE(closedAt.empty()) << id;
    EXPECT_LE(opened, closedAt) << id;
    EXPECT_LE(closedAt, now) << id;
    const QString where = QStringLiteral("orderid = '%1'").arg(QString::fromStdString(id));
    for (const Json& payment : account.rows(QStringLiteral("t_order_price_type"), where))
      EXPECT_LE(pricedCell(payment, "dt"), closedAt) << id << " " << pricedCell(payment, "id");
    ++seen;
  }
  EXPECT_GE(seen, 12);
}

}  // namespace
