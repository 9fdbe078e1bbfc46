#include <gtest/gtest.h>

#include "domain/order/split_figures.h"
#include "domain/payment/split_money_fixture.h"

namespace {

// Every pricing rule a venue can hold, both splits and both orders of
// payment: the checks add up to the order before and after a payment, a
// check keeps its figures while the other is paid, the second check is
// paid by card after the first in cash (and the other way round), and what
// was paid closes the order at its stored total.
TEST_F(SplitMoneyTest, ChecksAddUpKeepTheirFiguresAndTheRestIsPaidByAnyType) {
  struct Case {
    const char* name;
    const char* cashDiscount;  // none when null
    double increase;           // the card price's increase, in percent
    bool bySeats;
    bool cashFirst;
    const char* otherType = "2";  // the check not paid in cash pays by it: the card, or another type
    bool discountOnHeader = false;  // the order came with its discount on the header, without a row
    bool withFee = false;  // a line carries an added fee beside the added tax of another
  };
  const std::vector<Case> cases = {
      {"neither, by seats, cash first", nullptr, 0, true, true},
      {"cash discount, by seats, cash first", "3.5", 0, true, true},
      {"cash discount, by seats, card first", "3.5", 0, true, false},
      {"card increase, by seats, cash first", nullptr, 3.5, true, true},
      {"both, by seats, cash first", "3.5", 3.5, true, true},
      {"both, equal checks, cash first", "3.5", 3.5, false, true},
      {"both, equal checks, card first", "3.5", 3.5, false, false},
      {"both, by seats, cash first, another type", "3.5", 3.5, true, true, "3"},
      {"both, equal checks, another type first", "3.5", 3.5, false, false, "3"},
      {"both, by seats, cash first, discount on the header", "3.5", 3.5, true, true, "2", true},
      {"cash discount, by seats, card first, discount on the header", "3.5", 0, true, false, "2", true},
      {"both, equal checks, cash first, discount on the header", "3.5", 3.5, false, true, "2", true},
      {"card increase of 4 %, equal checks, cash first", nullptr, 4, false, true},
      {"card increase of 4 %, equal checks, card first", nullptr, 4, false, false},
      {"cash discount of 3 %, equal checks, cash first", "3", 0, false, true},
      {"neither, by seats, card first", nullptr, 0, true, false},
      {"neither, equal checks, cash first", nullptr, 0, false, true},
      {"both, by seats, cash first, with a fee", "3.5", 3.5, true, true, "2", false, true},
      {"both, by seats, card first, with a fee", "3.5", 3.5, true, false, "2", false, true},
      {"cash discount, by seats, card first, with a fee", "3.5", 0, true, false, "2", false, true},
      {"card increase, by seats, card first", nullptr, 3.5, true, false},
      {"both, equal checks, cash first, with a fee", "3.5", 3.5, false, true, "2", false, true},
      {"both, equal checks, card first, with a fee", "3.5", 3.5, false, false, "2", false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("95") + QString::number(++n);
    openDiscountedWalkOrder(id, c.cashDiscount, c.increase, c.discountOnHeader, c.withFee);
    const Shown whole = shown();
    EXPECT_GT(whole.card, 0);
    const bool cashCheaper = c.cashDiscount || c.increase > 0;
    if (cashCheaper) {
      EXPECT_LT(whole.cash, whole.card);
    } else {
      EXPECT_DOUBLE_EQ(whole.cash, whole.card);
    }

    splitInTwo(c.bySeats);
    const Shown before = shown();
    ASSERT_EQ(before.checks.size(), 2u);
    EXPECT_DOUBLE_EQ(cents(before.checks[0].cardTotal + before.checks[1].cardTotal), whole.card)
        << "the checks' card figures add up to the order's";
    EXPECT_DOUBLE_EQ(cents(before.checks[0].cashTotal + before.checks[1].cashTotal), whole.cash)
        << "the checks' cash figures add up to the order's";
    // What a check's panel shows adds up to its total as shown.
    for (const SplitCheck& check : before.checks) {
      ASSERT_TRUE(check.figures) << check.name.toStdString();
      const CheckFigures& f = *check.figures;
      double added = 0;
      for (const auto* byLabel : {&f.taxes, &f.fees}) {
        for (const auto& [label, amount] : *byLabel) {
          if (!SplitShares::isIncludedLabel(label)) added = cents(added + amount);
        }
      }
      EXPECT_DOUBLE_EQ(cents(f.subtotal - f.discount + f.service + added + f.orderCharges), f.total)
          << check.name.toStdString() << ": its subtotal less its discount, with its charges, is its total";
      EXPECT_DOUBLE_EQ(f.total, check.cardTotal) << check.name.toStdString();
    }
    // An equal check's shares are rounded apart: its cash discount is what
    // its card share leaves over its cash share, so that neither paper owes a cent.
    for (const SplitCheck& check : c.bySeats ? std::vector<SplitCheck>{} : before.checks) {
      EXPECT_DOUBLE_EQ(cents(check.cashTotal + check.priceDifference), check.cardTotal)
          << check.name.toStdString() << ": its cash figure and its cash discount make its card figure";
    }

    const int first = 0;
    const int second = 1;
    select(first);
    const PaymentOutcome one = pay(c.cashFirst, 40, QLatin1String(c.otherType));
    ASSERT_TRUE(one.stored()) << one.failure->message.toStdString();
    const std::map<QString, Json> afterOne = storedPayments();
    ASSERT_TRUE(afterOne.count(one.paymentId));
    const double firstPaid = json::toDouble(json::text(afterOne.at(one.paymentId), "sum"));
    EXPECT_EQ(json::text(afterOne.at(one.paymentId), "pricetypeid"), c.cashFirst ? "1" : c.otherType);
    EXPECT_DOUBLE_EQ(firstPaid, c.cashFirst ? before.checks[0].cashTotal : before.checks[0].cardTotal)
        << "the first check pays its own figure";

    load(id);
    const Shown after = shown();
    ASSERT_EQ(after.checks.size(), 2u);
    EXPECT_DOUBLE_EQ(after.checks[second].cardTotal, before.checks[second].cardTotal)
        << "the other check keeps its card figure";
    EXPECT_DOUBLE_EQ(after.checks[second].cashTotal, before.checks[second].cashTotal)
        << "the other check keeps its cash figure";
    EXPECT_DOUBLE_EQ(after.checks[first].remaining, 0) << "the paid check owes nothing";
    // Checks by seats own their lines: what a payment took off its check
    // stays on that check's stored lines, the other's keep their prices.
    if (c.bySeats) {
      const AOrder paidOne = *bloc->state().aOrderReference;
      EXPECT_DOUBLE_EQ(heldByCheck(paidOne, first + 1, 2).total, firstPaid)
          << "the paid check's stored lines hold what it paid";
      EXPECT_DOUBLE_EQ(heldByCheck(paidOne, second + 1, 2).total, before.checks[second].cardTotal)
          << "the other check's stored lines keep its card figure";
    }

    select(second);
    const PaymentOutcome two = pay(!c.cashFirst, 40, QLatin1String(c.otherType));
    ASSERT_TRUE(two.stored()) << two.failure->message.toStdString();
    ASSERT_TRUE(two.order);
    EXPECT_EQ(two.order->dOrder.closed, "1") << "the two checks settle the order";
    const std::map<QString, Json> afterTwo = storedPayments();
    load(id);
    ASSERT_TRUE(bloc->state().aOrderReference);
    const AOrder stored = *bloc->state().aOrderReference;
    const double secondPaid = json::toDouble(json::text(afterTwo.at(two.paymentId), "sum"));
    EXPECT_EQ(json::text(afterTwo.at(two.paymentId), "pricetypeid"), c.cashFirst ? c.otherType : "1");
    EXPECT_DOUBLE_EQ(secondPaid, c.cashFirst ? before.checks[second].cardTotal : before.checks[second].cashTotal)
        << "the second check pays its own figure";
    EXPECT_DOUBLE_EQ(cents(firstPaid + secondPaid), two.order->dOrder.totalsum)
        << "the stored total is what was paid";
    if (c.bySeats) {
      EXPECT_DOUBLE_EQ(heldByCheck(stored, first + 1, 2).total, firstPaid) << "the first check's stored lines";
      EXPECT_DOUBLE_EQ(heldByCheck(stored, second + 1, 2).total, secondPaid) << "the second check's stored lines";
    }

    // Each check's receipt prints what that check paid, its own cash
    // discount only where its payment took one, and adds up as printed.
    const std::pair<const PaymentOutcome*, int> paid[] = {{&one, first}, {&two, second}};
    for (const auto& [outcome, number] : paid) {
      SCOPED_TRACE(number);
      const bool inCash = (number == first) == c.cashFirst;
      const Json paper = receipt(stored, outcome->paymentId, before.checks[number]);
      const double paperTotal = money(paper, "totalSum");
      const double payment = number == first ? firstPaid : secondPaid;
      EXPECT_DOUBLE_EQ(paperTotal, payment) << paper.dump();
      const double cashDiscount = -money(paper, "cashDiscountSum");
      EXPECT_EQ(cashDiscount > 0, inCash && cashCheaper) << paper.dump();
      const double added = listedSum(paper["notIncludedTaxes"]);
      const double discount = paper.value("showDiscountSum", false) ? -money(paper, "discountSum") : 0;
      EXPECT_DOUBLE_EQ(cents(money(paper, "subtotal") - discount - cashDiscount + added), paperTotal)
          << paper.dump();
      // Its item rows, its part of the shared lines too, add up to the
      // subtotal it prints.
      EXPECT_DOUBLE_EQ(itemRowsSum(paper), money(paper, "subtotal")) << paper.dump();
      if (inCash) EXPECT_DOUBLE_EQ(money(paper, "changeSum"), cents(40 - payment)) << paper.dump();
      EXPECT_FALSE(paper.value("isRemainingBalance", true)) << "a check paid in full owes nothing: " << paper.dump();
      // The VAT the paper says the prices held is that of what was paid:
      // 10/110 of it once the added tax is off, give or take a cent of each
      // line's rounding.
      EXPECT_NEAR(listedSum(paper["includedTaxes"]), (payment - added) * 10 / 110, 0.02) << paper.dump();
      // The tax rows stored with the check's lines are the tax its paper says.
      if (c.bySeats) {
        EXPECT_DOUBLE_EQ(heldByCheck(stored, number + 1, 2).includedTaxes, listedSum(paper["includedTaxes"]))
            << paper.dump();
      }
    }
  }
}

// A whole order paid part in cash and the rest by card or another type:
// the cash part takes its own cash discount and no more, the order's own
// discount stays as it was, the cash part's paper leaves what cash still
// owes as the checkout works it out, the rest pays what the screen says is
// still owed at the card's price, and the papers of the payments add up as
// printed to what was paid, with a cash discount only where cash took one.
TEST_F(SplitMoneyTest, APartPaidInCashLeavesTheRestToTheCardAtItsPrice) {
  struct Case {
    const char* name;
    const char* cashDiscount;
    double increase;
    bool partInCash;
    const char* restType;
  };
  const std::vector<Case> cases = {
      {"cash discount, part cash, card", "3.5", 0, true, "2"},
      {"card increase, part cash, card", nullptr, 3.5, true, "2"},
      {"both, part cash, card", "3.5", 3.5, true, "2"},
      {"both, part cash, another type", "3.5", 3.5, true, "3"},
      {"both, all by another type", "3.5", 3.5, false, "3"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("97") + QString::number(++n);
    openDiscountedWalkOrder(id, c.cashDiscount, c.increase);
    const Shown whole = shown();
    const auto ownDiscount = [&] {
      const DOrder& h = bloc->state().aOrderReference->dOrder;
      return cents(h.discountsum - h.cashDiscountGiven - h.cashDiscountApplied);
    };
    const double discountBefore = ownDiscount();
    ASSERT_LT(whole.cash, whole.card);
    // The discounts the screens list: the lines' and the order's own, never
    // the cash a payment took (that is the cash discount's row).
    const auto listedDiscount = [&] {
      const CheckoutDiscountSums& sums = bloc->state().discountSums;
      EXPECT_DOUBLE_EQ(sums.orderAmountDiscountSum, 0) << "the walk's order discount is a percent";
      return cents(sums.itemsDiscountSum + sums.orderDiscountSum);
    };
    EXPECT_DOUBLE_EQ(listedDiscount(), discountBefore);

    const double part = c.partInCash ? 10 : 0;
    double firstPaid = 0;
    double partCashDiscount = 0;
    if (c.partInCash) {
      const PaymentOutcome one = pay(true, part);
      ASSERT_TRUE(one.stored()) << one.failure->message.toStdString();
      firstPaid = json::toDouble(json::text(storedPayments().at(one.paymentId), "sum"));
      EXPECT_DOUBLE_EQ(firstPaid, part);
      load(id);
      EXPECT_DOUBLE_EQ(ownDiscount(), discountBefore) << "the order's own discount is not the cash part's";
      EXPECT_DOUBLE_EQ(listedDiscount(), discountBefore) << "the discounts listed are not the cash part's";
      const AOrder partStored = *bloc->state().aOrderReference;
      const Json partPaper = receipt(partStored, one.paymentId, std::nullopt);
      partCashDiscount = -money(partPaper, "cashDiscountSum");
      EXPECT_GT(partCashDiscount, 0) << partPaper.dump();
      EXPECT_TRUE(partPaper.value("isRemainingBalance", false)) << partPaper.dump();
      // The cash part's paper leaves what cash still owes, as the checkout
      // shows the balance due; the card then pays its own price of it.
      EXPECT_DOUBLE_EQ(money(partPaper, "remainingBalance"), shown().cash) << partPaper.dump();
      EXPECT_LT(shown().cash, shown().card);
    }
    const Shown after = shown();
    // The part paid in cash covers its card worth: part / cash x card.
    EXPECT_NEAR(after.card, whole.card - part / whole.cash * whole.card, 0.011);
    EXPECT_NEAR(after.cash, whole.cash - part, 0.011);

    const PaymentOutcome two = pay(false, 0, QLatin1String(c.restType));
    ASSERT_TRUE(two.stored()) << two.failure->message.toStdString();
    ASSERT_TRUE(two.order);
    EXPECT_EQ(two.order->dOrder.closed, "1");
    const Json rest = storedPayments().at(two.paymentId);
    EXPECT_EQ(json::text(rest, "pricetypeid"), c.restType);
    const double secondPaid = json::toDouble(json::text(rest, "sum"));
    EXPECT_DOUBLE_EQ(secondPaid, after.card) << "the card pays what the screen said was owed";
    EXPECT_DOUBLE_EQ(cents(firstPaid + secondPaid), two.order->dOrder.totalsum);

    load(id);
    const AOrder stored = *bloc->state().aOrderReference;
    const Json paper = receipt(stored, two.paymentId, std::nullopt);
    EXPECT_DOUBLE_EQ(money(paper, "totalSum"), cents(firstPaid + secondPaid)) << paper.dump();
    const double cashDiscount = -money(paper, "cashDiscountSum");
    EXPECT_DOUBLE_EQ(cashDiscount, partCashDiscount)
        << "only what the cash part took, once: " << paper.dump();
    EXPECT_FALSE(paper.value("showsvc", true)) << paper.dump();
    const double discount = paper.value("showDiscountSum", false) ? -money(paper, "discountSum") : 0;
    EXPECT_DOUBLE_EQ(discount, discountBefore) << paper.dump();
    const double added = listedSum(paper["notIncludedTaxes"]);
    EXPECT_DOUBLE_EQ(cents(money(paper, "subtotal") - discount - cashDiscount + added),
                     money(paper, "totalSum"))
        << paper.dump();
    EXPECT_FALSE(paper.value("isRemainingBalance", true)) << paper.dump();
  }
}

// Half of the order paid in cash takes one cash discount however it is
// paid, as a part of the whole order or as the first of two equal checks:
// the card price of what it settles less the cash, which is the check's
// card figure less its cash figure. Its stored row and its paper say the
// same, and the card is left the rest of the card price. By hand, with
// both the cash discount and the card increase: 34.73 by card, 33.52 in
// cash; 16.76 in cash settles 17.36 of card and takes 0.60, leaving 17.37.
TEST_F(SplitMoneyTest, HalfPaidInCashTakesTheCashDiscountOfACheckOfTwo) {
  struct Case {
    const char* name;
    const char* cashDiscount;
    double increase;
  };
  const std::vector<Case> cases = {
      {"both", "3.5", 3.5},
      {"cash discount", "3.5", 0},
      {"card increase", nullptr, 3.5},
      {"card increase of 4 %", nullptr, 4},
  };
  struct Taken {
    double paid = 0;
    double row = 0;
    double paper = 0;
    double cardLeft = 0;
    double checkCard = 0;
    double checkCash = 0;
  };
  int n = 0;
  const auto halfInCash = [&](const Case& c, bool asCheck) {
    const QString id = QStringLiteral("99") + QString::number(++n);
    openDiscountedWalkOrder(id, c.cashDiscount, c.increase);
    const Shown whole = shown();
    Taken taken;
    if (asCheck) {
      splitInTwo(false);
      taken.checkCard = shown().checks[0].cardTotal;
      taken.checkCash = shown().checks[0].cashTotal;
    }
    const PaymentOutcome one = pay(true, asCheck ? taken.checkCash : cents(whole.cash / 2));
    EXPECT_TRUE(one.stored()) << one.failure->message.toStdString();
    load(id);
    const AOrder stored = *bloc->state().aOrderReference;
    taken.paid = json::toDouble(json::text(storedPayments().at(one.paymentId), "sum"));
    for (const TOrderDiscounts& row : stored.tOrderDiscounts) {
      if (row.discount_id == QLatin1String("-1")) taken.row = cents(taken.row + row.discount_amount);
    }
    const std::optional<SplitCheck> check =
        asCheck ? std::optional<SplitCheck>(bloc->state().splitChecks.at(0)) : std::nullopt;
    taken.paper = -money(receipt(stored, one.paymentId, check), "cashDiscountSum");
    taken.cardLeft = asCheck ? bloc->state().splitChecks.at(1).cardTotal : shown().card;
    return taken;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Taken part = halfInCash(c, false);
    const Taken check = halfInCash(c, true);
    EXPECT_DOUBLE_EQ(part.paid, check.paid);
    EXPECT_DOUBLE_EQ(check.row, cents(check.checkCard - check.checkCash));
    for (const Taken& t : {part, check}) {
      EXPECT_DOUBLE_EQ(t.row, check.row) << "a part and a check take one cash discount";
      EXPECT_DOUBLE_EQ(t.paper, t.row) << "the paper prints what the payment took";
    }
    EXPECT_DOUBLE_EQ(part.cardLeft, check.cardLeft);
    if (std::string(c.name) == "both") {
      EXPECT_DOUBLE_EQ(check.checkCard, 17.36);
      EXPECT_DOUBLE_EQ(part.paid, 16.76);
      EXPECT_DOUBLE_EQ(part.row, 0.60);
      EXPECT_DOUBLE_EQ(part.cardLeft, 17.37);
    }
  }
}

// The demo's walked order at its card prices, Parmesan 0.35 kg at 18.63,
// a Caesar salad at 9.21 with 50 % off, two Bruschetta at 5.69, then 10 %
// off the order: 27.11 - 6.86 = 20.25. Split in two equal checks, each
// paper's item rows add up to the subtotal it prints, though the order's
// lines halve to 13.555 and its total to 10.125: the first check 13.56
// (9.77 in cash + 3.43 + 0.36), the second 13.55 (10.12 by card + 3.43).
TEST_F(SplitMoneyTest, AnEqualChecksRowsAddUpToItsSubtotalWhereHalvesRoundApart) {
  const QString id = QStringLiteral("9931");
  run(LocalDB::instance().rawUpdate(
      QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'cash_discount_percent'")));
  setting("cash_discount_percent", QStringLiteral("3.5"));
  OrderUtils::setPriceIncreaseFactor(1.035);
  TOrder parmesan = lineOf(id + QStringLiteral("-1"), id, 18.63, 0.35, QStringLiteral("1"));
  parmesan.name = QStringLiteral("Parmesan");
  TOrder caesar = lineOf(id + QStringLiteral("-2"), id, 9.21, 1, QStringLiteral("1"));
  caesar.name = QStringLiteral("Caesar");
  caesar.discountpercent = 50;
  TOrder bruschetta = lineOf(id + QStringLiteral("-3"), id, 5.69, 2, QStringLiteral("2"));
  bruschetta.name = QStringLiteral("Bruschetta");
  for (TOrder* line : {&parmesan, &caesar, &bruschetta}) line->t_order_tax = {taxOf(*line, "sm-vat", 10, "1")};
  storeOrderOf(id, {parmesan, caesar, bruschetta});
  load(id);
  const size_t discounted = loadedCount();
  add(UpdateDiscountForDOrderEvent{10, std::nullopt, QStringLiteral("Regular"), std::nullopt});
  spinUntil([&] { return loadedCount() > discounted; });
  ASSERT_DOUBLE_EQ(shown().card, 20.25);
  ASSERT_DOUBLE_EQ(shown().cash, 19.54);
  splitInTwo(false);
  const Shown before = shown();
  ASSERT_EQ(before.checks.size(), 2u);
  select(0);
  const PaymentOutcome one = pay(true, before.checks[0].cashTotal);
  ASSERT_TRUE(one.stored()) << one.failure->message.toStdString();
  load(id);
  select(1);
  const PaymentOutcome two = pay(false, 0);
  ASSERT_TRUE(two.stored()) << two.failure->message.toStdString();
  load(id);
  const AOrder stored = *bloc->state().aOrderReference;
  const struct {
    const PaymentOutcome* paid;
    int check;
    double total;
    double subtotal;
  } papers[] = {{&one, 0, 9.77, 13.56}, {&two, 1, 10.12, 13.55}};
  for (const auto& p : papers) {
    SCOPED_TRACE(p.check);
    const Json paper = receipt(stored, p.paid->paymentId, before.checks[p.check]);
    EXPECT_DOUBLE_EQ(money(paper, "totalSum"), p.total) << paper.dump();
    EXPECT_DOUBLE_EQ(money(paper, "subtotal"), p.subtotal) << paper.dump();
    EXPECT_DOUBLE_EQ(itemRowsSum(paper), p.subtotal) << paper.dump();
  }
}

// A whole order paid at once: its paper prints the order's own discount and
// the cash discount a cash payment took (the card increase given back
// counts as one), each once, and adds up as printed to what was paid; a
// card paper prints no cash discount.
TEST_F(SplitMoneyTest, AWholeOrderPaidAtOncePrintsEachDiscountOnce) {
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
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("98") + QString::number(++n);
    openDiscountedWalkOrder(id, c.cashDiscount, c.increase);
    const Shown whole = shown();
    const DOrder& h = bloc->state().aOrderReference->dOrder;
    const double ownDiscount = cents(h.discountsum - h.cashDiscountGiven - h.cashDiscountApplied);
    ASSERT_GT(ownDiscount, 0);
    const PaymentOutcome paid = pay(c.inCash, 50);
    ASSERT_TRUE(paid.stored()) << paid.failure->message.toStdString();
    ASSERT_TRUE(paid.order);
    EXPECT_EQ(paid.order->dOrder.closed, "1");
    const double sum = json::toDouble(json::text(storedPayments().at(paid.paymentId), "sum"));
    EXPECT_DOUBLE_EQ(sum, c.inCash ? whole.cash : whole.card);

    load(id);
    const AOrder stored = *bloc->state().aOrderReference;
    const Json paper = receipt(stored, paid.paymentId, std::nullopt);
    EXPECT_DOUBLE_EQ(money(paper, "totalSum"), sum) << paper.dump();
    const double discount = paper.value("showDiscountSum", false) ? -money(paper, "discountSum") : 0;
    EXPECT_DOUBLE_EQ(discount, ownDiscount) << "the order's own discount, without the cash one: " << paper.dump();
    const double cashDiscount = -money(paper, "cashDiscountSum");
    if (c.inCash && (c.cashDiscount || c.increase > 0)) {
      // What the cash took off, give or take the cent of the added tax on it.
      EXPECT_NEAR(cashDiscount, whole.card - whole.cash, 0.011) << paper.dump();
    } else {
      EXPECT_DOUBLE_EQ(cashDiscount, 0) << paper.dump();
    }
    const double added = listedSum(paper["notIncludedTaxes"]);
    EXPECT_DOUBLE_EQ(cents(money(paper, "subtotal") - discount - cashDiscount + added), money(paper, "totalSum"))
        << paper.dump();
    if (c.inCash) EXPECT_DOUBLE_EQ(money(paper, "changeSum"), cents(50 - sum)) << paper.dump();
    // The VAT the prices held is that of what was paid.
    EXPECT_NEAR(listedSum(paper["includedTaxes"]), (sum - added) * 10 / 110, 0.02) << paper.dump();
  }
}

// A cash payment's discount row is the payment's record: an order discount
// given after it writes the order's own row beside it and leaves it whole.
TEST_F(SplitMoneyTest, AnOrderDiscountAfterACashPaymentLeavesThePaymentsCashDiscountRow) {
  struct Case {
    const char* name;
    std::optional<double> percent;
    std::optional<double> amount;
  };
  const std::vector<Case> cases = {{"a percent", 10, std::nullopt}, {"an amount", std::nullopt, 2}};
  setting("cash_discount_percent", QStringLiteral("3.5"));
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("96") + QString::number(++n);
    storeWalkOrder(id);
    load(id);
    splitInTwo(false);
    select(0);
    const PaymentOutcome paid = pay(true, 40);
    ASSERT_TRUE(paid.stored()) << paid.failure->message.toStdString();
    const auto cashRows = [&] {
      return account->rows(QStringLiteral("t_order_discount"),
                           QStringLiteral("d_order_id = '%1' AND discount_id = '-1'").arg(id));
    };
    const std::vector<Json> before = [&] {
      const Json rows = cashRows();
      return std::vector<Json>(rows.begin(), rows.end());
    }();
    ASSERT_EQ(before.size(), 1u) << "the cash payment wrote its discount row";
    const double taken = json::toDouble(json::text(before[0], "discount_amount"));
    ASSERT_GT(taken, 0);

    load(id);
    const size_t loaded = loadedCount();
    add(UpdateDiscountForDOrderEvent{c.percent, c.amount, QStringLiteral("Regular"), std::nullopt});
    spinUntil([&] { return loadedCount() > loaded; });

    const Json after = cashRows();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(json::text(after[0], "id"), json::text(before[0], "id"));
    EXPECT_EQ(json::text(after[0], "mark_deleted"), "0");
    EXPECT_DOUBLE_EQ(json::toDouble(json::text(after[0], "discount_amount")), taken);
    const Json own = account->rows(
        QStringLiteral("t_order_discount"),
        QStringLiteral("d_order_id = '%1' AND t_order_id = '0' AND discount_id <> '-1' AND mark_deleted = '0'")
            .arg(id));
    ASSERT_EQ(own.size(), 1u) << "the order discount has a row of its own";
    EXPECT_EQ(json::text(own[0], "comment"), "Regular");
  }
}

}  // namespace

namespace {

// Checks the operator made of lines, whatever the lines' seats: the steak
// of seat 1 on the first check, the wine of seat 1 and the soup of seat 2
// on the second. Each check's paper lists its own lines and adds up as
// printed to what its payment paid, in cash and by card.
TEST_F(SplitMoneyTest, ACheckOfLinesPrintsItsOwnLinesAndWhatItPaid) {
  const QString id = QStringLiteral("941");
  openDiscountedWalkOrder(id, "3.5", 3.5);
  const std::map<QString, int> checkOf = {
      {id + QStringLiteral("-1"), 1}, {id + QStringLiteral("-2"), 2}, {id + QStringLiteral("-3"), 2}};
  const size_t before = loadedCount();
  add(SplitCheckBySeatEvent{2, checkOf});
  spinUntil([&] { return loadedCount() > before && bloc->state().splitChecks.size() == 2; });
  const std::vector<SplitCheck> checks = shown().checks;
  ASSERT_EQ(checks.size(), 2u);

  select(0);
  const PaymentOutcome one = pay(true, 40);
  ASSERT_TRUE(one.stored()) << one.failure->message.toStdString();
  load(id);
  select(1);
  const PaymentOutcome two = pay(false, 0);
  ASSERT_TRUE(two.stored()) << two.failure->message.toStdString();
  ASSERT_TRUE(two.order);
  EXPECT_EQ(two.order->dOrder.closed, "1") << "the two checks settle the order";
  load(id);
  const AOrder stored = *bloc->state().aOrderReference;
  const std::map<QString, Json> rows = storedPayments();

  struct Paper {
    const PaymentOutcome* paid;
    int check;
    const char* lines;
  };
  for (const Paper& p : {Paper{&one, 0, "Steak"}, Paper{&two, 1, "Wine|Soup"}}) {
    SCOPED_TRACE(p.lines);
    const Json paper = receipt(stored, p.paid->paymentId, checks[p.check]);
    QStringList listed;
    for (const Json& item : paper["items"]) {
      const QString title = json::text(item, "title");
      if (!title.startsWith(QLatin1Char(' '))) listed << title.section(QLatin1Char(' '), -1);
    }
    EXPECT_EQ(listed.join(QLatin1Char('|')), QLatin1String(p.lines)) << paper.dump();
    const double payment = json::toDouble(json::text(rows.at(p.paid->paymentId), "sum"));
    EXPECT_DOUBLE_EQ(money(paper, "totalSum"), payment) << paper.dump();
    const double cashDiscount = -money(paper, "cashDiscountSum");
    const double discount = paper.value("showDiscountSum", false) ? -money(paper, "discountSum") : 0;
    const double added = listedSum(paper["notIncludedTaxes"]);
    EXPECT_DOUBLE_EQ(cents(money(paper, "subtotal") - discount - cashDiscount + added), payment) << paper.dump();
    EXPECT_NEAR(listedSum(paper["includedTaxes"]), (payment - added) * 10 / 110, 0.02) << paper.dump();
  }
}

}  // namespace
