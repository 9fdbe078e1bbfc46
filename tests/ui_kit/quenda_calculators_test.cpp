/*
 * Checks three calculator key handlers and the QML panels built on them: the checkout calculator,
 * the digit pad for amounts and PINs, and the custom calculator. A key label goes into pressKey,
 * the handler rewrites the text of a VelmarTextController, and signals or actions tell the owner
 * what was confirmed. The digit pad and the custom calculator work on a field the caller owns,
 * which the tests declare first so that it outlives them. The view tests tap keys by object name,
 * then read the field or the list of actions that ran.
 */
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>

#include "core/money/money_settings.h"
#include "kit_qml_fixture.h"
#include "ui_kit/calculators/custom_calculator_keys.h"
#include "ui_kit/calculators/quenda_checkout_calculator_state.h"
#include "ui_kit/calculators/quenda_digits_state.h"
#include "ui_kit/calculators/velmar_calculators.h"
#include "ui_kit/inputs/velmar_text_controller.h"

namespace {

// Writes the calculator's signals into one list, so a test can check their order and that nothing
// else came. The lambdas keep a pointer to this object, so it must not be copied or moved, and the
// calculator must send nothing after it is gone. QString::number drops trailing zeros, which is
// why 25.00 is recorded as "ok:25".
struct CheckoutEvents {
  explicit CheckoutEvents(QuendaCheckoutCalculatorState& calc) {
    QObject::connect(&calc, &QuendaCheckoutCalculatorState::confirmed,
                     [this](double v) { list << "ok:" + QString::number(v); });
    QObject::connect(&calc, &QuendaCheckoutCalculatorState::percentChosen,
                     [this](double v) { list << "percent:" + QString::number(v); });
    QObject::connect(&calc, &QuendaCheckoutCalculatorState::amountChosen,
                     [this](double v) { list << "amount:" + QString::number(v); });
    QObject::connect(&calc, &QuendaCheckoutCalculatorState::shakeRequested, [this] { list << "shake"; });
  }
  QStringList list;
};

// The text is noted after each key, buttons included, so the rows also show that OK, percent and
// amount leave the text alone. In fixed mode ".00" shifts by two places, 0.25 to 25.00; in
// free-form mode it does nothing and 12 stays 12. An empty field counts as 0. A percentage over
// 100 asks for a shake and passes no value.
TEST(QuendaCheckoutKeys, KeysByModeAndWhatTheButtonsPass) {
  const struct {
    const char* name;
    bool freeForm;
    QStringList keys;  // labels, "<" back-space, "%" and "$" the buttons
    QStringList shown;
    QStringList events;
  } cases[] = {
      {"fixed", false, {"2", "5", ".00", "OK"}, {"0.02", "0.25", "25.00", "25.00"}, {"ok:25"}},
      {"free-form", true, {"1", "2", ".00", "OK"}, {"1", "12", "12", "12"}, {"ok:12"}},
      {"empty OK and $", false, {"OK", "$"}, {"", ""}, {"ok:0", "amount:0"}},
      {"back-space", false, {"1", "2", "3", "<"}, {"0.01", "0.12", "1.23", "0.12"}, {}},
      {"percent", false, {"5", "0", "0", "%"}, {"0.05", "0.50", "5.00", "5.00"}, {"percent:5"}},
      {"percent above 100 shakes", true, {"1", "5", "0", "%"}, {"1", "15", "150", "150"}, {"shake"}},
  };
  for (const auto& c : cases) {
    QuendaCheckoutCalculatorState calc;
    calc.setProperty("okMode", true);
    calc.setProperty("freeForm", c.freeForm);
    // Without this the "$" row would record nothing, because pressAmount() stays silent when no
    // callback is announced.
    calc.setProperty("hasAmountCallback", true);
    CheckoutEvents events(calc);
    QStringList shown;
    for (const QString& key : c.keys) {
      if (key == "<") calc.pressBackspace();
      else if (key == "%") calc.pressPercent();
      else if (key == "$") calc.pressAmount();
      else calc.pressKey(key);
      shown << calc.controller()->text();
    }
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(events.list, c.events) << c.name;
  }
}

// Cells that have no use in a mode keep their place with an empty label, so the index of a key
// does not move between modes. The tenth cell depends on freeForm alone and the last on okMode
// alone; the view tests count on this when they look up checkoutKey_9 or checkoutKey_11.
TEST(QuendaCheckoutKeys, TheKeyListAlwaysHasTwelveLabels) {
  const struct {
    bool okMode, freeForm;
    const char* tenth;
    const char* last;
  } cases[] = {{false, false, ".00", ""}, {true, false, ".00", "OK"}, {true, true, "", "OK"}, {false, true, "", ""}};
  for (const auto& c : cases) {
    QuendaCheckoutCalculatorState calc;
    calc.setProperty("okMode", c.okMode);
    calc.setProperty("freeForm", c.freeForm);
    const QStringList labels = calc.labels();
    ASSERT_EQ(labels.size(), 12);
    EXPECT_EQ(labels[9], QString::fromLatin1(c.tenth));
    EXPECT_EQ(labels[10], QStringLiteral("0"));
    EXPECT_EQ(labels[11], QString::fromLatin1(c.last));
  }
}

// Here hasAmountCallback is left at its default, and a typed amount of 0.04 or 4 makes no
// difference: the press sends no signal at all.
TEST(QuendaCheckoutKeys, TheAmountButtonNeedsItsCallback) {
  QuendaCheckoutCalculatorState calc;
  CheckoutEvents events(calc);
  calc.pressKey("4");
  calc.pressAmount();
  EXPECT_EQ(events.list, QStringList());
}

// The currency symbol belongs to settings shared by the tests in this process. It is reset after
// each one, so a symbol set in one test cannot change how the next reads an amount.
class QuendaDigitsKeys : public ::testing::Test {
 protected:
  void TearDown() override { MoneySettings::current().currencySymbol.reset(); }
};

// The replacing happens once: 3 wipes 12.50 and gives 0.03, but 4 then joins it as 0.34. The old
// amount must not leak in as 125.03, nor may each later key start over.
TEST_F(QuendaDigitsKeys, TheFirstDigitReplacesTheCallersAmount) {
  VelmarTextController field;
  field.setText(QStringLiteral("12.50"));
  QuendaDigitsState pad;
  pad.setController(&field);
  pad.setProperty("fixedDecimals", true);
  QStringList shown;
  for (const char* key : {"3", "4", ".00"}) {
    pad.pressKey(QString::fromLatin1(key));
    shown << field.text();
  }
  EXPECT_EQ(shown, (QStringList{"0.03", "0.34", "34.00"}));
}

// The text has to read as a number above zero once the symbol and blanks are out, so "1 250.00"
// passes as 1250 while "0.00", "-3" and "abc" do not. A refused text stays in the field for the
// user to correct.
TEST_F(QuendaDigitsKeys, OkPassesOnlyAPositiveAmountThenEmpties) {
  MoneySettings::current().currencySymbol = QStringLiteral("₸");
  const struct {
    const char* text;
    bool passes;
  } cases[] = {{"7.50", true},    {"0.00", false},    {"", false},          {"abc", false},
               {"-3", false},     {"₸ 12.50", true},  {"12.50 ₸", true},    {"₸12.50", true},
               {"₸ 0.00", false}, {"1 250.00", true}};
  for (const auto& c : cases) {
    VelmarTextController field;
    // Read as UTF-8, because the symbol in some rows is outside Latin-1.
    field.setText(QString::fromUtf8(c.text));
    QuendaDigitsState pad;
    pad.setController(&field);
    QString seen;
    // Reads the field inside the signal, the last moment the amount is there. A QString that was
    // never assigned is null, so seen also tells whether the signal came.
    QObject::connect(&pad, &QuendaDigitsState::okPressed, [&] { seen = field.text(); });
    pad.pressKey(QStringLiteral("OK"));
    EXPECT_EQ(!seen.isNull(), c.passes) << c.text;
    if (c.passes) {
      EXPECT_EQ(seen, QString::fromUtf8(c.text)) << "the owner reads the field before it empties";
      EXPECT_EQ(field.text(), QString()) << c.text;
    } else {
      EXPECT_EQ(field.text(), QString::fromUtf8(c.text));
    }
  }
}

// A PIN pad's "OK" takes any digits, zeros first or only, as typed; what
// is no PIN does nothing and stays.
TEST_F(QuendaDigitsKeys, APinPadsOkPassesAnyDigitsAsTyped) {
  const struct {
    const char* keys;
    bool passes;
  } cases[] = {{"0000", true}, {"0012", true}, {"1111", true}, {"", false}, {"0", true}};
  // A fresh field and pad for each row, so no digit or first-key state carries over from the row
  // before.
  for (const auto& c : cases) {
    VelmarTextController field;
    QuendaDigitsState pad;
    pad.setController(&field);
    // This is what lets "0000" through: taken as an amount it would be zero, and OK refuses that.
    pad.setProperty("pin", true);
    for (const char* key = c.keys; *key; ++key) pad.pressKey(QString(QLatin1Char(*key)));
    QString seen;
    QObject::connect(&pad, &QuendaDigitsState::okPressed, [&] { seen = field.text(); });
    pad.pressKey(QStringLiteral("OK"));
    EXPECT_EQ(!seen.isNull(), c.passes) << c.keys;
    if (c.passes) {
      EXPECT_EQ(seen, QString::fromLatin1(c.keys));
      EXPECT_EQ(field.text(), QString()) << c.keys;
    }
  }
}

// The amount comes from the text with the symbol and blanks dropped
// wherever they stand; a symbol longer than one character changes nothing.
TEST_F(QuendaDigitsKeys, TheAmountIgnoresWhereTheSymbolStands) {
  const struct {
    const char* text;
    const char* symbol;
    double amount;
  } cases[] = {{"$ 12.50", "$", 12.5}, {"12.50 $", "$", 12.5}, {"USD 9.99", "USD", 9.99}, {"9.99 USD", "USD", 9.99}};
  for (const auto& c : cases) {
    const auto amount = QuendaDigitsState::amountOf(QString::fromLatin1(c.text), QString::fromLatin1(c.symbol));
    // Checked before the value is read, since reading an empty result would be undefined.
    ASSERT_TRUE(amount) << c.text;
    EXPECT_DOUBLE_EQ(*amount, c.amount) << c.text;
  }
}

// The limit itself counts as a full-size screen: 819 is compact, 820 is not.
TEST(QuendaCompactLayout, TheScreenHeightDecides) {
  EXPECT_TRUE(VelmarCalculators::compactScreen(819));
  EXPECT_FALSE(VelmarCalculators::compactScreen(820));
}

// Unlike the digit pad, the first key adds to what the caller put in the field: "5" and 7 give
// "57". "00" adds a single zero, "X" drops the last character, "C" empties the field, and an empty
// label or "X" on an empty field changes nothing.
TEST(CustomCalculatorKeysRule, KeysOnTheCallersField) {
  const struct {
    const char* before;
    const char* key;
    const char* after;
  } cases[] = {{"5", "00", "50"}, {"5", "7", "57"}, {"57", "X", "5"}, {"", "X", ""}, {"57", "C", ""}, {"5", "", "5"}};
  for (const auto& c : cases) {
    VelmarTextController field;
    field.setText(QString::fromLatin1(c.before));
    CustomCalculatorKeys keys;
    keys.setController(&field);
    keys.pressKey(QString::fromLatin1(c.key));
    EXPECT_EQ(field.text(), QString::fromLatin1(c.after)) << c.before << " " << c.key;
  }
  EXPECT_EQ(CustomCalculatorKeys::labels().size(), 16);
}

using QuendaCalculatorsView = KitQmlFixture;

// With no okMode the last cell is blank and the percent and amount buttons sit in a row under the
// keys. The number in a key's name is its place in the label list, not its digit: checkoutKey_0
// types 1 and checkoutKey_10 types 0, which makes 0.10.
TEST_F(QuendaCalculatorsView, CheckoutPanelWithoutOkModeShowsTheButtonsBelow) {
  ASSERT_TRUE(load(R"(
    QuendaCheckoutCalculatorWidget {
      property var got: []
      percentAction: v => got = got.concat(["percent:" + v])
      amountAction: v => got = got.concat(["amount:" + v])
    })"));
  QQuickItem* row = find("checkoutCalculatorTypeRow");
  ASSERT_TRUE(shown(row));
  QQuickItem* last = find("checkoutKey_11");
  ASSERT_TRUE(last);
  EXPECT_EQ(findIn(last, "keyLabel")->property("text").toString(), QString());
  // Compares the top of the row with the bottom of the last key in scene coordinates, as the two
  // need not share a parent.
  EXPECT_GT(row->mapToScene({0, 0}).y(), last->mapToScene({0, last->height()}).y());
  tap(find("checkoutKey_0"));
  tap(find("checkoutKey_10"));
  EXPECT_EQ(find("checkoutCalculatorText")->property("text").toString(), QStringLiteral("0.10"));
  tap(find("checkoutPercent"));
  tap(find("checkoutAmount"));
  EXPECT_EQ(root->property("got").toStringList(), (QStringList{"percent:0.1", "amount:0.1"}));
}

// The hint stands in while nothing is typed. In free-form mode the tenth cell is blank, and keys 0
// and 1 type 1 and 2, so OK passes 12 and not 0.12.
TEST_F(QuendaCalculatorsView, CheckoutPanelOkCarriesItsTestKey) {
  ASSERT_TRUE(load(R"(
    QuendaCheckoutCalculatorWidget {
      property var got: []
      okMode: true; freeForm: true; hint: "1.00"
      confirmAction: v => got = got.concat([v])
    })"));
  EXPECT_FALSE(shown(find("checkoutCalculatorTypeRow")));
  EXPECT_EQ(find("checkoutCalculatorText")->property("text").toString(), QStringLiteral("1.00"));
  EXPECT_EQ(findIn(find("checkoutKey_9"), "keyLabel")->property("text").toString(), QString());
  tap(find("checkoutKey_0"));
  tap(find("checkoutKey_1"));
  // The OK key is found under the name testKey() builds. The UTF-8 bytes are a temporary that
  // lives to the end of this statement, long enough for find().
  QQuickItem* ok = find(VelmarCalculators::testKey("keys.quenda.pin_pad.button").toUtf8().constData());
  ASSERT_TRUE(ok);
  tap(ok);
  EXPECT_EQ(root->property("got").toList(), QVariantList{12});
}

// The caller's 12.50 gives way to the first digit, then 0.07, 0.75 and 7.50 follow. The "$" is
// added only for show, so the field keeps a bare "7.50". The done action can still read that
// amount, because the field empties after it has run.
TEST_F(QuendaCalculatorsView, QuendaCalculatorOnTheCallersField) {
  ASSERT_TRUE(load(R"(
    Item {
      width: 500; height: 700
      property var done: []
      property VelmarTextController field: VelmarTextController { text: "12.50" }
      QuendaCalculator {
        objectName: "calculator"
        controller: field; money: true; screenHeight: 819; title: "Cash"
        doneAction: () => done = done.concat([field.text])
      }
    })"));
  QQuickItem* calc = find("calculator");
  EXPECT_TRUE(calc->property("smallScreen").toBool());
  auto* field = root->property("field").value<VelmarTextController*>();
  tap(find("quendaDigit_7"));
  tap(find("quendaDigit_5"));
  tap(find("quendaDigit_0"));
  EXPECT_EQ(field->text(), QStringLiteral("7.50"));
  EXPECT_EQ(find("inputFormText")->property("text").toString(), QStringLiteral("$ 7.50"));
  tap(find("quendaDigit_OK"));
  EXPECT_EQ(root->property("done").toStringList(), QStringList{"7.50"});
  EXPECT_EQ(field->text(), QString());
  // Set on the running calculator: smallScreen follows the height and is not fixed at load.
  calc->setProperty("screenHeight", 820);
  EXPECT_FALSE(calc->property("smallScreen").toBool());
}

// A tap takes one character, "123" to "12"; a hold of 150 ms takes all that is left.
TEST_F(QuendaCalculatorsView, LongPressOnTheFormsBackspaceEmpties) {
  ASSERT_TRUE(load(R"(
    QuendaCalculator {
      controller: VelmarTextController { text: "123" }
    })"));
  auto* field = root->property("controller").value<VelmarTextController*>();
  QQuickItem* backspace = find("inputFormBackspace");
  tap(backspace);
  EXPECT_EQ(field->text(), QStringLiteral("12"));
  press(backspace);
  QTest::qWait(150);
  release(backspace);
  EXPECT_EQ(field->text(), QString());
}

// The button fires on the press, and both points lie inside its 120 by 100 area. While the first
// finger holds it, a second one must not enter the digit twice; once both are up, the next press
// counts again.
TEST_F(QuendaCalculatorsView, ASecondFingerOnAHeldKeyDoesNotFireItAgain) {
  ASSERT_TRUE(load(R"(
    QuendaSingleButton {
      width: 120; height: 100; text: "5"
      property int fired: 0
      tapAction: () => fired += 1
    })"));
  // Static, so the touch device is created once and stays for as long as the process runs.
  static QPointingDevice* touch = QTest::createTouchDevice();
  const QPoint a = root->mapToScene({30, 50}).toPoint();
  const QPoint b = root->mapToScene({90, 50}).toPoint();
  QTest::touchEvent(window.get(), touch).press(0, a);
  EXPECT_EQ(root->property("fired").toInt(), 1);
  // The held finger is listed as stationary, because a touch event describes the points that are
  // down, not just the new one. The event is sent when the temporary dies at the end of the
  // statement, so the check below already sees its effect.
  QTest::touchEvent(window.get(), touch).stationary(0).press(1, b);
  EXPECT_EQ(root->property("fired").toInt(), 1);
  QTest::touchEvent(window.get(), touch).release(0, a).release(1, b);
  QTest::touchEvent(window.get(), touch).press(2, a);
  EXPECT_EQ(root->property("fired").toInt(), 2);
  // Lifts the last finger, so the test does not end with a press still open.
  QTest::touchEvent(window.get(), touch).release(2, a);
}

// Enter asks validateAction at each tap, so flipping valid is enough and nothing has to be
// reloaded. While the form is invalid neither action runs. When it is valid, close comes before
// done, and the field still holds "50" by then.
TEST_F(QuendaCalculatorsView, CustomCalculatorEnterNeedsAValidForm) {
  ASSERT_TRUE(load(R"(
    Item {
      width: 500; height: 500
      property bool valid: false
      property var got: []
      property VelmarTextController field: VelmarTextController { text: "5" }
      CustomCalculator {
        controller: field
        validateAction: () => valid
        closeAction: () => got = got.concat(["close"])
        doneAction: () => got = got.concat(["done:" + field.text])
      }
    })"));
  tap(find("customKey_00"));
  EXPECT_EQ(root->property("field").value<VelmarTextController*>()->text(), QStringLiteral("50"));
  QQuickItem* enter = find("pin_log_in");
  ASSERT_TRUE(enter);
  tap(enter);
  EXPECT_EQ(root->property("got").toStringList(), QStringList());
  root->setProperty("valid", true);
  tap(enter);
  EXPECT_EQ(root->property("got").toStringList(), (QStringList{"close", "done:50"}));
}

}  // namespace
