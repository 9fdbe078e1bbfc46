#include <gtest/gtest.h>

#include "core/money/decimal_extension.h"

#include <QFile>

#include <map>
#include <vector>

#include "data/models/order_utils.h"
#include "domain/order/seat_tabs.h"
#include "order_math_fixture.h"
#include "support/back_office_account.h"
#include "support/back_office_payments.h"

namespace {

const char* const kMathGratuityGuid = "Gratuity-GUID-0000-0000-000000000000";

double lineDiscounts(const std::vector<TOrder>& lines) {
  double total = 0;
  for (const TOrder& l : lines) total += l.discountSumWithModifiers;
  return DecimalExtension::correctTo(total, 2);
}

RTableDetail removedMark() {
  RTableDetail d;
  d.key_name = QStringLiteral("remove_item");
  d.mark_deleted = QStringLiteral("0");
  return d;
}

class OrderMathTest : public OrderMathFixture {
 protected:
  CalculateOrderModel calc(DOrder& header, std::vector<TOrder>& lines, OrderCalcArgs args = {}) {
    args.tOrders = &lines;
    return run(math.calc(header, args));
  }
};

struct SpreadCase {
  const char* name;
  std::vector<TOrder> lines;
  double amount;
  double percent;
  std::vector<double> lineDiscounts;
  double headerDiscount;
};

TEST_F(OrderMathTest, TheOrderDiscountIsSpreadOverTheLinesAndAddsUpToTheHeader) {
  TOrder removed = line("r", 10);
  removed.discountamount = 1;
  removed.rTableDetails.push_back(removedMark());
  TOrder withModifier = line("m", 10);
  withModifier.modifiers.push_back(line("m.1", 2));
  TOrder freeModifier = line("c", 10);
  freeModifier.modifiers.push_back(line("c.1", 0));
  const std::vector<SpreadCase> cases = {
      {"three lines of 10.00 share 10.00, the last takes the cent",
       {line("a", 10), line("b", 10), line("c", 10)},
       10,
       0,
       {3.33, 3.33, 3.34},
       10},
      {"a last line too small hands the cent to the first line that can carry it",
       {line("a", 10), line("b", 10), line("c", 0.01)},
       6.67,
       0,
       {3.34, 3.33, 0},
       6.67},
      {"a removed line takes no share, its own discount still counts",
       {removed, line("b", 10)},
       2,
       0,
       {0, 3},
       3},
      {"a percent reaches the modifiers", {withModifier, line("b", 5)}, 0, 10, {1.2, 0.5}, 1.7},
      {"a free modifier of the last line takes no second cent",
       {line("a", 10), line("b", 10), freeModifier},
       10,
       0,
       {3.33, 3.33, 3.34},
       10},
      {"the last line's last modifier with a sum takes the remainder",
       {line("a", 10), withModifier},
       10,
       0,
       {4.55, 5.45},
       10},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TOrder> lines = c.lines;
    DOrder header;
    header.discountamount = c.amount;
    header.discountpercent = c.percent;
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass == 1 ? "first run" : "second run");
      calc(header, lines);
      ASSERT_EQ(lines.size(), c.lineDiscounts.size());
      for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_DOUBLE_EQ(lines[i].discountSumWithModifiers, c.lineDiscounts[i]);
      EXPECT_DOUBLE_EQ(header.discountsum, c.headerDiscount);
      EXPECT_DOUBLE_EQ(lineDiscounts(lines), header.discountsum);
    }
  }
}

// The Dravon totals column shows the lines' own discounts apart from the
// order discount; it reads the engine's figure rather than working out one
// of its own that could differ by a rounding.
TEST_F(OrderMathTest, TheHeaderKeepsTheLinesOwnDiscountsApartFromTheOrderDiscount) {
  TOrder percent = line("a", 10);
  percent.quantity = 3;
  percent.discountpercent = 33.3;
  TOrder withModifier = line("b", 100);
  withModifier.discountpercent = 12.5;
  withModifier.modifiers.push_back(line("b.1", 4));
  withModifier.modifiers.back().discountamount = 1;
  std::vector<TOrder> lines{percent, withModifier};
  DOrder header;
  header.discountamount = 5;
  calc(header, lines);
  EXPECT_DOUBLE_EQ(header.lineDiscountSum, 23.49);
  EXPECT_DOUBLE_EQ(header.discountsum, 28.49);
  std::vector<TOrder> plain{line("c", 10)};
  calc(header, plain);
  EXPECT_DOUBLE_EQ(header.lineDiscountSum, 0);
}

