/*
 * Checks how prices, quantities and typed amounts become text. Fixed tables pin the rounding and
 * the symbol's place, then a large sweep compares each price with a reference built from Qt's own
 * number reading and writing. The last fixture swaps in a log sink to see what a failed format
 * reports. The default locale and the log sink are shared by the whole process, so the tests that
 * change them set them again at the end.
 */
#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/money/decimal_extension.h"
#include "core/money/price_format.h"
#include "support/temp_profile.h"

namespace {

TEST(PriceFormatTest, PricesAreRoundedToTheDigitsAndJoinedToTheSymbol) {
  struct Case {
    const char* value;
    int digits;
    bool after;
    // With this flag "abc", "0", "0.00", the empty text and "-3" all give an empty text, while
    // without it "abc" gives "$ 0.00" and "-3" gives "$ -3.00".
    bool printer;
    const char* text;
  };
  // Text that is no number gives "0.00" with two decimals whatever the digits are. 2.675 gives
  // 2.67 because its double lies just below the tie, while 0.125 is an exact tie and goes up to
  // 0.13. "0.000" still prints for the printer although "0.00" does not, so the value being zero
  // is not what decides.
  const Case cases[] = {
      {"12.5", 2, false, false, "$ 12.50"},
      {"12.5", 2, true, false, "12.50 $"},
      {"abc", 2, false, false, "$ 0.00"},
      {"abc", 0, false, false, "$ 0.00"},
      {"abc", 3, false, false, "$ 0.00"},
      {"abc", 2, false, true, ""},
      {"0.00", 2, false, true, ""},
      {"0", 2, false, true, ""},
      {"", 2, false, true, ""},
      {"-3", 2, false, true, ""},
      {"0.000", 2, false, true, "$ 0.00"},
      {"-3", 2, false, false, "$ -3.00"},
      {"2.675", 2, false, false, "$ 2.67"},
      {"0.125", 2, false, false, "$ 0.13"},
      {"2.5", 0, false, false, "$ 3"},
      {"-2.675", 2, false, false, "$ -2.67"},
      {"-0.004", 2, false, false, "$ 0.00"},
      {"-0.005", 2, true, false, "-0.01 $"},
      {"1234567.891", 3, true, false, "1234567.891 $"},
      {"1e3", 2, false, false, "$ 1000.00"},
      {" 7.5 ", 1, false, false, "$ 7.5"},
  };
  for (const Case& c : cases) {
    // The symbol is left at its default, so these cases also pin that default as "$".
    PriceFormat::Style style;
    style.digits = c.digits;
    style.symbolAfter = c.after;
    EXPECT_EQ(PriceFormat::formatPrice(QString::fromLatin1(c.value), style, c.printer), QLatin1String(c.text))
        << c.value << " digits " << c.digits << (c.printer ? " printer" : "");
  }
}

// The price's text as Qt reads and writes numbers, the way every price was
// written before: the reference for every value, symbol and position.
QString priceByQt(const QString& value, const PriceFormat::Style& style) {
  bool ok = false;
  const double number = value.trimmed().toDouble(&ok);
  QString text = QStringLiteral("0.00");
  // Qt reads "nan" and "inf" as valid numbers, so ok alone is not enough to send them to the
  // "0.00" text.
  if (ok && std::isfinite(number)) {
    text = QString::number(DecimalExtension::correctTo(number, style.digits), 'f', style.digits);
    // A small negative amount keeps its sign when written: -0.001 with two digits is "-0.00". The
    // minus goes only when the written text is zero, so "-0.01" keeps it.
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0) text.remove(0, 1);
  }
  return style.symbolAfter ? text + QLatin1Char(' ') + style.symbol : style.symbol + QLatin1Char(' ') + text;
}

TEST(PriceFormatTest, EveryPriceTextIsTheOneQtsReadingAndWritingGive) {
  QStringList values = {
      "12.5",   "  12.5 ", "+3",    "007.5", "0.5",      ".5",     "5.",     "1e3",     "-0",
      "-0.001", "-0.005",  "-0.004", "12,5", "0.125",    "1.005",  "2.675",  "-2.675",  "0.0000001",
      "999999999999.995", "1e15",  "123456789012.345",    "4503599627370.497",  "45035996273704.97",
      "123456789012345678901234567890", "-98765432109876543.21", "nan", "inf", "-inf", "", "-", ".", "1.",
      "\u0663", "1 000", "0x10", "12.50\u20b8"};
  // Every step of half a cent across zero, and numbers of every size.
  for (int i = -2000; i <= 2000; ++i) values << QString::number(i * 0.005, 'f', 3);
  // The fixed seed gives the same amounts on each run, so a failure can be repeated.
  QRandomGenerator random(150);
  for (int i = 0; i < 1000; ++i) {
    // The upper bound is exclusive, so the powers run from 10^-4 to 10^15.
    const double magnitude = std::pow(10.0, random.bounded(-4, 16));
    const double x = (random.generateDouble() - 0.5) * magnitude;
    // Each number goes in twice: with 17 significant digits, which identify the double exactly and
    // may use an exponent, and with 0 to 5 decimals, as a price is usually typed.
    values << QString::number(x, 'g', 17) << QString::number(x, 'f', random.bounded(0, 6));
  }
  const QString symbols[] = {QStringLiteral("$"), QString::fromUtf8("\u20b8"), QString::fromUtf8("\u0440\u0443\u0431"),
                             QStringLiteral("EUR")};
  // German writes a decimal comma and Egyptian Arabic can use its own digits. The reference uses
  // locale-independent calls, so a price that followed the default locale would differ from it.
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
    QLocale::setDefault(locale);
    for (const int digits : {0, 1, 2, 3, 4, 9}) {
      for (const bool after : {false, true}) {
        PriceFormat::Style style;
        style.digits = digits;
        style.symbolAfter = after;
        for (qsizetype i = 0; i < values.size(); ++i) {
          // The symbols rotate with the index, which covers one-character, Cyrillic and longer
          // symbols without another loop.
          style.symbol = symbols[i % std::size(symbols)];
          ASSERT_EQ(PriceFormat::formatPrice(values[i], style), priceByQt(values[i], style))
              << values[i].toStdString() << " digits " << digits << " locale " << locale.name().toStdString();
        }
      }
    }
  }
  QLocale::setDefault(QLocale::c());
}

