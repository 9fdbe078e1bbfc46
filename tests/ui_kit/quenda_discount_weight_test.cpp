/*
 * Drives the discount and weight calculators at two levels. The first tests build the state
 * objects alone, press keys through method calls, and read the outcome from the text controller
 * and the signals. The last two load the QML components, tap keys looked up by name, and collect
 * what the action callbacks receive in a list. Both levels expect digits to enter at the last
 * decimal place and close to be reported before the value. The decimals of the discount come from
 * a shared setting that outlives a single test.
 */
#include <QSignalSpy>

#include "core/money/money_settings.h"
#include "kit_qml_fixture.h"
#include "ui_kit/calculators/quenda_discount_calculator_state.h"
#include "ui_kit/calculators/quenda_weight_calculator_state.h"
#include "ui_kit/inputs/velmar_text_controller.h"

namespace {

class QuendaDiscountKeys : public ::testing::Test {
 protected:
  // A digit count left set would change the start text in whatever test runs next: after the
  // zero-digit case a new calculator would start at 0 where 0.00 is expected.
  void TearDown() override { MoneySettings::current().decimalDigits.reset(); }
};

// A key moves the shown digits one place left and puts the new digit last. With two decimals 1
// gives 0.01, and 5 then gives 0.15; with no decimals the same keys read 1 and 15.
TEST_F(QuendaDiscountKeys, DigitsShiftInFromTheConfiguredZero) {
  const struct {
    int digits;
    const char* start;
    std::vector<int> keys;
    std::vector<const char*> shown;
  } cases[] = {
      {2, "0.00", {1, 5}, {"0.01", "0.15"}},
      {2, "0.00", {1, 2, 5, 0, 0}, {"0.01", "0.12", "1.25", "12.50", "125.00"}},
      {0, "0", {1, 5}, {"1", "15"}},
  };
  for (const auto& c : cases) {
    // Set before the calculator is built, because its start text is checked before a key is
    // pressed.
    MoneySettings::current().decimalDigits = c.digits;
    QuendaDiscountCalculatorState calc;
    EXPECT_EQ(calc.controller()->text(), QString::fromLatin1(c.start));
    for (size_t i = 0; i < c.keys.size(); ++i) {
      calc.pressDigit(c.keys[i]);
      EXPECT_EQ(calc.controller()->text(), QString::fromLatin1(c.shown[i])) << c.digits << " key " << i;
    }
  }
}

// The keys 1, 2, 3, 4 build 12.34, and dropping the 4 moves the rest right to 1.23. The digit
// count is left unset here, so the expected texts rest on the default of two decimals.
TEST_F(QuendaDiscountKeys, BackspaceShiftsRightAndStopsAtZero) {
  QuendaDiscountCalculatorState calc;
  for (int d : {1, 2, 3, 4}) calc.pressDigit(d);
  calc.pressBackspace();
  EXPECT_EQ(calc.controller()->text(), QStringLiteral("1.23"));
  calc.controller()->setText(QStringLiteral("0.00"));
  calc.pressBackspace();
  EXPECT_EQ(calc.controller()->text(), QStringLiteral("0.00"));
}

// What each button does with the typed value: which signals it sends, in order.
TEST_F(QuendaDiscountKeys, ButtonsReportOnceOrShakeOrDoNothing) {
  // Percent refuses a value above 100 with a shake and no close, while exactly 100 still passes.
  // The amount has no such bound, as 125 and 150 show. Zero sends nothing from either button, not
  // even a shake.
  const struct {
    const char* typed;
    bool percent;
    QStringList events;
  } cases[] = {
      {"0.15", true, {"close", "percent:0.15"}},
      {"125.00", true, {"shake"}},
      {"150.00", true, {"shake"}},
      {"100.00", true, {"close", "percent:100"}},
      {"125.00", false, {"close", "amount:125"}},
      {"150.00", false, {"close", "amount:150"}},
      {"0.00", true, {}},
      {"0.00", false, {}},
  };
  for (const auto& c : cases) {
    QuendaDiscountCalculatorState calc;
    QStringList events;
    // The four handlers append to one list, which is what makes the order between different
    // signals testable; a spy per signal would lose it.
    QObject::connect(&calc, &QuendaDiscountCalculatorState::shakeRequested, [&] { events << "shake"; });
    QObject::connect(&calc, &QuendaDiscountCalculatorState::closeRequested, [&] { events << "close"; });
    QObject::connect(&calc, &QuendaDiscountCalculatorState::percentChosen,
                     [&](double v) { events << "percent:" + QString::number(v); });
    QObject::connect(&calc, &QuendaDiscountCalculatorState::amountChosen,
                     [&](double v) { events << "amount:" + QString::number(v); });
    calc.controller()->setText(QString::fromLatin1(c.typed));
    if (c.percent) calc.pressPercent();
    else calc.pressAmount();
    EXPECT_EQ(events, c.events) << c.typed << (c.percent ? " %" : " $");
  }
}

// The opening 1.000 is a default and not typed digits, so the first key starts again from zero: 2
// gives 0.002, where shifting into the default would give 10.002.
TEST(QuendaWeightKeys, FirstDigitReplacesTheUnitAndOkPassesTheText) {
  QuendaWeightCalculatorState calc;
  EXPECT_EQ(calc.controller()->text(), QStringLiteral("1.000"));
  QStringList shown;
  for (int d : {2, 5, 0}) {
    calc.pressDigit(d);
    shown << calc.controller()->text();
  }
  EXPECT_EQ(shown, (QStringList{"0.002", "0.025", "0.250"}));
  QStringList events;
  QObject::connect(&calc, &QuendaWeightCalculatorState::closeRequested, [&] { events << "close"; });
  QObject::connect(&calc, &QuendaWeightCalculatorState::confirmed, [&](const QString& w) { events << w; });
  calc.pressOk();
  EXPECT_EQ(events, (QStringList{"close", "0.250"}));
  // OK empties the text once it has been handed over; a null QString compares equal to an empty
  // one.
  EXPECT_EQ(calc.controller()->text(), QString());

  // A fresh calculator is needed to show that OK without a key confirms the default unit, since
  // the first one has been emptied.
  QuendaWeightCalculatorState untouched;
  QSignalSpy confirmed(&untouched, &QuendaWeightCalculatorState::confirmed);
  untouched.pressOk();
  ASSERT_EQ(confirmed.count(), 1);
  EXPECT_EQ(confirmed[0][0].toString(), QStringLiteral("1.000"));
}

// Back-space drops the last digit the way the digits came in, never wiping a
// short weight to zero.
TEST(QuendaWeightKeys, BackspaceShiftsTheWeightRight) {
  // The shift works like dividing the thousandths by ten and dropping the remainder: 12.345
  // becomes 1.234, not a rounded 1.235. An empty text stays empty and does not turn into 0.000.
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"1.250", "0.125"}, {"12.345", "1.234"}, {"0.005", "0.000"}, {"0.000", "0.000"}, {"", ""}};
  for (const auto& c : cases) {
    QuendaWeightCalculatorState calc;
    calc.controller()->setText(QString::fromLatin1(c.before));
    calc.pressBackspace();
    EXPECT_EQ(calc.controller()->text(), QString::fromLatin1(c.after)) << c.before;
  }
}