TEST_F(OrderMathTest, RunningTwiceGivesTheSameFiguresWithTheCashDiscountApplied) {
  type("vat", "VAT", 10, "0");
  setting("cash_discount_percent", "3");
  std::vector<TOrder> lines = {line("a", 20), line("b", 15, 2)};
  lines[0].servicepercent = 10;
  lines[0].modifiers.push_back(line("a.1", 5));
  lines[0].modifiers[0].t_order_tax.push_back(taxRow("vat", 10));
  lines[1].t_order_tax.push_back(taxRow("vat", 10));
  DOrder header;  // new: never calculated, total 0
  header.discountamount = 1;
  header.discountpercent = 5;
  const OrderCalcArgs args{.calcCashDiscount = true, .applyCashDiscount = true};

  const CalculateOrderModel first = calc(header, lines, args);
  // 3 % of what the order's own discounts leave: 55.00 - 1.00 - 2.70.
  EXPECT_DOUBLE_EQ(header.cashDiscountSum, 1.54);
  EXPECT_DOUBLE_EQ(header.discountamount, 2.54);
  const std::vector<TOrder> afterFirst = lines;
  const CalculateOrderModel second = calc(header, lines, args);
  EXPECT_DOUBLE_EQ(header.discountamount, 2.54);
  EXPECT_DOUBLE_EQ(second.dOrder.totalsum, first.dOrder.totalsum);
  EXPECT_DOUBLE_EQ(second.dOrder.discountsum, first.dOrder.discountsum);
  EXPECT_DOUBLE_EQ(second.dOrder.servicesum, first.dOrder.servicesum);
  EXPECT_DOUBLE_EQ(second.taxSum, first.taxSum);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_DOUBLE_EQ(lines[i].discountsum, afterFirst[i].discountsum);
    EXPECT_DOUBLE_EQ(lines[i].salesum, afterFirst[i].salesum);
    EXPECT_DOUBLE_EQ(lines[i].servicesum, afterFirst[i].servicesum);
  }
  EXPECT_DOUBLE_EQ(lineDiscounts(lines), header.discountsum);
}

// The cash price takes the cash discount off what the card price asks once
// the lines' and the order's own discounts are off, so that the cash total
// is the card total less the cash discount shown beside it, and the order
// discount is never worked out on a price the cash discount lowered.
TEST_F(OrderMathTest, TheCashDiscountComesOffTheDiscountedCardPrice) {
  struct Case {
    const char* name;
    double fixed;
    double percent;
    double lineDiscountPercent;
    double card;
    double cashDiscount;
  };
  const std::vector<Case> cases = {
      // 43.46 of lines, 10 % off the order: 39.11 by card, 3.5 % of it off for cash.
      {"a percent order discount", 0, 10, 0, 39.11, 1.37},
      {"a fixed order discount", 5, 0, 0, 38.46, 1.35},
      {"both, and a line discount", 2, 10, 20, 32.84, 1.15},
      {"no discount", 0, 0, 0, 43.46, 1.52},
  };
  setting("cash_discount_percent", "3.5");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TOrder> lines = {line("a", 24.84), line("b", 7.76, 1.5), line("c", 3.10), line("d", 3.88)};
    lines[0].discountpercent = c.lineDiscountPercent;
    DOrder card;
    card.totalsum = 1;  // calculated before
    card.discountamount = c.fixed;
    card.discountpercent = c.percent;
    DOrder cash = card;
    std::vector<TOrder> cashLines = lines;
    calc(card, lines, {.calcCashDiscount = true});
    EXPECT_DOUBLE_EQ(card.totalsum, c.card);
    EXPECT_DOUBLE_EQ(card.cashDiscountSum, c.cashDiscount);
    calc(cash, cashLines, {.calcCashDiscount = true, .applyCashDiscount = true});
    EXPECT_DOUBLE_EQ(cash.totalsum, DecimalExtension::correct(c.card - c.cashDiscount));
    EXPECT_DOUBLE_EQ(DecimalExtension::correct(card.discountsum + c.cashDiscount), cash.discountsum)
        << "the cash price's discounts are the card price's and the cash discount";
  }
}

