#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

#include "display/checkout/checkout_recorders.h"
#include "display/checkout/dravon/dravon_pay_controller.h"
#include "display/checkout/dravon/dravon_receipt_rules.h"
#include "domain/payment/split_money_fixture.h"

namespace {

// The Yorv pay page's "Split by items" over the checkout engine, its cash
// paid through the payment road.
class DravonItemsCashTest : public SplitMoneyTest {
 protected:
  std::unique_ptr<DravonPayController> page(const QString& orderId) {
    using Engine = Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>;
    std::shared_ptr<Engine> engine(bloc.get(), [](Engine*) {});
    DravonPayController::Args args;
    args.orderId = orderId;
    args.loadRequested = true;
    DravonPayController::Services s;
    s.terminal = &handed;
    s.navigator = &navigator;
    s.formatPrice = [](double amount) { return DecimalExtension::correctWithMark(amount); };
    s.quickCashList = [](double amount) -> QCoro::Task<std::vector<double>> {
      co_return std::vector<double>{amount, std::ceil(amount / 10) * 10 + 10};
    };
    auto controller = std::make_unique<DravonPayController>(engine, args, std::move(s));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return controller->status() == DravonPayController::Status::Ready; }, 3000));
    return controller;
  }

  RecordingCheckoutTerminal handed;
  RecordingCheckoutNavigator navigator;
};

// Chosen items paid in cash pay their cash price, a larger note handed over
// is given back as change, and what the order then still owes by card is
// the card price of the items left, under every pricing rule: the cash part
// settles the chosen items and nothing more, and the page after it and its
// paper say what cash still owes.
TEST_F(DravonItemsCashTest, ChosenItemsPaidInCashSettleJustThoseItems) {
  struct Case {
    const char* name;
    const char* cashDiscount;
    double increase;
  };
  const std::vector<Case> cases = {{"neither", nullptr, 0},
                                   {"cash discount", "3.5", 0},
                                   {"card increase", nullptr, 3.5},
                                   {"both", "3.5", 3.5},
                                   {"card increase of 4 %", nullptr, 4}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("69") + QString::number(++n);
    openDiscountedWalkOrder(id, c.cashDiscount, c.increase);
    const Shown whole = shown();
    auto pay_ = page(id);
    ASSERT_GE(pay_->itemRows().size(), 2u);
    pay_->toggleItem(0);
    pay_->nextItems();
    ASSERT_TRUE(pay_->fixedAmounts().amount && pay_->fixedAmounts().cashAmount);
    const double itemsCard = *pay_->fixedAmounts().amount;
    const double itemsCash = *pay_->fixedAmounts().cashAmount;
    if (whole.cash < whole.card) {
      EXPECT_LT(itemsCash, itemsCard) << "cash pays the chosen items at the cash price";
    } else {
      EXPECT_DOUBLE_EQ(itemsCash, itemsCard);
    }
    // The larger of the notes offered for it is handed over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pay_->quickCashRows().size() == 2; }, 3000));
    pay_->pickQuickCash(1);
    const double note = std::ceil(itemsCash / 10) * 10 + 10;
    pay_->payCash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handed.requests.size() == 1; }, 3000));
    const TerminalPaymentInfo request = handed.requests[0];
    handed.requests.clear();
    pay_.reset();
    EXPECT_DOUBLE_EQ(request.amount, itemsCash) << "the note pays the chosen items";
    EXPECT_DOUBLE_EQ(request.changeAmount.value_or(0), cents(note - itemsCash));
    EXPECT_FALSE(request.isFullyPaid) << "the other items are still owed";

    PaymentRun cash;
    cash.payment = request;
    const PaymentOutcome part = run(runner->run(std::move(cash)));
    ASSERT_TRUE(part.stored()) << part.failure->message.toStdString();
    ASSERT_TRUE(part.order);
    EXPECT_EQ(part.order->dOrder.closed, "0");
    load(id);
    EXPECT_DOUBLE_EQ(shown().card, cents(whole.card - itemsCard))
        << "the card owes the items left at their card price";
    // The receipt page after the part and the part's paper say one balance:
    // what cash still owes.
    const Json paper = receipt(*bloc->state().aOrderReference, part.paymentId, std::nullopt);
    EXPECT_TRUE(paper.value("isRemainingBalance", false)) << paper.dump();
    const double onPaper = money(paper, "remainingBalance");
    EXPECT_DOUBLE_EQ(onPaper, shown().cash) << paper.dump();
    EXPECT_DOUBLE_EQ(cents(DravonReceiptRules::amounts(bloc->state()).remaining), onPaper);
  }
}

}  // namespace
