/*
 * Builds an order of two dishes at 20 each with two payments and checks the figures the customer
 * display would get for it: 40 by card and by cash, 15 paid and 25 due.
 */
#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "display/customer_screen/customer_screen_messages.h"
#include "domain/order/order_math.h"
#include "support/registered_terminal.h"

namespace {

// The checkout information of an order as the demo terminal recalculates it.
class CustomerScreenOrderInfoTest : public RegisteredTerminal {};

TEST_F(CustomerScreenOrderInfoTest, PaymentsArePaidAndTheRestIsDue) {
  AOrder order;
  order.dOrder.id = QStringLiteral("o1");
  for (const char* id : {"l1", "l2"}) {
    TOrder line;
    line.id = QString::fromLatin1(id);
    line.orderid = QStringLiteral("o1");
    line.name = QStringLiteral("Dish");
    line.price = 20;
    line.quantity = 1;
    order.tOrders.push_back(line);
  }
  // Two payments, not one, so that alreadyPaid has to be a sum: 10 + 5 = 15, which leaves 40 - 15
  // = 25 due.
  for (double paid : {10.0, 5.0}) {
    TOrderPriceType payment;
    payment.sum = paid;
    order.tOrderPriceTypes.push_back(payment);
  }
  const CustomerScreenMessages::OrderInfo info =
      run(CustomerScreenMessages::orderInfo(order, *ServiceRegistry::instance().get<OrderMath>()));
  EXPECT_DOUBLE_EQ(info.totals.totalCard, 40);
  EXPECT_DOUBLE_EQ(info.totals.totalCash, 40);
  EXPECT_DOUBLE_EQ(info.alreadyPaid, 15);
  EXPECT_DOUBLE_EQ(info.dueAmount, 25);
  EXPECT_EQ(info.totals.lines.size(), 2u);
}

}  // namespace