// The cash total a screen shows is the one a cash payment stores: with a
// tax, a fee or service added to the prices, cash pays them on the price its
// discount lowered, which is less than the card total less that discount.
TEST_F(OrderMathTest, TheCashTotalIsWhatTheCashPaymentsCalculationGives) {
  struct Case {
    const char* name;
    const char* cashDiscount;  // none when null
    const char* rowType;       // the line's tax or fee type, none when null
    double service;            // the line's service percent
    double card;
    double cash;               // worked out by hand
  };
  const std::vector<Case> cases = {
      // 10.00 + 7 % = 10.70; cash: 9.65 + 0.68 = 10.33, where 10.70 - 0.35 = 10.35.
      {"an added tax", "3.5", "city", 0, 10.70, 10.33},
      // 1.00 of VAT held in 11.00 lowers no total: cash pays 11.00 - 0.39.
      {"an included tax", "3.5", "vat", 0, 11.00, 10.61},
      // 10.00 + a 5 % fee = 10.50; cash: 9.65 + 0.48.
      {"an added fee", "3.5", "fee", 0, 10.50, 10.13},
      // 10.00 + 10 % service = 11.00; cash: 9.65 + 0.96, the service worked on the discounted price.
      {"service", "3.5", nullptr, 10, 11.00, 10.61},
      {"no cash discount", nullptr, "city", 0, 10.70, 10.70},
  };
  type("city", "City tax", 7, "0");
  type("vat", "VAT", 10, "0", "1");
  type("fee", "Packing", 5, "1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
    if (c.cashDiscount) setting("cash_discount_percent", QString::fromLatin1(c.cashDiscount));
    const double price = QLatin1String(c.rowType ? c.rowType : "") == QLatin1String("vat") ? 11 : 10;
    std::vector<TOrder> lines = {line("a", price)};
    lines[0].servicepercent = c.service;
    if (c.rowType) {
      const QLatin1String kind(c.rowType);
      const bool fee = kind == QLatin1String("fee");
      lines[0].t_order_tax.push_back(taxRow(kind, fee ? 0 : kind == QLatin1String("vat") ? 10 : 7,
                                            kind == QLatin1String("vat") ? "1" : "0",
                                            fee ? std::optional<double>(5) : std::nullopt));
    }
    std::vector<TOrder> cashLines = lines;
    DOrder card;
    calc(card, lines, {.calcCashDiscount = true});
    EXPECT_DOUBLE_EQ(card.totalsum, c.card) << "the card total keeps its figures";
    EXPECT_DOUBLE_EQ(card.cashTotalSum, c.cash);
    DOrder cash;
    calc(cash, cashLines, {.calcCashDiscount = true, .applyCashDiscount = true});
    EXPECT_DOUBLE_EQ(cash.totalsum, card.cashTotalSum) << "one calculation for the cash total";
    EXPECT_DOUBLE_EQ(cash.cashTotalSum, cash.totalsum);
    EXPECT_DOUBLE_EQ(lines[0].salesum, DecimalExtension::correct(price * (1 + c.service / 100)))
        << "the caller's lines keep their card figures";
  }
}

TEST_F(OrderMathTest, CashDiscountSharesOfNoCashAreZero) {
  setting("cash_discount_percent", "10");
  std::vector<TOrder> lines = {line("a", 20)};
  DOrder header;
  OrderCalcArgs args;
  args.calcCashDiscount = true;
  args.cashFromClient = 5.0;
  args.totalCashSum = 0.0;
  calc(header, lines, args);
  EXPECT_DOUBLE_EQ(header.cashDiscountSum, 0);
  EXPECT_DOUBLE_EQ(header.totalsum, 20);

  args.totalCashSum = 10.0;
  calc(header, lines, args);
  EXPECT_DOUBLE_EQ(header.cashDiscountSum, 1);  // half of 10 % of 20.00
}

// The menu's prices carry the sales point's increase for card: a cash
// payment does not pay it, unless the venue set a cash discount of its own.
TEST_F(OrderMathTest, CashPaysThePricesBeforeTheCardIncrease) {
  struct Case {
    const char* name;
    const char* cashDiscount;  // none when null
    double cashPrice;
  };
  const Case cases[] = {
      {"the increase alone: cash pays the price before it", nullptr, 10.00},
      {"a cash discount of the venue's own wins", "3", 10.09},
  };
  OrderUtils::setPriceIncreaseFactor(1.04);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.cashDiscount) setting("cash_discount_percent", QString::fromLatin1(c.cashDiscount));
    std::vector<TOrder> lines = {line("a", 10.40)};  // 10.00 raised by 4 %
    DOrder card;
    calc(card, lines);
    EXPECT_DOUBLE_EQ(card.totalsum, 10.40);
    DOrder cash;
    calc(cash, lines, {.calcCashDiscount = true, .applyCashDiscount = true});
    EXPECT_DOUBLE_EQ(cash.totalsum, c.cashPrice);
  }
  OrderUtils::setPriceIncreaseFactor(1);
  std::vector<TOrder> lines = {line("a", 10)};
  DOrder plain;
  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  calc(plain, lines, {.calcCashDiscount = true, .applyCashDiscount = true});
  EXPECT_DOUBLE_EQ(plain.totalsum, 10) << "no increase and no cash discount: one price";
}

