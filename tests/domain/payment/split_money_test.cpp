#include <gtest/gtest.h>

#include "core/money/decimal_extension.h"
#include "data/models/order_utils.h"
#include "domain/checkout/checkout_fixture.h"
#include "domain/payment/payment_requests.h"
#include "domain/payment/payment_runner.h"
#include "domain/payment/terminal_fixture.h"
#include "hardware/printing/receipts/payment_receipt_data.h"

namespace {

// The order of the dual-pricing walk: three dishes for two guests at their
// card prices, one of them with a line discount, VAT of 10 % included in
// every price and a city tax of 8 % added to the soup; the checkout then
// gives the order a discount of 10 %. The order is worked out by the engine
// and stored as the order screen stores it, the split and the payments go
// through the checkout and the terminal payment flow, and every figure a
// screen or paper shows is compared with the others and with what is paid.
class SplitMoneyTest : public CheckoutTest {
 protected:
  void SetUp() override {
    CheckoutTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    for (const char* table : {"s_nds_type", "t_tax_relations", "s_payment_devices"}) {
      run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
    }
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "DELETE FROM c_base_config WHERE key_name IN ('cash_discount_percent', 'increase_price_percent', "
        "'checkout.taxesandfees')")));
    localTaxType("sm-vat", "VAT", 10, "0", "1");
    localTaxType("sm-city", "City tax", 8, "0");
    peers.scriptProviders();
    terminal = std::make_shared<TerminalBloc>(peers.services());
    runner = std::make_unique<TerminalPaymentRunner>(terminal);
  }

  void TearDown() override {
    runner.reset();
    terminal.reset();
    OrderUtils::setPriceIncreaseFactor(1);
    CheckoutTest::TearDown();
  }

  void setting(const char* key, const QString& value) { localSetting(key, value, pref("apid"), pref("wpid")); }

  static TOrderTax taxOf(const TOrder& line, const char* typeId, double percent, const char* included) {
    TOrderTax t;
    t.id = line.id + QLatin1Char('-') + QLatin1String(typeId);
    t.d_order_id = line.orderid;
    t.t_order_id = line.id;
    t.tax_id = QLatin1String(typeId);
    t.tax_percent = percent;
    t.included = QLatin1String(included);
    t.mark_deleted = QStringLiteral("0");
    t.dt = QStringLiteral("now()");
    t.fee_amount = 0;
    return t;
  }

  // The order worked out by the engine and stored as the order screen
  // stores it.
  void storeWalkOrder(const QString& id) {
    std::vector<TOrder> lines;
    TOrder steak = lineOf(id + QStringLiteral("-1"), id, 24.84, 1, QStringLiteral("1"));
    steak.discountpercent = 5;
    steak.t_order_tax = {taxOf(steak, "sm-vat", 10, "1")};
    TOrder wine = lineOf(id + QStringLiteral("-2"), id, 7.76, 1.5, QStringLiteral("1"));
    wine.t_order_tax = {taxOf(wine, "sm-vat", 10, "1")};
    TOrder soup = lineOf(id + QStringLiteral("-3"), id, 3.10, 1, QStringLiteral("2"));
    soup.t_order_tax = {taxOf(soup, "sm-vat", 10, "1"), taxOf(soup, "sm-city", 8, "0")};
    lines = {steak, wine, soup};
    AddOrderArgs args;
    args.dOrder = newHeader(id, DOrderType::tableService);
    args.dOrder.objectid = QStringLiteral("101");
    args.dOrder.guestcount = 2;
    OrderCalcArgs calc;
    calc.tOrders = &lines;
    const CalculateOrderModel model = run(sl<OrderMath>()->calc(args.dOrder, calc));
    args.tOrders = lines;
    if (!model.taxesOnFees.empty()) args.taxes = model.taxesOnFees;
    const Outcome<AOrder> stored = run(sl<CreateRemoteOrder>()->handle(args));
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
  }

  // The walk's order under a pricing rule (a cash discount in percent, none
  // when null; the card price's increase in percent), opened at the
  // checkout, which gives it an order discount of 10 %.
  void openDiscountedWalkOrder(const QString& id, const char* cashDiscount, double increase) {
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'cash_discount_percent'")));
    if (cashDiscount) setting("cash_discount_percent", QLatin1String(cashDiscount));
    OrderUtils::setPriceIncreaseFactor(1 + increase / 100);
    storeWalkOrder(id);
    load(id);
    const size_t discounted = loadedCount();
    add(UpdateDiscountForDOrderEvent{10, std::nullopt, QStringLiteral("Regular"), std::nullopt});
    spinUntil([&] { return loadedCount() > discounted; });
  }

  // The figures of the checkout's state as its screens read them.
  struct Shown {
    double card = 0;
    double cash = 0;
    std::vector<SplitCheck> checks;
  };
  Shown shown() const {
    const NewOrderCheckoutState& s = bloc->state();
    Shown out;
    out.card = s.totalDueSum;
    out.cash = s.totalCashDisplaySum.value_or(s.totalDueSum);
    for (int i = 0; i < s.splitChecks.size(); ++i) out.checks.push_back(s.splitChecks.at(i));
    return out;
  }

  void splitInTwo(bool bySeats) {
    const size_t before = loadedCount();
    if (bySeats) {
      add(SplitCheckBySeatEvent{2, {}});
    } else {
      add(SplitCheckEvent{2});
    }
    spinUntil([&] { return loadedCount() > before && bloc->state().splitChecks.size() == 2; });
  }

  void select(int check) {
    add(UpdateCurrentCheckEvent{check});
    spinUntil([&] { return bloc->state().activeSplitCheck == check; });
  }

  // The active check, or the whole order when it is not split, paid as the
  // Velmar payment panel pays it: cash of `tendered`, or the card (or
  // `otherType` through the card's road) for all that is owed.
  PaymentOutcome pay(bool inCash, double tendered, const QString& otherType = QStringLiteral("2")) {
    const NewOrderCheckoutState& s = bloc->state();
    std::optional<SplitCheck> check;
    if (!s.splitChecks.empty()) check = s.splitChecks.at(s.activeSplitCheck);
    const double cardDue = check ? check->remaining : s.totalDueSum;
    PaymentRequests::For target{*s.aOrderReference, check};
    PaymentRun request;
    if (inCash) {
      PaymentRequests::Cash cash;
      cash.typeId = QStringLiteral("1");
      cash.tendered = tendered;
      cash.due = s.totalCashDisplaySum.value_or(s.totalDueSum);
      cash.totalCashSum = s.totalCashSum.value_or(s.aOrderReference->dOrder.totalsum);
      request.payment = PaymentRequests::cash(std::move(target), cash);
    } else {
      request.payment = PaymentRequests::other(std::move(target), otherType, cardDue, cardDue);
      SPaymentDevice gateway;
      gateway.id = QStringLiteral("6");
      gateway.name = QStringLiteral("Bar");
      gateway.typeProvider = providerKey(AppTerminalTypeProvider::netevia);
      gateway.markDeleted = QStringLiteral("0");
      gateway.isgroup = QStringLiteral("0");
      gateway.parentid = QStringLiteral("0");
      request.device = gateway;
    }
    return run(runner->run(std::move(request)));
  }

  // The payment rows the back office holds for the order, by id.
  std::map<QString, Json> storedPayments() const {
    std::map<QString, Json> rows;
    for (const auto& request : server.requestsTo(QStringLiteral("/api/v1.9/updateOrder"))) {
      const Json body = request.json();
      for (const Json& row : body.value("t_order_price_type", Json::array()))
        rows[json::text(row, "id")] = row;
    }
    return rows;
  }

  // The receipt of `payment` as the print road fills it, for the order as
  // the payment stored it.
  Json receipt(const AOrder& stored, const QString& paymentId, const std::optional<SplitCheck>& check) {
    PaymentReceiptData data;
    data.order = stored;
    data.typesOfPayment = {STypesPayment{.id = "1", .name = "Cash"}, STypesPayment{.id = "2", .name = "Card"},
                           STypesPayment{.id = "3", .name = "House account"}};
    SAutomatedPoint point;
    point.id = QStringLiteral("1");
    point.cashid = QStringLiteral("1");
    data.salesPoint = point;
    data.context.cashPaymentTypeId = QStringLiteral("1");
    data.context.now = QDateTime(QDate(2026, 1, 15), QTime(12, 0));
    data.orderMath = sl<OrderMath>();
    for (const TOrderPriceType& row : stored.tOrderPriceTypes) {
      if (row.id == paymentId) data.payment = row;
    }
    data.splitCheck = check;
    return run(data.toJson())["content"];
  }

  // The amounts of a paper's list of taxes, added up.
  static double listedSum(const Json& list) {
    double sum = 0;
    for (const auto& [label, amount] : list.items()) {
      const QString text =
          QString::fromStdString(amount.get<std::string>()).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
      sum = DecimalExtension::correct(sum + text.toDouble());
    }
    return sum;
  }

  static double money(const Json& content, const char* key) {
    const QString text = json::text(content, key).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
    return text.isEmpty() ? 0 : text.toDouble();
  }

  TerminalPeers peers;
  std::shared_ptr<TerminalBloc> terminal;
  std::unique_ptr<TerminalPaymentRunner> runner;
};

