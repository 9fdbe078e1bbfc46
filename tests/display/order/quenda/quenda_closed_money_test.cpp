#include <gtest/gtest.h>

#include "display/order/quenda/quenda_closed_order.h"
#include "domain/payment/split_money_fixture.h"

// A closed order seen again in the Quenda edition: its lines read the
// prices they were sold at and the cash discount a cash payment took shows
// once beside them, as the paper prints it, so that the view adds up to
// what was paid; a card payment took none and shows none.
TEST_F(SplitMoneyTest, TheQuendaClosedViewShowsTheLinesAtTheirSoldPricesAndTheCashDiscountAsThePaperDoes) {
  struct Case {
    const char* name;
    const char* cashDiscount;
    double increase;
    bool inCash;
  };
  const std::vector<Case> cases = {
      {"cash discount, cash", "3.5", 0, true},
      {"both, cash", "3.5", 3.5, true},
      {"card increase, cash", nullptr, 3.5, true},
      {"both, card", "3.5", 3.5, false},
      {"neither, cash", nullptr, 0, true},
  };
  const auto amountOf = [](const QString& text) {
    return QString(text).remove(QLatin1Char('$')).remove(QLatin1Char(' ')).toDouble();
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("97") + QString::number(++n);
    openDiscountedWalkOrder(id, c.cashDiscount, c.increase);
    // What each line comes to before the payment, at the price it was added at.
    std::map<QString, double> before;
    for (const TOrder& line : bloc->state().aOrderReference->tOrders)
      before[line.id] = QuendaClosedOrderRules::lineTotal(line);
    const PaymentOutcome paid = pay(c.inCash, 50);
    ASSERT_TRUE(paid.stored()) << paid.failure->message.toStdString();
    load(id);
    const AOrder stored = *bloc->state().aOrderReference;
    const Json paper = receipt(stored, paid.paymentId, std::nullopt);
    const double paperCash = -money(paper, "cashDiscountSum");

    QuendaClosedOrderController view(QuendaClosedOrderServices{}, stored, NavigateTo::orderList);
    const double shownCash = view.cashDiscountText().isEmpty() ? 0 : -amountOf(view.cashDiscountText());
    EXPECT_DOUBLE_EQ(shownCash, paperCash) << paper.dump();
    EXPECT_EQ(view.cashDiscountText().isEmpty(), paperCash == 0);
    ASSERT_EQ(view.rows().size(), before.size());
    double lines = 0;
    const std::vector<QuendaClosedOrderRules::ShownLine> shown = QuendaClosedOrderRules::shownLines(stored.tOrders);
    for (size_t i = 0; i < view.rows().size(); ++i) {
      const QuendaClosedLineRow& row = view.rows()[i];
      const TOrder& line = shown.at(i).line;
      // Give or take the cent of the added tax worked on the cash price.
      EXPECT_NEAR(amountOf(row.amount), before.at(line.id), 0.011) << line.name.toStdString();
      lines = cents(lines + amountOf(row.amount));
    }
    EXPECT_DOUBLE_EQ(amountOf(view.totalText()), money(paper, "totalSum"));
    EXPECT_DOUBLE_EQ(cents(lines - shownCash), amountOf(view.totalText())) << "the view adds up to what was paid";
  }
}
