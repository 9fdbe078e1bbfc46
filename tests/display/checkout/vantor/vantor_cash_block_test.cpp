#include <QTest>

#include <gtest/gtest.h>

#include "display/checkout/checkout_recorders.h"
#include "display/checkout/vantor/vantor_checkout_controller.h"
#include "display/checkout/vantor/vantor_checkout_rules.h"
#include "domain/payment/split_money_fixture.h"

namespace {

// The Vantor checkout's payment block adds up as it reads, before and after
// a part paid in cash: subtotal, added tax, discount and cash discount make
// the total cash pays, the cash discount the part took among them.
class VantorCashBlockTest : public SplitMoneyTest {
 protected:
  // The Tovel checkout page over the checkout engine; what it hands the
  // terminal flow is recorded, to be run through the payment road.
  std::unique_ptr<VantorCheckoutController> page(const QString& orderId) {
    using Engine = Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>;
    std::shared_ptr<Engine> engine(bloc.get(), [](Engine*) {});
    VantorCheckoutController::Services s;
    s.terminal = &handed;
    s.navigator = &navigator;
    s.formatPrice = [](double amount) { return DecimalExtension::correctWithMark(amount); };
    s.digits = [] { return 2; };
    return std::make_unique<VantorCheckoutController>(engine, orderId, std::move(s));
  }
  static int cashButton(const VantorCheckoutController& c) {
    const auto& rows = c.paymentTypeRows();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].name.compare(QStringLiteral("cash"), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    return -1;
  }

  RecordingCheckoutTerminal handed;
  RecordingCheckoutNavigator navigator;
};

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
// total until it is paid, before and after the other check is paid; its
// cash payment row counts its own payments, not the other check's.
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
      EXPECT_DOUBLE_EQ(s.cashPayment, 0) << "no cash was paid on the check";
    };
    addsUp(0, "the first check");
    addsUp(1, "the second check");
    select(0);
    const PaymentOutcome paid = pay(true, 40);
    ASSERT_TRUE(paid.stored()) << paid.failure->message.toStdString();
    load(id);
    addsUp(1, "the second check after the first is paid");
    select(0);
    double firstCash = 0;
    for (const TOrderPriceType& row : bloc->state().aOrderReference->tOrderPriceTypes) firstCash += row.sum.value_or(0);
    ASSERT_GT(firstCash, 0);
    EXPECT_DOUBLE_EQ(VantorCheckoutRules::sectionOf(bloc->state(), 2).cashPayment, cents(firstCash))
        << "the paid check shows the cash it took";
  }
}

// The second check of a split paid by "Card" after the first was paid in
// cash: the card names its check and charges that check's card figure,
// nothing of what the field held for the cash check; paid through the
// payment road it settles the order at what the two checks paid.
TEST_F(VantorCashBlockTest, TheCardPaysTheNextCheckAtItsOwnFigure) {
  struct Case {
    const char* name;
    const char* cashDiscount;
    double increase;
    bool bySeats;
  };
  const std::vector<Case> cases = {{"neither, by seats", nullptr, 0, true},
                                   {"cash discount, by seats", "3.5", 0, true},
                                   {"both, by seats", "3.5", 3.5, true},
                                   {"both, equal checks", "3.5", 3.5, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handed.requests.clear();
    const QString id = QStringLiteral("79") + QString::number(++n);
    openDiscountedWalkOrder(id, c.cashDiscount, c.increase);
    splitInTwo(c.bySeats);
    select(0);
    const std::vector<SplitCheck> before = shown().checks;
    ASSERT_EQ(before.size(), 2u);
    auto checkout = page(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checkout->status() == VantorCheckoutController::Status::Loaded; }, 3000));
    // Cash with nothing entered leaves the check's cash figure in the
    // field as its page opens; that page pays it.
    const int cash = cashButton(*checkout);
    ASSERT_GE(cash, 0);
    checkout->payType(cash);
    EXPECT_EQ(VantorCheckoutRules::tenderedValue(checkout->tendered()), before[0].cashTotal);
    const PaymentOutcome first = pay(true, before[0].cashTotal);
    ASSERT_TRUE(first.stored()) << first.failure->message.toStdString();
    load(id);
    select(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checkout->balanceDue() != DecimalExtension::correctWithMark(0) &&
                                             bloc->state().activeSplitCheck == 1; }, 3000));
    EXPECT_TRUE(checkout->tendered().isEmpty()) << checkout->tendered().toStdString();

    checkout->card();
    ASSERT_EQ(handed.requests.size(), 1u);
    const TerminalPaymentInfo request = handed.requests[0];
    ASSERT_TRUE(request.splitCheck) << "the card names the check it pays";
    EXPECT_EQ(request.splitCheck->name, before[1].name);
    EXPECT_DOUBLE_EQ(request.amount, before[1].cardTotal);
    EXPECT_TRUE(request.isFullyPaid);
    PaymentRun card;
    card.payment = request;
    card.device = cardDevice();
    const PaymentOutcome second = run(runner->run(std::move(card)));
    ASSERT_TRUE(second.stored()) << second.failure->message.toStdString();
    ASSERT_TRUE(second.order);
    EXPECT_EQ(second.order->dOrder.closed, "1") << "the two checks settle the order";
    EXPECT_DOUBLE_EQ(second.order->dOrder.totalsum, cents(before[0].cashTotal + before[1].cardTotal));
    load(id);
    ASSERT_EQ(bloc->state().splitChecks.size(), 2);
    EXPECT_DOUBLE_EQ(bloc->state().splitChecks.at(1).remaining, 0) << "the card check owes nothing";
    EXPECT_DOUBLE_EQ(bloc->state().splitChecks.at(0).remaining, 0) << "the cash check owes nothing";
    checkout.reset();
  }
}

}  // namespace
