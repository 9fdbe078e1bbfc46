/*
 * Exercises the text that names one check of a split, the JSON label that ties a payment to it,
 * and the division of an order's amounts among the checks. A name such as "Check 2 of 3" is read
 * into a number and a count, which go into the label, and a payment is matched to its check by
 * comparing them. The share tests ask for the checks one after another and add up the answers, so
 * that a cent lost or gained in rounding shows against the order's own figure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/money/decimal_extension.h"
#include "core/money/money_settings.h"
#include "domain/order/split_check.h"
#include "domain/order/split_figures.h"
#include "support/registered_terminal.h"

namespace {

namespace checkout = NewOrderCheckoutBlocInterface;

// Sends logged exceptions to a recorder during a test, then clears the global sink and resets the
// global money settings so that neither carries over to the next test.
class SplitLabelTest : public ::testing::Test {
 protected:
  void SetUp() override { ExceptionUtils::setSink(sink); }
  void TearDown() override {
    ExceptionUtils::setSink(nullptr);
    MoneySettings::current() = MoneySettings{};
  }
  std::shared_ptr<ReportRecorder> sink = std::make_shared<ReportRecorder>();
};

struct NumberCase {
  const char* text;
  int count;
  const char* number;
  bool logged;  // whether reading the count or the number was logged
};

TEST_F(SplitLabelTest, CheckCountAndNumberAreReadFromNamesAndTextForms) {
  // Text without the word "Check" gives 0 and "0" and logs nothing, while a check name that cannot
  // be read falls back to 1 and is logged. The two readings fail separately: "Check x of 2" still
  // has the count 2, with "1" for its number.
  const NumberCase cases[] = {
      {"Check 1 of 3", 3, "1", false},
      {"Check 1 of 3;Card:5.0", 3, "1", false},
      {"Check 2 of 12", 12, "2", false},
      {"Check 10 of 12", 12, "10", false},
      {"Check 1 of 100", 100, "1", false},  // the whole count, not its last two digits
      {"Check 7 of 120;Card:1.0", 120, "7", false},
      {"Split bill", 0, "0", false},
      {"", 0, "0", false},
      {"Check x of 2", 2, "1", true},
      {"Check 1 of x", 1, "1", true},
      {"Check 1 of ;Card:1.0", 1, "1", true},
      {"Check", 1, "1", true},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The recorder gathers reports across the whole loop, so without this an earlier row's report
    // would count toward a later row.
    sink->reports.clear();
    EXPECT_EQ(checkout::extractMaxNumber(QString::fromLatin1(c.text)), c.count);
    EXPECT_EQ(checkout::extractCurrentNumber(QString::fromLatin1(c.text)), QString::fromLatin1(c.number));
    EXPECT_EQ(!sink->reports.isEmpty(), c.logged);
    // Both readers have run by now and either may have logged, so a report may name the one or the
    // other.
    for (const QString& report : sink->reports) {
      EXPECT_TRUE(
          report.endsWith("Class name: NewOrderCheckoutBlocInterface. Method name: extractNumber") ||
          report.endsWith("Class name: NewOrderCheckoutBlocInterface. Method name: extractCurrentNumber"))
          << report.toStdString();
    }
  }
}

TEST_F(SplitLabelTest, ReadingAndWritingTheLabelKeepsItsSevenTexts) {
  // decodeLabel is the writing side, turning seven texts into JSON in this order, and encodeLabel
  // is the side that reads them back.
  const QString written = SplitCheck::decodeLabel("Seat", "2", "3", "Card:12.5", "0.0", "12.5", "12.5");
  EXPECT_EQ(written,
            "{\"split_type\":\"Seat\",\"split_current_number\":\"2\",\"split_max_number\":\"3\","
            "\"payment\":\"Card:12.5\",\"partially\":\"0.0\",\"remaining\":\"12.5\",\"subtotal\":\"12.5\"}");
  const std::optional<SplitLabel> read = SplitCheck::encodeLabel(written);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (SplitLabel{"Seat", "2", "3", "Card:12.5", "0.0", "12.5", "12.5"}));
  EXPECT_EQ(read->textForm(), "Check 2 of 3;Card:12.5");

  // An absent label or a null text is no label and gives an empty result. Text that is there but
  // is not a JSON object of texts throws, as the last loop shows; even a number in place of "2" is
  // refused.
  EXPECT_FALSE(SplitCheck::encodeLabel(std::nullopt));
  EXPECT_FALSE(SplitCheck::encodeLabel(QString()));

  // A key that is missing and a key that holds null both read as an empty text.
  const std::optional<SplitLabel> partial =
      SplitCheck::encodeLabel(QStringLiteral("{\"split_type\":\"Split\",\"payment\":null}"));
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->splitType, "Split");
  EXPECT_EQ(partial->payment, "");
  EXPECT_EQ(partial->subtotal, "");

  for (const char* broken : {"not json", "[1,2]", "\"text\"", "{\"split_current_number\":2}"}) {
    EXPECT_THROW(SplitCheck::encodeLabel(QString::fromLatin1(broken)), std::invalid_argument) << broken;
  }
}

TEST_F(SplitLabelTest, APaymentLabelNamesItsCheckAndIsFoundByItsNumberOnly) {
  // The number and the count come out of the name, and the amounts are written as rounded text: a
  // cardTotal of 12.499 becomes "Card:12.5", and the whole sums 5 and 11 become "5.0" and "11.0".
  SplitCheck check{.name = "Check 2 of 3",
                   .splitType = "Split",
                   .cardTotal = 12.499,
                   .subtotal = 11,
                   .paid = 5,
                   .remaining = 12.5};
  const std::optional<SplitLabel> read = SplitCheck::encodeLabel(check.label());
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (SplitLabel{"Split", "2", "3", "Card:12.5", "5.0", "12.5", "11.0"}));
  EXPECT_TRUE(read->textForm().startsWith("Check 2 of 3;"));

  // The last argument lets the count differ: a label of check 2 of 3 matches "Check 2 of 4" only
  // when it is true. The number must still agree, so check 1 is refused even then.
  EXPECT_TRUE(SplitCheck::isPaymentOf(check.label(), "Check 2 of 3", false));
  EXPECT_FALSE(SplitCheck::isPaymentOf(check.label(), "Check 2 of 4", false));
  EXPECT_TRUE(SplitCheck::isPaymentOf(check.label(), "Check 2 of 4", true));
  EXPECT_FALSE(SplitCheck::isPaymentOf(check.label(), "Check 1 of 3", true));
  EXPECT_FALSE(SplitCheck::isPaymentOf(std::nullopt, "Check 2 of 3", false));

  SplitCheck eleventh{.name = "Check 11 of 12", .splitType = "Split"};
  SplitCheck first{.name = "Check 1 of 12", .splitType = "Split"};
  // The search text has to enclose the number, or a search for 1 would also find check 11.
  const QString search = SplitCheck::currentNumberSearchText("1");
  EXPECT_TRUE(first.label().contains(search));
  EXPECT_FALSE(eleventh.label().contains(search));
}

}  // namespace

namespace {

// The checks of a split carry the order's figures to the cent: each its
// rounded part by weight, the last what the others leave.
TEST(SplitSharesTest, ChecksAddUpToTheOrderAndTheLastTakesTheRemainder) {
  struct Case {
    const char* name;
    double amount;
    std::vector<double> weights;
    std::vector<double> shares;
  };
  // With weights 41.75 and 5.75 the first check's part is 4.75 x 41.75 / 47.50 = 4.175, carried as
  // 4.17, and the last takes 4.75 - 4.17 = 0.58. Weights that are all zero divide equally: 1.01 /
  // 2 = 0.505 becomes 0.51 and leaves 0.50.
  const Case cases[] = {
      {"equalThirds", 4.00, SplitShares::equalWeights(3), {1.33, 1.33, 1.34}},
      {"tenPercentOffTwoSeats", 4.75, {41.75, 5.75}, {4.17, 0.58}},
      {"noWeightSharesEqually", 1.01, {0, 0}, {0.51, 0.50}},
      {"negativeAmount", -0.10, SplitShares::equalWeights(3), {-0.03, -0.03, -0.04}},
      {"oneCheck", 7.77, {2}, {7.77}},
  };
  for (const Case& c : cases) {
    double sum = 0;
    for (size_t n = 1; n <= c.weights.size(); ++n) {
      const double share = SplitShares::shareOf(c.amount, c.weights, static_cast<int>(n));
      EXPECT_DOUBLE_EQ(share, c.shares[n - 1]) << c.name << " check " << n;
      // Correcting after each addition keeps binary fractions of a cent from piling up in the sum.
      sum = DecimalExtension::correct(sum + share);
    }
    EXPECT_DOUBLE_EQ(sum, c.amount) << c.name;
    // Checks are numbered from 1, so 0 and one past the last have no share.
    EXPECT_EQ(SplitShares::shareOf(c.amount, c.weights, 0), 0) << c.name;
    EXPECT_EQ(SplitShares::shareOf(c.amount, c.weights, static_cast<int>(c.weights.size()) + 1), 0) << c.name;
  }
}

// Equal checks' shares are rounded one by one: each check's subtotal is what
// its total leaves with its discount given back and its added taxes taken
// off, so that a check's figures add up as its panel and paper show them
// and the checks' subtotals still make the order's.
TEST(SplitSharesTest, AnEqualCheckSubtotalIsWhatItsTotalAndDiscountLeave) {
  struct Case {
    const char* name;
    double subtotal, discount, added, total;
    int count;
    std::vector<double> subtotals;  // check by check
  };
  // For the added tax, the total gives each check 21.62 / 2 = 10.81, while 1.61 / 2 = 0.805 gives
  // 0.81 to the first and 0.80 to the last. The subtotals are then 10.81 - 0.81 = 10.00 and 10.81
  // - 0.80 = 10.01.
  const Case cases[] = {
      // 45.17 / 2 rounds up, 50.19 / 2 down: 25.09 - 2.51 would be 22.58.
      {"odd cents on both", 50.19, 5.02, 0, 45.17, 2, {25.10, 25.09}},
      {"even figures", 40.00, 4.00, 0, 36.00, 2, {20.00, 20.00}},
      {"an added tax", 20.01, 0, 1.61, 21.62, 2, {10.00, 10.01}},
      {"thirds", 10.00, 1.00, 0, 9.00, 3, {3.33, 3.33, 3.34}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DOrder header = DOrder::empty();
    header.subtotal = c.subtotal;
    header.discountsum = c.discount;
    header.totalsum = c.total;
    std::map<QString, double> taxes;
    // A tax is entered only when there is one, so the other cases run with an empty tax map.
    if (c.added != 0) taxes[QStringLiteral("City tax (8%)")] = c.added;
    double subtotals = 0;
    for (int n = 1; n <= c.count; ++n) {
      const CheckFigures check = SplitShares::equalCheck(header, taxes, {}, n, c.count);
      double added = 0;
      for (const auto& [label, amount] : check.taxes) added = DecimalExtension::correct(added + amount);
      EXPECT_DOUBLE_EQ(check.subtotal, c.subtotals[n - 1]) << "check " << n;
      EXPECT_DOUBLE_EQ(DecimalExtension::correct(check.subtotal - check.discount + added), check.total)
          << "check " << n;
      subtotals = DecimalExtension::correct(subtotals + check.subtotal);
    }
    EXPECT_DOUBLE_EQ(subtotals, c.subtotal);
  }
}

}  // namespace
