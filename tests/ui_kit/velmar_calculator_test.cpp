/*
 * Checks a calculator keypad first through its state object and then through taps on the QML
 * control. Key presses edit the text of a controller, either the calculator's own or one handed in
 * by the caller; the options decide how digits are placed, capped and limited, and confirm emits
 * the resulting text with a percent flag. The money settings are shared by the whole process, so
 * the fixture fixes the decimal digits before a test and resets them afterwards.
 */
#include <QSignalSpy>

#include "core/money/money_settings.h"
#include "kit_qml_fixture.h"
#include "ui_kit/calculators/velmar_calculator_state.h"
#include "ui_kit/inputs/velmar_text_controller.h"

namespace {

// The tests fill this with designated initializers, which must follow the declaration order of the
// fields; reordering them breaks the build of the cases below.
struct Options {
  bool fixedDecimals = false;
  bool alwaysShowActions = false;
  bool startWithPercent = false;
  int lengthLimitDigits = 0;
  bool allowZeroInStart = false;
  bool isWeight = false;
};

class VelmarCalculatorKeys : public ::testing::Test {
 protected:
  // Two decimals make the keys 1, 2, 3 read 1.23. Weight entry is expected to show three decimals
  // in spite of this setting.
  void SetUp() override { MoneySettings::current().decimalDigits = 2; }
  void TearDown() override { MoneySettings::current().decimalDigits.reset(); }

  // Builds a fresh calculator and destroys the previous one, so a test may call this repeatedly.
  // The controller and the options go in before start(), so that starting already sees a preset
  // text and the chosen mode. With no controller given, text() reads the one the calculator
  // supplies.
  void make(const Options& o, VelmarTextController* given = nullptr) {
    calc = std::make_unique<VelmarCalculatorState>();
    if (given) calc->setController(given);
    calc->setProperty("fixedDecimals", o.fixedDecimals);
    calc->setProperty("alwaysShowActions", o.alwaysShowActions);
    calc->setProperty("startWithPercent", o.startWithPercent);
    calc->setProperty("lengthLimitDigits", o.lengthLimitDigits);
    calc->setProperty("allowZeroInStart", o.allowZeroInStart);
    calc->setProperty("isWeight", o.isWeight);
    calc->start();
  }
  QString text() const { return calc->controller()->text(); }
  QStringList kinds() const {
    QStringList out;
    for (const QVariant& cell : calc->cells()) {
      const QVariantMap map = cell.toMap();
      // An action cell keeps its kind in the model even while there is no text; this reports it as
      // empty then, matching what a user would see.
      out << (map["action"].toBool() && !calc->hasText() ? QStringLiteral("empty") : map["kind"].toString());
    }
    return out;
  }
  // Relies on the sixteen-cell grid: backspace at index 3, clear at 12 and confirm at 15.
  bool actionsShown() const {
    const QStringList k = kinds();
    return k[3] == "backspace" && k[12] == "clear" && k[15] == "confirm";
  }

