/*
 * Stores orders through the remote source and lets the math checker examine each reply, expecting
 * silence for a sound order and one report for a wrong subtotal. The hook waits until the check is
 * done, so the log can be read as soon as addOrder has finished. Both orders share one log, so the
 * final count of one also relies on the first order having left it empty.
 */
#include <gtest/gtest.h>

#include "data/sources/remote/orders_remote_source_impl.h"
#include "domain/checks/math_order_checker.h"
#include "support/orders_back_office_fixture.h"

namespace {

// Orders stored through the simulated back office come back in the forms
// the checker reads; a sound order must not be reported.
class StoredOrderCheckTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    MathOrderCheckerHooks hooks;
    // None of these answers adds an amount, so the orders are judged on their own figures.
    hooks.autoGratuity = []() -> QCoro::Task<std::optional<Json>> { co_return std::nullopt; };
    hooks.setting = [](QString) -> QCoro::Task<Json> { co_return Json(""); };
    hooks.tip = [](QString id) -> QCoro::Task<std::optional<Json>> {
      co_return Json{{"id", id.toStdString()}, {"percent", "0"}};
    };
    hooks.taxType = [](QString) -> QCoro::Task<std::optional<Json>> { co_return std::nullopt; };
    auto checker = std::make_shared<MathOrderChecker>(hooks, [] { return 2; });
    // The lambda holds its own share of the checker, which keeps it alive after SetUp returns.
    SystemDataChecker::instance().setMathChecker([checker](const MathOrderCheck& check) {
      QCoro::waitFor(checker->checkMathOrder(MathOrderChecker::read(check)));
    });
  }
};

TEST_F(StoredOrderCheckTest, ASoundOrderReadBackFromTheServerIsNotReported) {
  AddOrderArgs args;
  args.dOrder = newHeader(QStringLiteral("7001"));
  args.tOrders.push_back(newLine(QStringLiteral("70011"), QStringLiteral("7001")));
  TOrderPriceType payment;
  // Equals the sum of the order's single line, so the payment covers it exactly.
  payment.sum = 12.5;
  payment.tip_id = QStringLiteral("0");
  payment.tip_amount = 0;
  payment.orderid = QStringLiteral("7001");
  args.tOrderPriceTypes.push_back(payment);
  const Outcome<AOrder> stored = run(OrdersRemoteSourceImpl().addOrder(args));
  ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
  EXPECT_EQ(log->entries, QStringList());

  // The same order with a subtotal the lines do not give is reported once.
  args.dOrder = newHeader(QStringLiteral("7002"));
  // Only the subtotal moves away from the line's 12.5; the payment is used again under the new
  // order id.
  args.dOrder.subtotal = 14.0;
  args.tOrders = {newLine(QStringLiteral("70021"), QStringLiteral("7002"))};
  args.tOrderPriceTypes.front().orderid = QStringLiteral("7002");
  (void)run(OrdersRemoteSourceImpl().addOrder(args));
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries[0].startsWith(
      "MathOrderChecker/checkMathOrder: ID 7002\nTest 1. Subtotal of d_order (14.0) is not equal to sum of "
      "t_order(s) (12.5)"))
      << log->entries[0].toStdString();
}

}  // namespace