double cents(double amount) {
  return DecimalExtension::correct(amount);
}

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
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("95") + QString::number(++n);
    openDiscountedWalkOrder(id, c.cashDiscount, c.increase);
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
      if (inCash) EXPECT_DOUBLE_EQ(money(paper, "changeSum"), cents(40 - payment)) << paper.dump();
      // The VAT the paper says the prices held is that of what was paid:
      // 10/110 of it once the added tax is off, give or take a cent of each
      // line's rounding.
      EXPECT_NEAR(listedSum(paper["includedTaxes"]), (payment - added) * 10 / 110, 0.02) << paper.dump();
    }
  }
}

// A whole order paid part in cash and the rest by card or another type:
// the cash part takes its own cash discount and no more, the order's own
// discount stays as it was, the rest pays what the screen says is still
// owed at the card's price, and the papers of the payments add up as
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
      const AOrder partStored = *bloc->state().aOrderReference;
      const Json partPaper = receipt(partStored, one.paymentId, std::nullopt);
      partCashDiscount = -money(partPaper, "cashDiscountSum");
      EXPECT_GT(partCashDiscount, 0) << partPaper.dump();
      EXPECT_TRUE(partPaper.value("isRemainingBalance", false)) << partPaper.dump();
      EXPECT_DOUBLE_EQ(money(partPaper, "remainingBalance"), shown().card) << partPaper.dump();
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
