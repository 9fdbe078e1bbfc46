#include <gtest/gtest.h>

#include <cmath>

#include "domain/checkout/checkout_functions.h"

namespace {

TEST(QuickCashTest, TheNextWholeAmountAndWhatTheDefaultNotesReach) {
  const QString notes = CheckoutUtils::checkoutDefaultSettings().at(QStringLiteral("quick_cash_nominal"));
  EXPECT_EQ(notes, "1,5,10,20,50,100");
  struct Case {
    double due;
    std::vector<double> amounts;
  };
  const Case cases[] = {
      {12.3, {13, 15, 20, 50, 100}}, {20, {20, 21, 50, 100}},     {50, {50, 51, 60, 100}},
      {0, {1, 5, 10, 20, 50, 100}},  {150, {150, 151, 160, 200}}, {99.99, {100, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.due);
    EXPECT_EQ(CheckoutFunctions::quickCashFor(notes, c.due), c.amounts);
  }
}

}  // namespace

namespace {

TEST(CashShareTest, AFeeOrCashDiscountAsLargeAsTheTotalGivesFiguresNotADivisionByZero) {
  struct Case {
    const char* name;
    double total, feeLeftOut, fee, cashDiscount, discountGiven, otherPaid;
    double cashDue, totalCash;
  };
  const Case cases[] = {
      {"nothing paid otherwise", 100, 0, 0, 0, 0, 0, 100, 100},
      {"half paid by card", 100, 0, 0, 0, 0, 50, 50, 50},
      {"fee equals the total", 10, 0, 10, 0, 0, 4, -4, 6},
      {"cash discount given equals the total", 10, 0, 0, 10, 10, 4, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckoutFunctions::CashShare share = CheckoutFunctions::cashShare(
        c.total, c.feeLeftOut, c.fee, c.cashDiscount, c.discountGiven, c.otherPaid);
    EXPECT_TRUE(std::isfinite(share.cashDue));
    EXPECT_TRUE(std::isfinite(share.cashDiscountPaid));
    EXPECT_DOUBLE_EQ(share.cashDue, c.cashDue);
    EXPECT_DOUBLE_EQ(share.totalCash, c.totalCash);
  }
}

}  // namespace

namespace {

TEST(QuickCashTest, ThePayFullAmountListStartsAtTheDueAmountAndSortsItsNotes) {
  struct Case {
    const char* nominals;
    double due;
    std::vector<double> amounts;
  };
  const Case cases[] = {
      {"1,5,10,20,50,100", 37.40, {37.40, 38, 40, 50, 100}},
      {"1,5,10,20,50,100", 50, {50, 60, 100}},
      {"1,5,10,20,50,100", 0, {0, 1, 5, 10, 20, 50, 100}},
      {"1,5,10,20,50,100", 20, {20, 50, 100}},
      {"100,50,20", 37.40, {37.40, 38, 40, 50, 100}},
      {"20,50,100", 37.40, {37.40, 38, 40, 50, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.nominals) + " / " + std::to_string(c.due));
    EXPECT_EQ(CheckoutFunctions::quickCashTestFor(QString::fromLatin1(c.nominals), c.due), c.amounts);
  }
}

TEST(QuickCashTest, ANominalThatIsNotAWholeNumberGivesNoPayFullAmountList) {
  for (const char* nominals : {"1,5,x", "1,2.5", ""}) {
    SCOPED_TRACE(nominals);
    EXPECT_THROW(CheckoutFunctions::quickCashTestFor(QString::fromLatin1(nominals), 10), std::invalid_argument);
  }
}

}  // namespace
