/*
 * Checks the price change of one order line, L1 at 12.5, from the access right and start value to
 * the applied price. Applying hands the line id and the new price to a callback, and the
 * callback's answer decides whether a reason request reaches the shared reason list.
 */
#include <gtest/gtest.h>

#include "display/order/order_price_change.h"
#include "domain/order_list/order_list_reasons.h"
#include "display/table_service/table_service_fixture.h"

namespace {

TOrder orderPriceChangeLine() {
  TOrder line;
  line.id = QStringLiteral("L1");
  line.price = 12.5;
  return line;
}

}  // namespace

TEST(OrderPriceChangeTest, TheCalculatorStartsFromThePlainPriceBehindTheRightsPin) {
  // The right is static state shared with other tests, so it is cleared before the first check and
  // again once the granted view has been seen.
  ApplicationRights::posOrderAllowChangePriceItem.clearFlags();
  EXPECT_FALSE(OrderPriceChange::tappable());
  ApplicationRights::posOrderAllowChangePriceItem.view = true;
  EXPECT_TRUE(OrderPriceChange::tappable());
  ApplicationRights::posOrderAllowChangePriceItem.clearFlags();
  auto pin = std::make_shared<TableServiceAccessPin>();
  for (bool grant : {true, false}) {
    pin->grant = grant;
    EXPECT_EQ(QCoro::waitFor(OrderPriceChange::askAccess(pin)), grant);
  }
  EXPECT_EQ(pin->asked, (QStringList{"pos.order.allow_change_price_item", "pos.order.allow_change_price_item"}));
  const OrderPriceChange change(orderPriceChangeLine(), {}, nullptr);
  // A plain number the calculator reads back, never a text with the currency mark.
  EXPECT_EQ(change.calculatorStart(), QStringLiteral("12.50"));
  EXPECT_EQ(OrderPriceChange::auditText(QStringLiteral("Happy hour"), 12.5),
            QStringLiteral("Happy hour (previous price: 12.5)"));
}

TEST(OrderPriceChangeTest, TheAuditRowFollowsOnlyAPriceTheOrderTook) {
  auto reasons = std::make_shared<OrderListReasons>();
  struct Row {
    bool taken;
    size_t rows;
  };
  // `reasons` outlives both rounds, so its count accumulates: the refused price leaves 0, then the
  // accepted one makes 1. With the rounds swapped, the refused one would already see 1.
  for (const Row& row : {Row{false, 0}, Row{true, 1}}) {
    QStringList sent;
    OrderPriceChange change(
        orderPriceChangeLine(),
        [&sent, taken = row.taken](QString lineId, QString price) -> QCoro::Task<bool> {
          sent << lineId + QLatin1Char('=') + price;
          co_return taken;
        },
        reasons);
    EXPECT_EQ(QCoro::waitFor(change.apply(QStringLiteral("10"), QStringLiteral("Regular"))), row.taken);
    EXPECT_EQ(sent, QStringList{"L1=10"});
    // Fatal, because requests[0] is read after the loop.
    ASSERT_EQ(reasons->requests.size(), row.rows);
  }
  EXPECT_EQ(reasons->requests[0].type, RTableDetailType::customPrice);
  EXPECT_EQ(reasons->requests[0].rowId, QStringLiteral("L1"));
  EXPECT_EQ(reasons->requests[0].reason, QStringLiteral("Regular (previous price: 12.5)"));
}