using QuendaDiscountView = KitQmlFixture;

TEST_F(QuendaDiscountView, TappedKeysFillTheDisplayAndTheButtonsAnswer) {
  ASSERT_TRUE(load(R"(
    QuendaDiscountCalculator {
      property var got: []
      closeAction: () => got = got.concat(["close"])
      percentAction: v => got = got.concat(["percent:" + v])
      amountAction: v => got = got.concat(["amount:" + v])
    })"));
  QQuickItem* display = find("displayText");
  EXPECT_EQ(display->property("text").toString(), QStringLiteral("0.00"));
  // The display passes through 0.01, 0.15, 1.50 and 15.00 on its way to 150.00, a value percent
  // refuses and amount accepts.
  for (const char* key : {"quendaKey_1", "quendaKey_5", "quendaKey_0", "quendaKey_0", "quendaKey_0"}) tap(find(key));
  EXPECT_EQ(display->property("text").toString(), QStringLiteral("150.00"));
  tap(find("discountPercent"));
  EXPECT_TRUE(find("discountShake")->property("shaking").toBool());
  EXPECT_EQ(root->property("got").toStringList(), QStringList());
  tap(find("discountAmount"));
  EXPECT_EQ(root->property("got").toStringList(), (QStringList{"close", "amount:150"}));
  // The amount button leaves the typed value in place, so back-space still has 150.00 to shorten.
  tap(find("displayBackspace"));
  EXPECT_EQ(display->property("text").toString(), QStringLiteral("15.00"));
  EXPECT_EQ(find("discountAmount")->property("text").toString(), QStringLiteral("$"));
}

TEST_F(QuendaDiscountView, WeightOkClosesWithTheTypedWeight) {
  ASSERT_TRUE(load(R"(
    QuendaWeightCalculator {
      property var got: []
      closeAction: () => got = got.concat(["close"])
      confirmAction: w => got = got.concat([w])
    })"));
  for (const char* key : {"quendaKey_2", "quendaKey_5", "quendaKey_0"}) tap(find(key));
  EXPECT_EQ(find("displayText")->property("text").toString(), QStringLiteral("0.250"));
  // Back-space runs before OK so that the confirmed weight must be the corrected text, 0.025, and
  // not the 0.250 first typed.
  tap(find("displayBackspace"));
  EXPECT_EQ(find("displayText")->property("text").toString(), QStringLiteral("0.025"));
  tap(find("quendaKey_OK"));
  EXPECT_EQ(root->property("got").toStringList(), (QStringList{"close", "0.025"}));
}

}  // namespace