// The row of an included tax is made with no amount; the back office and the
// tax reports read the tax from it, so the calculation gives it its share,
// and a new quantity a new share, while the total stays the price.
TEST_F(OrderMathTest, AnIncludedTaxIsFiledUnderItsLabelAndItsRowCarriesItsShare) {
  type("vat", "VAT", 10, "0", "1");
  type("svc", "Service", 5, "1", "1");
  std::vector<TOrder> lines = {line("a", 11)};
  lines[0].t_order_tax.push_back(taxRow("vat", 10, "1"));
  lines[0].t_order_tax.push_back(taxRow("svc", 0, "1", 5.0));
  DOrder header;
  const CalculateOrderModel model = calc(header, lines);
  ASSERT_EQ(model.includedTaxes.size(), 1u);
  EXPECT_DOUBLE_EQ(model.includedTaxes.at("Included: VAT (10.0%)"), 1.00);  // the share inside 11.00
  EXPECT_DOUBLE_EQ(lines[0].t_order_tax[0].tax_amount, 1.00);
  EXPECT_DOUBLE_EQ(lines[0].t_order_tax[0].fee_amount, 0);
  EXPECT_DOUBLE_EQ(lines[0].t_order_tax[1].fee_amount, 0.52);
  EXPECT_DOUBLE_EQ(lines[0].t_order_tax[1].tax_amount, 0);
  EXPECT_EQ(lines[0].t_order_tax[0].t_order_id, "a");
  EXPECT_DOUBLE_EQ(header.totalsum, 11);
  EXPECT_EQ(header.includedTaxes, model.includedTaxes);

  lines[0].quantity = 3;
  calc(header, lines);
  EXPECT_DOUBLE_EQ(lines[0].t_order_tax[0].tax_amount, 3.00);
  EXPECT_DOUBLE_EQ(header.totalsum, 33);
}

// Types are read once per run and kept; a type met again and again (here the
// tax of a line that is also charged on two fees) must stay the whole type.
TEST_F(OrderMathTest, ATaxMetAgainOnFeesIsStillFiledUnderItsName) {
  type("svc", "Service", 10, "1");
  type("dlv", "Delivery", 5, "1");
  type("vat", "VAT", 10, "0");
  relation("rel1", "svc", "vat");
  relation("rel2", "dlv", "vat");
  std::vector<TOrder> lines = {line("a", 100), line("b", 10)};
  lines[0].t_order_tax.push_back(taxRow("svc", 0, "0", 10));
  lines[0].t_order_tax.push_back(taxRow("dlv", 0, "0", 5));
  lines[1].t_order_tax.push_back(taxRow("vat", 10));
  DOrder header;
  const CalculateOrderModel model = calc(header, lines);
  ASSERT_EQ(model.taxesOnFees.size(), 2u);
  for (const TOrderTax& onFee : model.taxesOnFees) {
    EXPECT_EQ(onFee.tax_id, "vat");
    EXPECT_DOUBLE_EQ(onFee.tax_percent, 10);
  }
  ASSERT_EQ(model.includedTaxes.size(), 1u);
  EXPECT_DOUBLE_EQ(model.includedTaxes.at("VAT (10.0%)"), 2.5);
}