  std::unique_ptr<VelmarCalculatorState> calc;
};

TEST_F(VelmarCalculatorKeys, ActionKeysFollowTheText) {
  make({});
  EXPECT_EQ(kinds().count("empty"), 6);
  EXPECT_EQ(kinds().size(), 16);
  calc->onNumberClicked(3);
  EXPECT_TRUE(actionsShown());
  calc->onDeleteClicked(true);
  EXPECT_EQ(text(), QString());
  EXPECT_FALSE(actionsShown());

  // With fixed decimals, clearing leaves "0.00" rather than an empty string. That still counts as
  // text, so the action keys stay.
  make({.fixedDecimals = true});
  calc->onNumberClicked(3);
  calc->onDeleteClicked(true);
  EXPECT_EQ(text(), QStringLiteral("0.00"));
  EXPECT_TRUE(actionsShown());
}

TEST_F(VelmarCalculatorKeys, AlwaysShownConfirmPassesAnEmptyText) {
  make({.alwaysShowActions = true});
  EXPECT_TRUE(actionsShown());
  QSignalSpy confirmed(calc.get(), &VelmarCalculatorState::confirmed);
  calc->confirm();
  ASSERT_EQ(confirmed.count(), 1);
  EXPECT_EQ(confirmed[0][0].toString(), QString());
}

// Fixed-decimal digits enter from the right: 1, 2, 3 gives 0.01, 0.12, 1.23. In percent mode 1234
// is 12.34, and a fifth key would make 123.45, so the text becomes "100"; 9999 stays at 99.99.
// Weight shifts over three places, so back-space takes 1.234 to 0.123. The case name is printed on
// failure because the cases share one loop.
TEST_F(VelmarCalculatorKeys, KeySequencesByMode) {
  const struct {
    const char* name;
    Options options;
    const char* keys;  // digits, '<' back-space, 'C' clear
    const char* shown;
  } cases[] = {
      {"fixed amount", {.fixedDecimals = true}, "123", "1.23"},
      {"percent caps at the fifth key", {.fixedDecimals = true, .startWithPercent = true}, "12345", "100"},
      {"percent under the cap", {.fixedDecimals = true, .startWithPercent = true}, "9999", "99.99"},
      {"weight", {.fixedDecimals = true, .isWeight = true}, "1234", "1.234"},
      {"weight back-space", {.fixedDecimals = true, .isWeight = true}, "1234<", "0.123"},
      {"weight clear", {.fixedDecimals = true, .isWeight = true}, "1234C", "0.000"},
      {"card digits keep the zero", {.lengthLimitDigits = 4, .allowZeroInStart = true}, "0427", "0427"},
      {"card digits stop at four", {.lengthLimitDigits = 4, .allowZeroInStart = true}, "04275", "0427"},
      {"free-form back-space", {}, "12<", "1"},
  };
  for (const auto& c : cases) {
    make(c.options);
    for (const char* k = c.keys; *k; ++k) {
      if (*k == '<') calc->onDeleteClicked(false);
      else if (*k == 'C') calc->onDeleteClicked(true);
      else calc->onNumberClicked(*k - '0');
    }
    EXPECT_EQ(text(), QString::fromLatin1(c.shown)) << c.name;
  }
}

// The keys 2, 5, 0, 0, 0 build 250.00, which percent mode cuts to "100". Leaving percent mode does
// not bring the earlier amount back.
TEST_F(VelmarCalculatorKeys, SwitchingToPercentCapsAndBackKeeps) {
  make({.fixedDecimals = true});
  for (int d : {2, 5, 0, 0, 0}) calc->onNumberClicked(d);
  EXPECT_EQ(text(), QStringLiteral("250.00"));
  calc->setPercent(true);
  EXPECT_EQ(text(), QStringLiteral("100"));
  calc->setPercent(false);
  EXPECT_EQ(text(), QStringLiteral("100"));
}

// Neither a preset handed in nor a panel that does not watch its text lets
// more than 100 percent through.
TEST_F(VelmarCalculatorKeys, PercentAboveAHundredNeverPasses) {
  VelmarTextController preset;
  preset.setText(QStringLiteral("150"));
  // The cap is written back into the caller's own controller, so 150 becomes 100 there too. The
  // second make() below replaces this calculator while preset is still alive.
  make({.startWithPercent = true}, &preset);
  EXPECT_EQ(preset.text(), QStringLiteral("100"));

  make({.fixedDecimals = true, .alwaysShowActions = true, .startWithPercent = true});
  // Uncapped, these keys would come to 200.00. The check is made on what confirm emits, so the
  // limit must hold there whatever the panel did while typing.
  for (int d : {2, 0, 0, 0, 0}) calc->onNumberClicked(d);
  QSignalSpy confirmed(calc.get(), &VelmarCalculatorState::confirmed);
  calc->confirm();
  ASSERT_EQ(confirmed.count(), 1);
  EXPECT_EQ(confirmed[0][0].toString(), QStringLiteral("100"));
  EXPECT_TRUE(confirmed[0][1].toBool());
}

// A preset counts as text from the start, so it can be confirmed with no key pressed. Confirming
// leaves it in place: the next digit is appended, turning "12" into "123".
TEST_F(VelmarCalculatorKeys, ACallersFilledControllerShowsItsActionsSoThePresetCanBeAccepted) {
  auto given = std::make_unique<VelmarTextController>();
  given->setText(QStringLiteral("12"));
  make({}, given.get());
  EXPECT_TRUE(actionsShown());
  QSignalSpy confirmed(calc.get(), &VelmarCalculatorState::confirmed);
  calc->confirm();
  ASSERT_EQ(confirmed.size(), 1);
  EXPECT_EQ(confirmed.at(0).at(0).toString(), QStringLiteral("12"));
  calc->onNumberClicked(3);
  EXPECT_TRUE(actionsShown());
  EXPECT_EQ(given->text(), QStringLiteral("123"));
  calc->onDeleteClicked(true);
  EXPECT_FALSE(actionsShown());
  // The calculator does not own a controller it was given. Once it is gone, the caller can still
  // change the text without reaching a destroyed object.
  calc.reset();
  given->setText(QStringLiteral("7"));
  EXPECT_EQ(given->text(), QStringLiteral("7"));
}

using VelmarCalculatorView = KitQmlFixture;

TEST_F(VelmarCalculatorView, TappedKeysShowAndConfirmWithTheTrimmedText) {
  ASSERT_TRUE(load(R"(
    VelmarCalculator {
      property var got: []
      title: "Price"; hint: "12.00"; fixedDecimals: true
      confirmAction: (t, p) => got = [t, p]
    })"));
  QQuickItem* field = find("calculatorField");
  EXPECT_EQ(findIn(field, "calculatorCaption")->property("text").toString(), QStringLiteral("Price"));
  EXPECT_EQ(findIn(field, "calculatorCaption")->property("color").value<QColor>(), QColor(0xFF707070));
  EXPECT_EQ(findIn(field, "calculatorFieldBox")->property("radius").toDouble(), 12);
  EXPECT_TRUE(findIn(field, "calculatorInput")->property("readOnly").toBool());
  EXPECT_TRUE(shown(find("calculatorHint")));
  // No digit has been tapped yet, so the hint shows while the confirm key does not. The taps on 4
  // and 2 then give 0.04 and 0.42, and confirm appears.
  EXPECT_FALSE(shown(findIn(find("calculatorCell_empty"), "calculatorKey")));
  EXPECT_FALSE(shown(find("pin_log_in")));

  tap(findIn(find("calculatorCell_digit4"), "calculatorKey"));
  tap(findIn(find("calculatorCell_digit2"), "calculatorKey"));
  EXPECT_EQ(findIn(field, "calculatorInput")->property("text").toString(), QStringLiteral("0.42"));
  QQuickItem* confirm = find("pin_log_in");
  ASSERT_TRUE(shown(confirm));
  tap(confirm);
  // The action receives the text and the percent flag, here false because the control was not put
  // in percent mode.
  EXPECT_EQ(root->property("got").toList(), (QVariantList{QStringLiteral("0.42"), false}));
  tap(findIn(find("calculatorCell_digit4"), "calculatorKey"));
  // The field is read-only and must not take focus when tapped, so entry stays with the keypad.
  tap(find("calculatorInput"));
  EXPECT_FALSE(find("calculatorInput")->hasActiveFocus());
}

}  // namespace
