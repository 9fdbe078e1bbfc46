#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <iomanip>
#include <random>
#include <stdexcept>

#include "core/money/decimal_extension.h"
#include "core/money/money_settings.h"

namespace {

class DecimalExtensionTest : public ::testing::Test {
 protected:
  void TearDown() override { MoneySettings::current() = MoneySettings{}; }
  void digits(const char* value) { MoneySettings::current().orderSettings = Json{{"input_decrimal_digits", value}}; }
};

struct RoundCase {
  double amount;
  int digits;
  double expected;
};

TEST_F(DecimalExtensionTest, RoundsTheExactBinaryValueWithTiesAwayFromZero) {
  const RoundCase cases[] = {
      {0.125, 2, 0.13},     // an exact tie goes away from zero
      {-0.125, 2, -0.13},
      {1.005, 2, 1.0},      // its binary value lies just below the tie
      {2.675, 2, 2.67},
      {2.5, 0, 3.0},
      {-2.5, 0, -3.0},
      {10.0 / 3, 2, 3.33},
      {10.0 / 3, 3, 3.333},
      {1.255, 2, 1.25},
      {0.5, 0, 1.0},
      {123456.785, 2, 123456.79},
      {1e21, 2, 1e21},      // exponential range is kept as it is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalExtension::correctTo(c.amount, c.digits), c.expected) << c.amount << " @" << c.digits;
  }
}

// The rounding takes a short cut away from ties; it must agree with the
// exact rounding of the text form everywhere, ties and near-ties included.
TEST_F(DecimalExtensionTest, AgreesWithTheExactTextRoundingOverManyAmounts) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double magnitudes[] = {1e-3, 1, 100, 1e4, 1e7, 1e10, 1e14, 1e18};
  int checked = 0;
  for (int digits = 0; digits <= 6; ++digits) {
    for (double magnitude : magnitudes) {
      for (int i = 0; i < 3000; ++i) {
        double amount = unit(random) * magnitude;
        if (i % 3 == 1) {
          // A decimal tie and its neighbours.
          const double scale = std::pow(10.0, digits);
          amount = (std::trunc(amount * scale) + 0.5) / scale;
          if (i % 2) amount = std::nextafter(amount, i % 4 ? INFINITY : -INFINITY);
        }
        const double expected = QString::number(amount, 'f', digits).toDouble();
        const double got = DecimalExtension::correctTo(amount, digits);
        ASSERT_EQ(got, expected) << std::setprecision(17) << amount << " @" << digits;
        ASSERT_EQ(std::signbit(got), std::signbit(expected)) << amount;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100000);
}

TEST_F(DecimalExtensionTest, NegativeAmountRoundingToZeroGivesNegativeZero) {
  const double r = DecimalExtension::correctTo(-0.001, 2);
  EXPECT_EQ(r, 0.0);
  EXPECT_TRUE(std::signbit(r));
}

TEST_F(DecimalExtensionTest, DigitsComeFromTheOrderSettings) {
  EXPECT_EQ(DecimalExtension::correct(10.0 / 3), 3.33);                  // not loaded: 2
  EXPECT_EQ(DecimalExtension::correct(10.0 / 3, /*plusOne=*/true), 3.333);
  digits("0");
  EXPECT_EQ(DecimalExtension::correct(12.6), 13.0);
  digits("abc");
  EXPECT_EQ(DecimalExtension::correct(10.0 / 3), 3.33);
  digits("3");
  EXPECT_EQ(DecimalExtension::correct(2.0 / 3), 0.667);
  MoneySettings::current().orderSettings = Json{{"other", "1"}};
  EXPECT_EQ(DecimalExtension::correct(10.0 / 3), 3.33);
}

// A percent of an amount is rounded on the figures a person multiplies,
// not on the product's binary value.
TEST_F(DecimalExtensionTest, APercentOfAnAmountRoundsItsDecimalFigures) {
  struct Case {
    double amount;
    double percent;
    double expected;
  };
  const Case cases[] = {
      {12.94, 25, 3.24},     // 3.235 exactly; its binary product lies below the tie
      {-12.94, 25, -3.24},   // a tie away from zero on either side
      {12.94, 18, 2.33},     // 2.3292
      {10.05, 10, 1.01},     // 1.005 exactly
      {30, 10, 3},
      {19.99, 15.5, 3.10},   // 3.09845
      {0.01, 0.5, 0},
      {0, 25, 0},
      {123456.78, 12.5, 15432.10},  // 15432.0975
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << " % of " << c.amount);
    EXPECT_EQ(DecimalExtension::percentOf(c.amount, c.percent), c.expected);
  }
  // The binary product, rounded, falls below both ties.
  EXPECT_EQ(DecimalExtension::correct(12.94 * 25 / 100), 3.23);
  EXPECT_EQ(DecimalExtension::correct(10.05 * 10 / 100), 1.0);
  digits("0");
  EXPECT_EQ(DecimalExtension::percentOf(13, 50), 7);  // 6.5
  digits("3");
  EXPECT_EQ(DecimalExtension::percentOf(12.94, 12.5), 1.618);  // 1.6175
}

TEST_F(DecimalExtensionTest, OutOfRangeOrNonTextDigitsFail) {
  digits("21");
  EXPECT_THROW(DecimalExtension::correct(1.0), std::range_error);
  digits("20");
  EXPECT_THROW(DecimalExtension::correct(1.0, true), std::range_error);
  digits("-1");
  EXPECT_THROW(DecimalExtension::correct(1.0), std::range_error);
  MoneySettings::current().orderSettings = Json{{"input_decrimal_digits", 2}};
  EXPECT_THROW(DecimalExtension::correct(1.0), std::invalid_argument);
}

struct MarkCase {
  double amount;
  int digits;
  std::optional<QString> position;
  const char* expected;
};

TEST_F(DecimalExtensionTest, MoneyTextWithTheCurrencySymbol) {
  const MarkCase cases[] = {
      {-0.001, 2, std::nullopt, "$ 0.00"},
      {-0.001, 0, std::nullopt, "$ 0"},
      {12.6, 0, QStringLiteral("1"), "13 $"},
      {12.5, 2, QStringLiteral("0"), "$ 12.50"},
      {-4.2, 2, std::nullopt, "$ -4.20"},
  };
  for (const auto& c : cases) {
    MoneySettings::current().decimalDigits = c.digits;
    MoneySettings::current().orderSettings = Json{{"input_decrimal_digits", std::to_string(c.digits)}};
    MoneySettings::current().currencyPosition = c.position;
    EXPECT_EQ(DecimalExtension::correctWithMark(c.amount), c.expected) << c.amount;
  }
  MoneySettings::current().currencySymbol = QStringLiteral("₸");
  MoneySettings::current().currencyPosition.reset();
  EXPECT_EQ(DecimalExtension::correctWithMark(5), "₸ 5.00");
  EXPECT_EQ(DecimalExtension::correctWithMark(5, QStringLiteral("€")), "€ 5.00");
}

// One pass's texts equal the money texts of each amount, however often an
// amount comes again, for zero of either sign and for a value that is no
// number; the next pass writes with the settings it finds.
TEST_F(DecimalExtensionTest, OnePassWritesEachAmountAsTheMoneyTextDoes) {
  const double amounts[] = {4.5, 4.5, 0.0, -0.0, -0.001, 0.0, 12.605, 4.5, std::nan(""), std::nan(""), -4.2, 1e9};
  DecimalExtension::MarkedAmounts pass;
  for (const double amount : amounts) {
    EXPECT_EQ(pass(amount), DecimalExtension::correctWithMark(amount)) << amount;
  }
  MoneySettings::current().currencyPosition = QStringLiteral("1");
  MoneySettings::current().decimalDigits = 0;
  MoneySettings::current().orderSettings = Json{{"input_decrimal_digits", "0"}};
  DecimalExtension::MarkedAmounts next;
  EXPECT_EQ(next(4.5), "5 $");
}

TEST_F(DecimalExtensionTest, PlainPriceTextHasExactlyTheDisplayDigits) {
  struct Case {
    double amount;
    std::optional<int> digits;
    const char* expected;
  };
  const Case cases[] = {
      {12.6, std::nullopt, "12.60"}, {0.125, 2, "0.13"},  {1.005, 2, "1.00"}, {12.6, 0, "13"},
      {2.5, 0, "3"},                 {-0.001, 2, "0.00"}, {-4.2, 3, "-4.200"}, {1e6, 1, "1000000.0"},
  };
  for (const Case& c : cases) {
    MoneySettings::current().decimalDigits = c.digits;
    EXPECT_EQ(DecimalExtension::correctWithString(c.amount), c.expected) << c.amount;
  }
}

TEST(QuantityText, WholeNumbersTwoDecimalsOrAllOfThem) {
  EXPECT_EQ(DecimalExtension::formatQuantityInt(3), "3");
  EXPECT_EQ(DecimalExtension::formatQuantityInt(-2), "-2");
  EXPECT_EQ(DecimalExtension::formatQuantityInt(1.5), "1.5");
  EXPECT_EQ(DecimalExtension::formatQuantityInt(0.125), "0.13");
  EXPECT_EQ(DecimalExtension::formatQuantityInt(0.333333), "0.333333");
  EXPECT_EQ(DecimalExtension::formatQuantityInt(2.00001), "2");
}

}  // namespace