TEST_F(OrderMathTest, TaxesOnFeesStoreTheTaxPercentAndFollowCalcTax) {
  type("svc", "Service", 10, "1");
  type("city", "City", 5, "0");
  type("st", "Sales", 8.5, "0");
  relation("rel", "svc", "city");
  for (const bool calcTax : {true, false}) {
    SCOPED_TRACE(calcTax ? "with taxes" : "without taxes");
    std::vector<TOrder> lines = {line("a", 100), line("b", 10)};
    lines[0].t_order_tax.push_back(taxRow("svc", 0, "0", 10));
    lines[1].t_order_tax.push_back(taxRow("st", 8.5));
    DOrder header;
    header.id = QStringLiteral("77");
    const CalculateOrderModel model = calc(header, lines, {.calcTax = calcTax});
    EXPECT_DOUBLE_EQ(lines[0].t_order_tax[0].fee_amount, 10);
    EXPECT_DOUBLE_EQ(lines[1].t_order_tax[0].tax_amount, 0.85);
    EXPECT_DOUBLE_EQ(model.lineFeesSum, 10);
    if (!calcTax) {
      EXPECT_TRUE(model.includedTaxes.empty());
      EXPECT_TRUE(model.includedFees.empty());
      EXPECT_TRUE(model.taxesOnFees.empty());
      EXPECT_DOUBLE_EQ(header.totalsum, 120.85);
      continue;
    }
    ASSERT_EQ(model.taxesOnFees.size(), 1u);
    const TOrderTax& onFee = model.taxesOnFees[0];
    EXPECT_DOUBLE_EQ(onFee.tax_percent, 5);
    EXPECT_DOUBLE_EQ(onFee.tax_amount, 0.5);
    EXPECT_EQ(onFee.tax_id, "city");
    EXPECT_EQ(onFee.src_tax_fee_id, QStringLiteral("svc"));
    EXPECT_EQ(onFee.t_order_id, "0");
    EXPECT_EQ(onFee.d_order_id, "77");
    EXPECT_DOUBLE_EQ(model.includedFees.at("Service (10.0%)"), 10);
    EXPECT_DOUBLE_EQ(model.includedTaxes.at("City (5.0%)"), 0.5);
    EXPECT_DOUBLE_EQ(model.includedTaxes.at("Sales (8.5%)"), 0.85);
    EXPECT_DOUBLE_EQ(model.taxSum, 1.35);
    EXPECT_DOUBLE_EQ(header.totalsum, 121.35);
  }
}

// A fee whose tax is included in it records the tax as the part of the fee
// it makes up, on a row of its own the tax reports read, and the total does
// not grow.
TEST_F(OrderMathTest, AFeesIncludedTaxIsRecordedAndAddsNothing) {
  type("svc", "Service", 10, "1");
  type("vat", "VAT", 10, "0", "1");
  relation("rel", "svc", "vat");
  std::vector<TOrder> lines = {line("a", 100)};
  lines[0].t_order_tax.push_back(taxRow("svc", 0, "0", 10));
  DOrder header;
  header.id = QStringLiteral("78");
  const CalculateOrderModel model = calc(header, lines, {});
  ASSERT_EQ(model.taxesOnFees.size(), 1u);
  const TOrderTax& onFee = model.taxesOnFees[0];
  EXPECT_EQ(onFee.included, "1");
  EXPECT_DOUBLE_EQ(onFee.tax_amount, 0.91);  // 10 % held in a fee of 10.00
  EXPECT_EQ(onFee.src_tax_fee_id, QStringLiteral("svc"));
  EXPECT_DOUBLE_EQ(model.includedTaxes.at("Included: VAT (10.0%)"), 0.91);
  EXPECT_DOUBLE_EQ(model.taxSum, 0);
  EXPECT_DOUBLE_EQ(header.totalsum, 110);
}

struct GratuityCase {
  const char* name;
  DOrderType orderType;
  qint64 guests;
  bool force;
  bool applies;
};

TEST_F(OrderMathTest, TheAutoGratuityFollowsItsOrderTypesAndPartySize) {
  type("decoy", "Gratuity", 50, "1");
  type("ag", "Service charge", 18, "1", "0", kMathGratuityGuid, R"({"ordertypes": "1,2,", "minimum_party_size": "6"})");
  const std::vector<GratuityCase> cases = {
      {"table service, 5 guests", DOrderType::tableService, 5, false, false},
      {"table service, 6 guests", DOrderType::tableService, 6, false, true},
      {"quick order, 6 guests", DOrderType::quickOrder, 6, false, true},
      {"to go is never listed", DOrderType::togo, 8, false, false},
      {"forced on a small to-go order", DOrderType::togo, 1, true, true},
  };
  for (const GratuityCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TOrder> lines = {line("a", 100)};
    DOrder header;
    header.order_type = c.orderType;
    header.guestcount = c.guests;
    const CalculateOrderModel model = calc(header, lines, {.forceTaxAutoGratuity = c.force});
    EXPECT_EQ(model.autoGratuityTaxId, QStringLiteral("ag"));
    EXPECT_EQ(model.autoGratuity.has_value(), c.applies);
    EXPECT_DOUBLE_EQ(header.totalsum, c.applies ? 118 : 100);
    if (!c.applies) continue;
    EXPECT_EQ(model.autoGratuity->tax_id, "ag");
    EXPECT_DOUBLE_EQ(model.autoGratuity->fee_amount, 18);
    EXPECT_EQ(model.autoGratuity->fee_percent, std::optional<double>(18));
    EXPECT_EQ(model.autoGratuity->t_order_id, "0");
    EXPECT_DOUBLE_EQ(model.includedFees.at("Service charge (18.0%)"), 18);
  }
}

