/*
 * Checks the helpers that work out discounts and taxes of order lines and that judge, sort and
 * describe payments. Small builders fill in the few fields a rule looks at, and most tests run a
 * table of named cases through one function of YorvSharedFunctions. Line rules have to take in the
 * modifiers nested in a line as well as the line itself. The moment that counts as now, the
 * payment types and the price format are passed in, so the expected texts do not depend on the
 * clock or on stored settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/l10n/app_localizations.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/order/yorv_shared_functions.h"

namespace {

// The defaults of 0 for percent and amount make a line without a discount.
TOrder yorvLine(double price, double quantity, double percent = 0, double amount = 0) {
  TOrder line;
  line.price = price;
  line.quantity = quantity;
  line.discountpercent = percent;
  line.discountamount = amount;
  return line;
}

// The line is priced 1 x 1 whatever its taxes, so a sum that took in the price would show at once.
TOrder yorvTaxed(std::initializer_list<double> amounts) {
  TOrder line = yorvLine(1, 1);
  for (double a : amounts) {
    TOrderTax tax;
    tax.tax_amount = a;
    line.t_order_tax.push_back(tax);
  }
  return line;
}

// Arguments left out stay unset in the row, not zero or empty, so that cases can tell a missing
// sum, note, time or type from a given one.
TOrderPriceType yorvPaid(std::optional<double> sum, std::optional<QString> note = std::nullopt,
                         std::optional<QDateTime> dt = std::nullopt,
                         std::optional<QString> type = std::nullopt) {
  TOrderPriceType row;
  row.sum = sum;
  row.note = std::move(note);
  row.dt = std::move(dt);
  row.pricetypeid = std::move(type);
  return row;
}

TEST(YorvSharedFunctions, LineDiscountTakesEachPercentOnceAndAddsTheAmounts) {
  TOrder withModifiers = yorvLine(10, 2, 10, 1);                           // 2.00 + 1.00
  withModifiers.modifiers = {yorvLine(5, 2, 50), yorvLine(3, 1, 0, 0.5)};  // 5.00, 0.50
  struct Case {
    const char* name;
    TOrder line;
    double expected;
  };
  // The percent is applied unrounded: 33.3 % of 30 is 9.99, where a rate cut to 0.33 would give
  // 9.90. A modifier counts by its own quantity and is not multiplied by the line's, so 5 x 2 at
  // 50 % gives 5.00 under a line of quantity 2, and the whole comes to 3.00 + 5.00 + 0.50 = 8.50.
  const Case cases[] = {
      {"no discount", yorvLine(10, 3), 0},
      {"10 % of 10 x 3", yorvLine(10, 3, 10), 3.00},
      {"33.3 % of 10 x 3 is not 0.33 of 30", yorvLine(10, 3, 33.3), 9.99},
      {"12.5 % of 100 is not 0.13 of 100", yorvLine(100, 1, 12.5), 12.50},
      {"an amount alone", yorvLine(10, 1, 0, 2.5), 2.50},
      {"line and modifiers add", withModifiers, 8.50},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(YorvSharedFunctions::calculateTotalDiscount(c.line), c.expected) << c.name;
  }
}

TEST(YorvSharedFunctions, DiscountedOverTheLineAndItsModifiers) {
  TOrder modifierAmount = yorvLine(1, 1);
  // The discount sits on the second modifier, so a rule that stopped at the first would miss it.
  modifierAmount.modifiers = {yorvLine(1, 1), yorvLine(1, 1, 0, 0.1)};
  TOrder modifierPercent = yorvLine(1, 1);
  modifierPercent.modifiers = {yorvLine(1, 1, 5)};
  // NaN is unequal to 0, and a percent like that counts as a discount.
  TOrder notANumber = yorvLine(1, 1, std::numeric_limits<double>::quiet_NaN());
  struct Case {
    const char* name;
    TOrder line;
    bool expected;
  };
  const Case cases[] = {
      {"plain", yorvLine(1, 1), false},
      {"line amount", yorvLine(1, 1, 0, 1), true},
      {"line percent", yorvLine(1, 1, 10), true},
      {"a modifier's amount", modifierAmount, true},
      {"a modifier's percent", modifierPercent, true},
      {"a percent that is not a number", notANumber, true},
  };
  for (const Case& c : cases) EXPECT_EQ(YorvSharedFunctions::isDiscounted(c.line), c.expected) << c.name;
}

TEST(YorvSharedFunctions, SeatTaxAddsLinesAndModifiersAndIsZeroForAMissingSeat) {
  TOrder line = yorvTaxed({1.25, 0});
  line.modifiers = {yorvTaxed({0.5})};
  // Seat 0 adds up to 1.25 + 0 + 0.5 + 2 = 3.75, the 0.5 coming from a modifier. Seat 2 is present
  // without lines and seats 1 and 7 are absent, and all three give 0.
  const std::map<int, std::vector<TOrder>> bySeat{{0, {line, yorvTaxed({2})}}, {2, {}}};
  struct Case {
    int seat;
    double expected;
  };
  for (const Case& c : {Case{0, 3.75}, Case{1, 0}, Case{2, 0}, Case{7, 0}}) {
    EXPECT_DOUBLE_EQ(YorvSharedFunctions::calculateTotalTax(bySeat, c.seat), c.expected) << c.seat;
  }
  EXPECT_DOUBLE_EQ(YorvSharedFunctions::calculateTotalTax({}, 0), 0);
}

TEST(YorvSharedFunctions, BalanceDueIsTheCheckoutsTotalDue) {
  NewOrderCheckoutState state;
  state.totalDueSum = 42.5;
  state.paidSum = 10;
  // The state's totalDueSum is returned as it stands; taking paidSum off again would give 32.5.
  EXPECT_DOUBLE_EQ(YorvSharedFunctions::getBalanceDue(state), 42.5);
}

TEST(YorvSharedFunctions, VoidedPaymentIsANegativeSumWithoutTheNullNote) {
  struct Case {
    const char* name;
    TOrderPriceType row;
    bool expected;
  };
  // The note that rules out a void is the text "null", not an unset note, which still counts as
  // voided. The sign matters beyond a comparison with 0: -0.0 is voided although it is not less
  // than 0, while NaN is not voided even when negated.
  const Case cases[] = {
      {"-5 with the note null", yorvPaid(-5, QStringLiteral("null")), false},
      {"-5 without a note", yorvPaid(-5), true},
      {"-5 with a reason", yorvPaid(-5, QStringLiteral("wrong dish")), true},
      {"-5 with an empty note", yorvPaid(-5, QString()), true},
      {"5", yorvPaid(5), false},
      {"0", yorvPaid(0), false},
      {"negative zero", yorvPaid(-0.0), true},
      {"not a number", yorvPaid(-std::numeric_limits<double>::quiet_NaN()), false},
      {"no sum", yorvPaid(std::nullopt), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(YorvSharedFunctions::getIsTransactionVoided(c.row), c.expected) << c.name;
}

TEST(YorvSharedFunctions, TransactionsSortOldestFirstWithUntimedRowsAtOneMoment) {
  const QDateTime now(QDate(2026, 3, 1), QTime(12, 0));
  std::vector<TOrderPriceType> rows{
      yorvPaid(1, std::nullopt, std::nullopt), yorvPaid(2, std::nullopt, now.addSecs(-60)),
      yorvPaid(3, std::nullopt, std::nullopt), yorvPaid(4, std::nullopt, now.addSecs(-3600)),
      yorvPaid(5, std::nullopt, now.addSecs(3600))};
  // The caller's own vector is sorted and returned by reference, as the address check below shows.
  // Rows without a time stand at the given moment, after the payment of 60 seconds before and
  // ahead of the one an hour later.
  std::vector<TOrderPriceType>& sorted = YorvSharedFunctions::sortTransactionsList(rows, now);
  EXPECT_EQ(&sorted, &rows);
  std::vector<double> sums;
  for (const TOrderPriceType& r : rows) sums.push_back(*r.sum);
  // The untimed rows keep their order among themselves, at the moment given.
  EXPECT_EQ(sums, (std::vector<double>{4, 2, 1, 3, 5}));
  // An empty list has to pass through unharmed.
  std::vector<TOrderPriceType> none;
  EXPECT_TRUE(YorvSharedFunctions::sortTransactionsList(none, now).empty());
}

TEST(YorvSharedFunctions, PastPaymentRowTexts) {
  // The expected marks and times are English, so that language is loaded before any row is built.
  AppLocalizations::instance().load(QStringLiteral("en"));
  const std::vector<STypesPayment> types{{QStringLiteral("t1"), QStringLiteral("Visa"), {}, {}},
                                         {QStringLiteral("t2"), QStringLiteral("Cash"), {}, {}}};
  const QDateTime at(QDate(2026, 3, 1), QTime(14, 5));
  const QDateTime now(QDate(2026, 4, 2), QTime(9, 30));
  // This formatter puts the sign after the currency mark, hence "$-12.50" in the voided case.
  const auto price = [](double v) { return QStringLiteral("$") + QString::number(v, 'f', 2); };
  struct Case {
    const char* name;
    TOrderPriceType row;
    bool voided;
    const char* dateSetting;
    YorvSharedFunctions::PastPayment expected;
  };
  // An empty date setting gives month, day and year with slashes, while a given pattern changes
  // the date and leaves the time in its 12-hour form. A type id that is unset or not in the list
  // gives an empty name. A row without a time takes both time and date from now, 2 April at 9:30.
  const Case cases[] = {
      {"a payment",
       yorvPaid(12.5, std::nullopt, at, QStringLiteral("t1")),
       false,
       "",
       {"2:05 PM", "03/01/2026", "Visa", "$12.50", "PAYMENT", false}},
      {"a voided payment in the venue's date",
       yorvPaid(-12.5, std::nullopt, at, QStringLiteral("t2")),
       true,
       "dd.MM.yyyy",
       {"2:05 PM", "01.03.2026", "Cash", "$-12.50", "VOIDED", true}},
      {"a type not in the list has no name",
       yorvPaid(3, std::nullopt, at, QStringLiteral("gone")),
       false,
       "",
       {"2:05 PM", "03/01/2026", "", "$3.00", "PAYMENT", false}},
      {"no time reads as now",
       yorvPaid(3),
       false,
       "",
       {"9:30 AM", "04/02/2026", "", "$3.00", "PAYMENT", false}},
  };
  for (const Case& c : cases) {
    const YorvSharedFunctions::PastPayment shown = YorvSharedFunctions::pastPayment(
        c.row, types, c.voided, VenueDateTimeFormat(QString::fromLatin1(c.dateSetting)), QStringLiteral("en"),
        now, price);
    EXPECT_EQ(shown.time.toStdString(), c.expected.time.toStdString()) << c.name;
    EXPECT_EQ(shown.date, c.expected.date) << c.name;
    EXPECT_EQ(shown.typeName, c.expected.typeName) << c.name;
    EXPECT_EQ(shown.amount, c.expected.amount) << c.name;
    EXPECT_EQ(shown.mark, c.expected.mark) << c.name;
    EXPECT_EQ(shown.voided, c.expected.voided) << c.name;
  }
}

}  // namespace
