/*
 * Checks that an order line and its tax rows turn their amounts, texts and counts into the agreed
 * text form when mapped to JSON. One test feeds a wide spread of doubles through both map
 * builders, the other feeds awkward strings and large or negative counts through toJsonWithID.
 * Expected values come from json::doubleText and json::utf8, so the tests tie the maps to those
 * two converters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "data/models/order_line.h"

// The line maps the upload and the order check read: every amount as the
// shortest decimal text with a fractional part, every text as UTF-8.
namespace {

std::vector<double> amounts() {
  std::vector<double> values = {0.0,     -0.0,    1.0,    -1.0,   0.5,     0.1 + 0.2, 10.0,   12.345, -7.25,
                                1e-6,    9.9e-7,  1e-5,   1.5e-5, 0.00012, 123456.78, 1e14,   9.99e14, 1e15,
                                1.5e15,  1e20,    1e21,   2.5e21, 1.0 / 3, 2.0 / 3,   100.01, 1.005,  0.125,
                                4503599627370496.5, 9007199254740993.0, std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::nan("")};
  // Amounts of every size a line can carry, on a fixed seed.
  std::mt19937_64 random(20261216);
  // A mantissa below 10 in size times a power from -9 to 17 covers tiny fractions up to just under
  // 1e18, on both sides of zero.
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-9, 17);
  for (int i = 0; i < 4000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  // Two-digit money amounts, the common case.
  for (int cents = -2000; cents <= 2000; cents += 7) values.push_back(cents / 100.0);
  return values;
}

TEST(OrderLineJsonTest, AmountsGoOutAsTheirShortestDecimalTextWithAFraction) {
  for (const double value : amounts()) {
    TOrder line;
    line.price = value;
    line.quantity = value;
    line.sum = value;
    TOrderTax tax;
    tax.tax_percent = value;
    line.t_order_tax = {tax};
    // Text is compared with text, so NaN can be checked like the other values; as a double it
    // would not equal itself.
    const std::string expected = json::utf8(json::doubleText(value));
    for (const Json& map : {line.toJson(), line.toJsonWithID()}) {
      ASSERT_EQ(map["price"], expected) << value;
      ASSERT_EQ(map["quantity"], expected) << value;
      ASSERT_EQ(map["sum"], expected) << value;
      ASSERT_EQ(map["t_order_tax"][0]["tax_percent"], expected) << value;
    }
  }
}

TEST(OrderLineJsonTest, TextsAndCountsGoOutUnchanged) {
  // The null and the empty QString are both listed, since a line can hold either.
  const std::vector<QString> texts = {QString(), QStringLiteral(""), QStringLiteral("Soup"),
                                      QStringLiteral("Плов с мясом"), QStringLiteral("café au lait"),
                                      QStringLiteral("麻婆豆腐"), QString::fromUtf8("pizza \xF0\x9F\x8D\x95"),
                                      QStringLiteral("tab\there \"quoted\"")};
  for (const QString& text : texts) {
    TOrder line;
    line.name = text;
    line.note = text;
    line.printed = -3;
    // Too large for 32 bits, so narrowing the count on its way out would change the digits.
    line.print_priority = 1234567890123;
    TOrderTax tax;
    tax.dt = text;
    line.t_order_tax = {tax};
    const Json map = line.toJsonWithID();
    EXPECT_EQ(map["name"], json::utf8(text));
    EXPECT_EQ(map["note"], json::utf8(text));
    EXPECT_EQ(map["t_order_tax"][0]["dt"], json::utf8(text));
    EXPECT_EQ(map["printed"], "-3");
    EXPECT_EQ(map["print_priority"], "1234567890123");
  }
}

}  // namespace