TEST_F(OrderMathTest, AutoGratuityDetailsOverrideTheConditionsAndTheDeletedMark) {
  type("ag", "Service charge", 18, "1", "0", kMathGratuityGuid, R"({"ordertypes": "1,", "minimum_party_size": "6"})",
       "1");
  RTableDetail fixed;
  fixed.key_name = QStringLiteral("change_autogratuity_tax");
  fixed.key_value = QStringLiteral(R"({"isPercent": "false", "value": "5"})");
  RTableDetail percent = fixed;
  percent.key_value = QStringLiteral(R"({"isPercent": "true", "value": "10"})");

  std::vector<TOrder> lines = {line("a", 100)};
  DOrder header;
  header.order_type = DOrderType::togo;
  EXPECT_FALSE(calc(header, lines).autoGratuity.has_value());  // deleted, no details

  CalculateOrderModel model = calc(header, lines, {.autogratuityDetails = fixed});
  ASSERT_TRUE(model.autoGratuity.has_value());
  EXPECT_FALSE(model.autoGratuity->fee_percent.has_value());
  EXPECT_DOUBLE_EQ(model.includedFees.at("Service charge "), 5);
  EXPECT_DOUBLE_EQ(header.totalsum, 105);

  model = calc(header, lines, {.autogratuityDetails = percent});
  EXPECT_DOUBLE_EQ(model.includedFees.at("Service charge (10.0%)"), 10);
  EXPECT_DOUBLE_EQ(header.totalsum, 110);
}

TEST_F(OrderMathTest, ThePaymentFeeLeavesOutTheShareOfCash) {
  std::vector<TOrder> lines = {line("a", 100)};
  DOrder header;
  CalculateOrderModel model = calc(header, lines);
  EXPECT_EQ(model.feeSumTitle, "fee");
  EXPECT_DOUBLE_EQ(model.paymentFeeSum, 0);

  type("pf", "Card fee", 3, "1");
  setting("checkout.taxesandfees", QStringLiteral(R"([{"taxesandfeesid": "pf", "paymentid": "1"}])"));
  model = calc(header, lines);
  EXPECT_EQ(model.feeSumTitle, "Card fee");
  EXPECT_DOUBLE_EQ(model.paymentFeeSum, 3);
  EXPECT_DOUBLE_EQ(header.serviceFeeSum, 3);
  EXPECT_EQ(header.taxesandfeesid, QStringLiteral("pf"));
  EXPECT_DOUBLE_EQ(header.totalsum, 103);

  model = calc(header, lines, {.allCashFromClient = 100.0});
  EXPECT_DOUBLE_EQ(model.paymentFeeCashShare, 3);
  EXPECT_DOUBLE_EQ(header.totalsum, 100);
}

TEST_F(OrderMathTest, ASettingThatIsNotJsonFailsTheCalculation) {
  setting("checkout.taxesandfees", QStringLiteral("[{"));
  std::vector<TOrder> lines = {line("a", 100)};
  DOrder header;
  EXPECT_THROW(calc(header, lines), std::runtime_error);
}

TEST_F(OrderMathTest, SeatGroupsGiveOneTotalEachAndAnEmptyLastSeatKeepsTheRemainder) {
  SeatGroups seats = {{QStringLiteral("1"), {line("a", 10), line("b", 10)}},
                      {QStringLiteral("2"), {line("c", 10)}},
                      {QStringLiteral("3"), {}}};
  DOrder header;
  header.discountamount = 10;
  const CalculateOrderModel model = run(math.calc(header, {.tOrdersWithGuests = &seats}));
  EXPECT_EQ(model.guestTotals, (std::vector<double>{13.34, 6.67, 0}));
  EXPECT_DOUBLE_EQ(seats[1].second[0].discountsum, 3.33);
  EXPECT_DOUBLE_EQ(header.discountsum, 10);
  EXPECT_EQ(model.tOrders, nullptr);
  EXPECT_EQ(model.tOrdersWithGuests, &seats);
}

