#include <gtest/gtest.h>

#include "domain/order/order_rows.h"

namespace {

TOrderTax feeRow(const QString& id, double fee, std::optional<double> percent, const QString& deleted = "0") {
  TOrderTax row;
  row.id = id;
  row.t_order_id = "0";
  row.tax_id = "3";
  row.fee_amount = fee;
  row.fee_percent = percent;
  row.mark_deleted = deleted;
  return row;
}

CalculateOrderModel feeOf(double fee, double percent) {
  CalculateOrderModel model;
  model.dOrder.id = "6001";
  model.dOrder.taxesandfeesid = QStringLiteral("3");
  model.paymentFeeSum = fee;
  model.paymentFeePercent = percent;
  return model;
}

// The payment-fee row follows the calculated fee: kept while it holds the
// fee, replaced (never doubled) when the fee changed, deleted at 0.
TEST(OrderRowsTest, ThePaymentFeeRowIsKeptReplacedOrDeletedAsTheFeeSays) {
  const struct {
    const char* name;
    double fee;
    std::vector<TOrderTax> rows;
    QStringList marks;  // of the rows afterwards, the appended one last
    bool appended;
  } cases[] = {
      {"unchanged", 1.5, {feeRow("a", 1.5, 3)}, {"0"}, false},
      {"changed", 2.0, {feeRow("a", 1.5, 3)}, {"1", "0"}, true},
      {"percent missing", 1.5, {feeRow("a", 1.5, std::nullopt)}, {"1", "0"}, true},
      {"deleted before", 1.5, {feeRow("a", 1.5, 3, "1")}, {"1", "0"}, true},
      {"zero", 0, {feeRow("a", 1.5, 3), feeRow("b", 1.0, 3)}, {"1", "1"}, false},
      {"none yet", 1.5, {}, {"0"}, true},
  };
  for (const auto& c : cases) {
    std::vector<TOrderTax> rows = c.rows;
    OrderRows::refreshPaymentFee(feeOf(c.fee, 3), rows, [] { return QStringLiteral("new"); });
    QStringList marks;
    for (const TOrderTax& row : rows) marks << row.mark_deleted;
    EXPECT_EQ(marks, c.marks) << c.name;
    EXPECT_EQ(!rows.empty() && rows.back().id == "new", c.appended) << c.name;
    if (c.appended) {
      EXPECT_EQ(rows.back().fee_amount, c.fee) << c.name;
      EXPECT_EQ(rows.back().d_order_id, "6001");
      EXPECT_EQ(rows.back().t_order_id, "0");
      EXPECT_EQ(rows.back().included, "0");
    }
  }
}

TEST(OrderRowsTest, EachModifierCountsOnceHoweverTheLinesAreHanded) {
  TOrder line;
  line.id = "1";
  TOrder first;
  first.id = "11";
  first.parentid = "1";
  TOrder second = first;
  second.id = "12";
  TOrder nested = line;
  nested.modifiers = {first, second};
  const struct {
    const char* name;
    std::vector<TOrder> lines;
  } cases[] = {
      {"inside", {nested}},
      {"as entries", {line, first, second}},
      {"both", {nested, first, second}},
      {"partly both",
       {[&] {
          TOrder partly = line;
          partly.modifiers = {first};
          return partly;
        }(),
        first, second}},
  };
  for (const auto& c : cases) {
    const std::vector<TOrder> grouped = OrderRows::linesWithModifiers(c.lines);
    ASSERT_EQ(grouped.size(), 1u) << c.name;
    QStringList ids;
    for (const TOrder& modifier : grouped[0].modifiers) ids << modifier.id;
    EXPECT_EQ(ids, (QStringList{"11", "12"})) << c.name;
  }
}

}  // namespace