// Three decimals survive here: 0.125 stays "0.125" and is not cut to two.
TEST(PriceFormatTest, QuantitiesShowTheirDecimalsWithoutTrailingZeros) {
  const std::pair<double, const char*> cases[] = {{2.0, "2"},     {2.5, "2.5"},    {1.10, "1.1"}, {0.333, "0.333"},
                                                  {1.25, "1.25"}, {0.125, "0.125"}, {3.0, "3"},   {-1.5, "-1.5"}};
  for (const auto& [x, text] : cases) EXPECT_EQ(PriceFormat::formatQuantityInt(x), QLatin1String(text)) << x;
}

// The first function rounds towards the larger number, not away from zero: 1.231 becomes 1.24 but
// -1.239 becomes -1.23. It works on the decimal figures, so 1.1 stays "1.1" although its double is
// slightly above 1.1. The price functions below it round to the nearest value instead.
TEST(PriceFormatTest, TypedAmountsRoundUpInExactDecimals) {
  EXPECT_EQ(PriceFormat::roundDoubleToString(2, 1.231), "1.24");
  EXPECT_EQ(PriceFormat::roundDoubleToString(2, -1.239), "-1.23");
  EXPECT_EQ(PriceFormat::roundDoubleToString(0, 12), "12.0");
  EXPECT_EQ(PriceFormat::roundDoubleToString(2, 1.1), "1.1");
  EXPECT_EQ(PriceFormat::formatPriceText(2.675, 2), "2.67");
  EXPECT_EQ(PriceFormat::formatPriceText(0.125, 2), "0.13");
  EXPECT_DOUBLE_EQ(PriceFormat::formatPriceNumber(0.125, 2), 0.13);
  EXPECT_EQ(PriceFormat::formatPriceText(-0.001, 2), "0.00");
}

// The price text is the rounded price number written with the same digits,
// also for ties, values just off a tie, negatives that round to zero and
// large amounts.
TEST(PriceFormatTest, ThePriceTextIsThePriceNumberWrittenWithItsDigits) {
  const double values[] = {0.125,         2.675,   1.005,    -0.001, -0.005, -2.5,   0.1 + 0.2, 1e15 + 0.5,
                           123456789.125, 1.0 / 3, -7.0 / 3, 0.0,    -0.0,   99.995, 5e-7};
  for (const int digits : {0, 1, 2, 3, 6}) {
    for (const double x : values) {
      QString expected = QString::number(PriceFormat::formatPriceNumber(x, digits), 'f', digits);
      // The rounded number can be negative zero, which Qt writes with a minus, while the price
      // text has none.
      if (expected.startsWith(QLatin1Char('-')) && expected.toDouble() == 0) expected.remove(0, 1);
      EXPECT_EQ(PriceFormat::formatPriceText(x, digits), expected) << x << " with " << digits << " digits";
    }
  }
}

// Where each failed format was reported.
class PriceFormatFailureSink : public ExceptionUtils::Sink {
 public:
  QCoro::Task<> record(RuntimeException error, QString, LogOptions) override {
    where << error.className() + u'/' + error.methodName();
    co_return;
  }
  void statusError(const QString&) override {}
  QStringList where;
};

class PriceFormatFailureTest : public TempProfile {
 protected:
  // The profile is set up before the sink is installed, and TearDown undoes the two in reverse
  // order.
  void SetUp() override {
    TempProfile::SetUp();
    ExceptionUtils::setSink(sink);
  }
  void TearDown() override {
    ExceptionUtils::setSink(nullptr);
    TempProfile::TearDown();
  }
  std::shared_ptr<PriceFormatFailureSink> sink = std::make_shared<PriceFormatFailureSink>();
};

// The first call succeeds and must log nothing. The other two fail, one on the text and one on the
// digits, so exactly two reports are expected.
TEST_F(PriceFormatFailureTest, AFailureGivesTheEmptyTextAndIsLoggedUnderTheInterfaceState) {
  PriceFormat::Style style;
  EXPECT_EQ(PriceFormat::formatPrice(QStringLiteral("12.5"), style, false), "$ 12.50");
  EXPECT_EQ(PriceFormat::formatPrice(QStringLiteral("abc"), style, true), "");
  // 25 digits is more than the rounding accepts, so this call fails although its text is a good
  // number.
  style.digits = 25;
  EXPECT_EQ(PriceFormat::formatPrice(QStringLiteral("12.5"), style, false), "");
  // Reports may arrive through the event loop, so events are run until both are there. The limit
  // of 1000 rounds turns a lost report into a failed comparison instead of an endless wait.
  for (int i = 0; i < 1000 && sink->where.size() < 2; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(sink->where, QStringList({"UIBloc/_formatPrice", "UIBloc/_formatPrice"}));
}

}  // namespace