TEST(OrderMathSums, ClosedAndProportionalAmounts) {
  auto paid = [](std::vector<double> sums, double total) {
    DOrder header;
    header.totalsum = total;
    std::vector<TOrderPriceType> rows;
    for (double s : sums) {
      TOrderPriceType row;
      row.sum = s;
      rows.push_back(row);
    }
    return OrderMath::getClosed(header, rows, 2);
  };
  EXPECT_TRUE(paid({10.004, 9.996}, 20));
  EXPECT_FALSE(paid({10, 9.99}, 20));
  EXPECT_FALSE(paid({}, 0.01));
  EXPECT_TRUE(paid({}, 0));
  EXPECT_TRUE(paid({}, -5));

  EXPECT_DOUBLE_EQ(OrderMath::calcProportionalAmount(25, 100, 8.00, 2), 2.00);
  EXPECT_DOUBLE_EQ(OrderMath::calcProportionalAmount(1, 3, 10, 2), 3.33);
  EXPECT_DOUBLE_EQ(OrderMath::calcProportionalAmount(25, 0, 8, 2), 0);
  EXPECT_DOUBLE_EQ(OrderMath::calcProportionalAmount(25, 100, 0, 2), 0);
  EXPECT_DOUBLE_EQ(OrderMath::calcProportionalAmount(25, -100, 8, 2), 0);
}

TEST_F(OrderMathTest, AmountsRoundToTheConfiguredDigits) {
  OrderMath wholeUnits{reads(0)};
  std::vector<TOrder> lines = {line("a", 10), line("b", 10), line("c", 10.5)};
  DOrder header;
  header.discountamount = 10;
  OrderCalcArgs args;
  args.tOrders = &lines;
  run(wholeUnits.calc(header, args));
  EXPECT_DOUBLE_EQ(header.subtotal, 31);  // 10.5 rounds up to 11
  EXPECT_DOUBLE_EQ(lines[0].discountsum, 3);
  EXPECT_DOUBLE_EQ(lines[1].discountsum, 3);
  EXPECT_DOUBLE_EQ(lines[2].discountsum, 4);
  EXPECT_DOUBLE_EQ(header.totalsum, 21);
}

