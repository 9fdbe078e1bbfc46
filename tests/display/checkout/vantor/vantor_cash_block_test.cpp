#include <gtest/gtest.h>

#include "display/checkout/vantor/vantor_checkout_rules.h"
#include "domain/payment/split_money_fixture.h"

namespace {

// The Vantor checkout's payment block adds up as it reads, before and after
// a part paid in cash: subtotal, added tax, discount and cash discount make
// the total cash pays, the cash discount the part took among them.
class VantorCashBlockTest : public SplitMoneyTest {};

TEST_F(VantorCashBlockTest, TheBlockAddsUpBeforeAndAfterAPartPaidInCash) {
  struct Case {
    const char* name;
    const char* cashDiscount;
    double increase;
  };
  const std::vector<Case> cases = {{"cash discount", "3.5", 0}, {"both", "3.5", 3.5}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("99") + QString::number(++n);
    openDiscountedWalkOrder(id, c.cashDiscount, c.increase);
    const auto addsUp = [&](const char* when) {
      SCOPED_TRACE(when);
      const VantorCheckoutRules::Section s = VantorCheckoutRules::sectionOf(bloc->state(), 2);
      EXPECT_GT(s.cashDiscount, 0);
      EXPECT_DOUBLE_EQ(cents(s.subtotal + s.tax - s.discount - s.cashDiscount), s.total)
          << s.subtotal << " + " << s.tax << " - " << s.discount << " - " << s.cashDiscount;
      EXPECT_DOUBLE_EQ(s.total, shown().cash + s.cashPayment) << "the total is what cash pays in all";
    };
    addsUp("before");
    const PaymentOutcome part = pay(true, 10);
    ASSERT_TRUE(part.stored()) << part.failure->message.toStdString();
    load(id);
    addsUp("after a part in cash");
  }
}

}  // namespace
