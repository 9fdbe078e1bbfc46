#include <gtest/gtest.h>

#include "domain/checkout/split_checks.h"

namespace {

SplitCheck checkOf(int n, int count, double total, double cashTotal) {
  SplitCheck check;
  check.name = QStringLiteral("Check %1 of %2").arg(n).arg(count);
  check.splitType = QStringLiteral("Split");
  check.total = check.cardTotal = check.remaining = total;
  check.cashTotal = cashTotal;
  return check;
}

TOrderPriceType paidOn(int n, int count, double sum) {
  TOrderPriceType payment;
  payment.sum = sum;
  payment.pricetypeid = QStringLiteral("1");
  payment.label = SplitCheck::decodeLabel("Split", QString::number(n), QString::number(count), "Card:10.0",
                                          "0.0", "0.0", "0.0");
  return payment;
}

TEST(SplitPaymentsTest, ACheckPaidExactlyInCashKeepsItsCardSideRemainderToItself) {
  // Card price 10, cash price 9.5: paying 9.5 in cash settles check 1.
  SplitChecks checks;
  checks.put(checkOf(1, 2, 10, 9.5));
  checks.put(checkOf(2, 2, 10, 9.5));
  const std::optional<int> open =
      NewOrderCheckoutBlocInterface::spreadPayments(checks, {paidOn(1, 2, 9.5)}, false, 1);
  EXPECT_DOUBLE_EQ(checks.at(0).remaining, 0);
  EXPECT_DOUBLE_EQ(checks.at(0).total, 0);
  EXPECT_DOUBLE_EQ(checks.at(1).remaining, 10);
  EXPECT_DOUBLE_EQ(checks.at(1).total, 10);
  EXPECT_EQ(open, 1);
}

TEST(SplitPaymentsTest, PaymentsOfAnotherCountAreSharedAndSeatPaymentsStayOnTheirSeat) {
  struct Case {
    const char* name;
    bool bySeats;
    TOrderPriceType payment;
    std::vector<double> paid;
  };
  TOrderPriceType seat = paidOn(2, 3, 6);
  seat.label = SplitCheck::decodeLabel("Seat", "2", "3", "Card:6.0", "0.0", "0.0", "0.0");
  const Case cases[] = {
      {"equal split, label of 3 checks on 4", false, paidOn(2, 3, 6), {1.5, 1.5, 1.5, 1.5}},
      {"seat split, equal-split label", true, paidOn(2, 3, 6), {1.5, 1.5, 1.5, 1.5}},
      {"seat split, seat 2 of 3 on 4 seats", true, seat, {0, 6, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SplitChecks checks;
    for (int n = 1; n <= 4; ++n) checks.put(checkOf(n, 4, 10, 10));
    NewOrderCheckoutBlocInterface::spreadPayments(checks, {c.payment}, c.bySeats, 4);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(checks.at(i).paid, c.paid[i]) << i;
  }
}

}  // namespace