// The demo's seeded orders, table by table: the orders of the day the
// tables open on, the day's closed and paid ones, and the ones the back
// office seeds beside its payments. Each is what the order screen would
// have stored: the engine's subtotal, total and tax rows for the same lines,
// and each line the menu's item of its name, so the reports find it under
// that item and the order under its waiter's sales. (Only the orders whose
// money is their header and lines: the others carry discount rows,
// compliments or delivery fees this reading leaves out.)
TEST_F(OrderMathTest, TheDemoTableOrdersStoreTheEnginesTotalsAndTaxRows) {
  const auto fixture = [](const char* name) {
    QFile file(QStringLiteral(":/support/fixtures/demo/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return Json::parse(file.readAll().toStdString());
  };
  for (const char* table : {"s_nds_type", "t_tax_relations"}) {
    const Json rows = fixture((std::string("tables/") + table + ".json").c_str());
    put(table, Rows(rows.begin(), rows.end()));
  }
  std::map<std::string, std::string> menu;
  for (const Json& item : fixture("tables/s_items.json")) menu[json::text(item, "id").toStdString()] =
      json::text(item, "name").toStdString();

  BackOfficeAccount account;
  const QDateTime now(QDate(2026, 12, 31), QTime(15, 0));
  BackOfficePayments::seedDemo(account, now);
  BackOfficePayments::seedDemoExtras(account, now);
  BackOfficePayments::seedDemoShifts(account, now);
  const Json dayOrders = fixture("demo_orders.json");
  struct Seed {
    const char* name;
    Json headers;
    Json lines;
    Json taxes;
    QStringList ids;
  };
  const Seed seeds[] = {
      {"open table orders", fixture("orders/d_order.json"), fixture("orders/t_order.json"),
       fixture("orders/t_order_tax.json"), {"9001", "9002", "9003", "9004", "30001"}},
      {"the day's orders", dayOrders["d_order"], dayOrders["t_order"], dayOrders["t_order_tax"],
       {"900018", "931000", "37001", "33002"}},
      {"orders beside the back office's payments", account.rows(QStringLiteral("d_order")),
       account.rows(QStringLiteral("t_order")), account.rows(QStringLiteral("t_order_tax")),
       {"880000000001", "880000000002", "880000000003", "880000000004", "880000000005", "880000000006",
        "880000000007", "34001", "881100"}},
  };
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    int checked = 0;
    for (const Json& row : seed.headers) {
      DOrder header = DOrder::fromJson(row);
      if (!seed.ids.contains(header.id)) continue;
      SCOPED_TRACE(header.id.toStdString());
      std::vector<TOrder> lines;
      for (const Json& l : seed.lines) {
        if (json::text(l, "orderid") != header.id) continue;
        const std::string item = json::text(l, "itemid").toStdString();
        EXPECT_EQ(menu.count(item) ? menu[item] : std::string("(no menu item)"),
                  json::text(l, "name").toStdString())
            << json::text(l, "id").toStdString();
        TOrder line = TOrder::fromJson(l);
        for (const Json& t : seed.taxes) {
          if (json::text(t, "t_order_id") == line.id) line.t_order_tax.push_back(TOrderTax::fromJson(t));
        }
        lines.push_back(std::move(line));
      }
      ASSERT_FALSE(lines.empty());
      const DOrder storedHeader = header;
      std::vector<TOrder> storedLines = lines;
      calc(header, lines);
      EXPECT_DOUBLE_EQ(storedHeader.totalsum, header.totalsum);
      EXPECT_DOUBLE_EQ(storedHeader.subtotal, header.subtotal);
      EXPECT_DOUBLE_EQ(storedHeader.discountsum, header.discountsum);
      for (size_t i = 0; i < lines.size(); ++i) {
        // The line's share of the order discount is stored on it: the lists
        // and receipts that read a stored line show what it sold for.
        SCOPED_TRACE(lines[i].id.toStdString());
        EXPECT_DOUBLE_EQ(storedLines[i].sum, lines[i].sum);
        EXPECT_DOUBLE_EQ(storedLines[i].discountsum, lines[i].discountsum);
        EXPECT_DOUBLE_EQ(storedLines[i].salesum, lines[i].salesum);
        for (size_t t = 0; t < lines[i].t_order_tax.size(); ++t) {
          const TOrderTax& engine = lines[i].t_order_tax[t];
          if (engine.mark_deleted != QLatin1String("0")) continue;
          SCOPED_TRACE(engine.id.toStdString());
          EXPECT_DOUBLE_EQ(storedLines[i].t_order_tax[t].tax_amount, engine.tax_amount);
        }
      }
      ++checked;
    }
    EXPECT_EQ(checked, seed.ids.size());
  }
}

// The order screen calculates an order seat by seat and the checkout its
// stored lines; the order discount's last cent must land on the same line
// in both, or the VAT inside the prices differs by a cent between them.
TEST_F(OrderMathTest, StoredLinesInTabOrderGiveTheOrderScreensIncludedTax) {
  type("tab-vat", "VAT", 10, "0", "1");
  const auto seatLine = [](const char* id, const char* seat, double price, double quantity) {
    TOrder l = line(QString::fromLatin1(id), price, quantity);
    l.label = QString::fromLatin1(seat);
    l.t_order_tax = {taxRow("tab-vat", 10, "1")};
    return l;
  };
  // As stored: the second guest's line was ordered first.
  const std::vector<TOrder> stored = {seatLine("a", "2", 9.67, 1), seatLine("b", "1", 5.46, 3),
                                      seatLine("c", "1", 3.13, 3)};
  SeatGroups groups{{QStringLiteral("center"), {}}, {QStringLiteral("1"), {}}, {QStringLiteral("2"), {}}};
  for (const TOrder& l : stored) groups[l.label.toInt()].second.push_back(l);
  const auto includedVat = [&](OrderCalcArgs args) {
    DOrder header;
    header.discountpercent = 8;
    const CalculateOrderModel model = run(math.calc(header, args));
    EXPECT_DOUBLE_EQ(header.totalsum, 32.6);
    return model.includedTaxes.empty() ? 0 : DecimalExtension::correct(model.includedTaxes.begin()->second);
  };
  OrderCalcArgs bySeats;
  bySeats.tOrdersWithGuests = &groups;
  const double screen = includedVat(bySeats);
  std::vector<TOrder> asStored = stored;
  OrderCalcArgs flat;
  flat.tOrders = &asStored;
  ASSERT_NE(includedVat(flat), screen) << "the case no longer shows the difference";
  std::vector<TOrder> inTabs = SeatTabs::inTabOrder(stored);
  flat.tOrders = &inTabs;
  EXPECT_DOUBLE_EQ(includedVat(flat), screen);
  EXPECT_EQ(inTabs.front().id, "b");
  EXPECT_EQ(inTabs.back().id, "a");
}

}  // namespace
