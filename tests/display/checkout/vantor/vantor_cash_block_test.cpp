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

// A check of a split reads the same way: its own subtotal, tax, discount
// and cash discount make its total, and what is still owed on it is that
// total until it is paid, before and after the other check is paid.
TEST_F(VantorCashBlockTest, ASplitCheckAddsUpToItsTotalAndOwesIt) {
  struct Case {
    const char* name;
    const char* cashDiscount;
    double increase;
    bool bySeats;
    bool discountOnHeader = false;
  };
  const std::vector<Case> cases = {{"cash discount, by seats", "3.5", 0, true},
                                   {"both, by seats", "3.5", 3.5, true},
                                   {"both, equal checks", "3.5", 3.5, false},
                                   {"both, by seats, discount on the header", "3.5", 3.5, true, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("89") + QString::number(++n);
    openDiscountedWalkOrder(id, c.cashDiscount, c.increase, c.discountOnHeader);
    splitInTwo(c.bySeats);
    const auto addsUp = [&](int check, const char* when) {
      SCOPED_TRACE(when);
      select(check);
      const VantorCheckoutRules::Section s = VantorCheckoutRules::sectionOf(bloc->state(), 2);
      const SplitCheck& own = bloc->state().splitChecks.at(check);
      EXPECT_GT(s.cashDiscount, 0);
      EXPECT_DOUBLE_EQ(cents(s.subtotal + s.tax - s.discount - s.cashDiscount), s.total)
          << s.subtotal << " + " << s.tax << " - " << s.discount << " - " << s.cashDiscount;
      EXPECT_DOUBLE_EQ(s.total, own.cashTotal) << "the total is what cash pays for the check";
      EXPECT_DOUBLE_EQ(s.balanceDue, s.total) << "nothing is paid on the check yet";
    };
    addsUp(0, "the first check");
    addsUp(1, "the second check");
    select(0);
    const PaymentOutcome paid = pay(true, 40);
    ASSERT_TRUE(paid.stored()) << paid.failure->message.toStdString();
    load(id);
    addsUp(1, "the second check after the first is paid");
  }
}

}  // namespace
