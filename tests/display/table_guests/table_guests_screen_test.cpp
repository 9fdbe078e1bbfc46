/*
 * Checks how a typed guest count turns into an order page. The controller's field starts with the
 * preset 1; a submit either puts a message into snacks or makes the recording navigator replace
 * the page with an OrderRoute that carries the count. Some tests write to the field directly,
 * while others load the QML screen and press keys on its calculator state, which edits that same
 * field. Both the edition service and the appearance read appearance.shown, so a test that
 * switches the edition sets that value first and then emits changed().
 */
#include <gtest/gtest.h>
#include <QQuickItem>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/edition_fixture.h"
#include "display/screen_window.h"
#include "display/table_guests/table_guests_controller.h"
#include "domain/navigation/payment_routes.h"
#include "ui_kit/calculators/velmar_calculator_state.h"
#include "ui_kit/ui_appearance.h"

namespace {

// An appearance whose edition a test can switch in place. Assigning shown notifies nobody, so a
// screen that is already open follows only once the test emits changed().
class TableGuestsAppearance : public UiAppearance {
 public:
  AppInterface edition() const override { return shown; }
  bool lightBrightness() const override { return true; }
  bool loaded() const override { return true; }
  AppInterface shown = AppInterface::velmarpos;
};

class TableGuestsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // Hands out pointers to fixture members, so a controller must not outlive the fixture. The
  // edition is looked up on each call from the same value that the appearance reports, which keeps
  // the two in agreement after a switch.
  TableGuestsController::Services services() {
    TableGuestsController::Services s;
    s.navigator = &navigator;
    s.edition = [this]() -> const Edition& { return editionFor(appearance.shown); };
    s.appearance = &appearance;
    s.showMessage = [this](const QString& text) { snacks << text; };
    return s;
  }
  // The location "1" and object "201" are expected to come out again, unchanged, in the arguments
  // of the order route.
  static TableGuestsRouteArgs args() {
    TableGuestsRouteArgs a;
    a.locationID = QStringLiteral("1");
    a.objectID = QStringLiteral("201");
    a.tableName = QStringLiteral("A1");
    return a;
  }

  RecordingCheckoutNavigator navigator;
  TableGuestsAppearance appearance;
  QStringList snacks;
};

TEST_F(TableGuestsScreenTest, TheFirstTypedDigitReplacesThePresetEvenAfterACursorMove) {
  TableGuestsController screen(services(), args());
  EXPECT_EQ(screen.field()->text(), "1");
  // Moving the cursor is no edit: the preset still goes with the first digit.
  screen.field()->setSelection(0, 0);
  screen.field()->setSelection(1, 1);
  // This is what the field holds when 6 is typed behind the preset 1. The first edit drops the
  // preset, leaving "6"; the next edit, "67", is kept whole because the rule applies once.
  screen.field()->setText(QStringLiteral("16"));
  EXPECT_EQ(screen.field()->text(), "6");
  screen.field()->setText(QStringLiteral("67"));
  EXPECT_EQ(screen.field()->text(), "67");
}

TEST_F(TableGuestsScreenTest, ASubmitOpensTheOrderInPlaceOfThisPageOnlyForOneTo99Guests) {
  struct Case {
    const char* text;
    std::optional<int> guests;
    const char* message;
  };
  // Blank text, spaces included, asks for a number. Everything else that is refused gets the range
  // message, whose bounds are both excluded: 0 and 100 fail, 1 and 99 pass, and "4a" fails for not
  // being a number.
  const std::vector<Case> cases = {
      {"", std::nullopt, "Please, type in the number of guests"},
      {"  ", std::nullopt, "Please, type in the number of guests"},
      {"0", std::nullopt, "Please input between 0 and 100 guests"},
      {"100", std::nullopt, "Please input between 0 and 100 guests"},
      {"4a", std::nullopt, "Please input between 0 and 100 guests"},
      {"1", 1, ""},
      {"99", 99, ""},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh controller, because the first-edit rule is spent once per
    // controller. If it were still active, "100" could lose its leading 1, as "16" turns into "6"
    // in the test above.
    TableGuestsController screen(services(), args());
    screen.field()->setText(QStringLiteral("x"));  // spends the first-edit rule
    screen.field()->setText(QString::fromLatin1(c.text));
    // The recorders belong to the fixture and outlive the controller of a case, so what earlier
    // cases left behind is dropped just before the submit.
    snacks.clear();
    navigator.calls.clear();
    screen.submit();
    // Gives the event loop time to carry out a navigation before the result is read. For a refused
    // count this also lends weight to the check that no call was made.
    QTest::qWait(5);
    if (!c.guests) {
      EXPECT_EQ(snacks, QStringList{QString::fromLatin1(c.message)}) << c.text;
      EXPECT_TRUE(navigator.calls.isEmpty()) << c.text;
      // A refused text stays in the field, so the user can correct it.
      EXPECT_EQ(screen.field()->text(), QString::fromLatin1(c.text)) << c.text;
      continue;
    }
    EXPECT_TRUE(snacks.isEmpty()) << c.text;
    ASSERT_EQ(navigator.calls, QStringList{"replace OrderRoute"}) << c.text;
    const OrderRouteArgs& order = navigator.lastArgs<OrderRouteArgs>();
    EXPECT_EQ(order.numberOfGuests, *c.guests);
    EXPECT_EQ(order.navigateTo, NavigateTo::tables);
    EXPECT_EQ(order.locationID, "1");
    EXPECT_EQ(order.objectId, std::optional<QString>("201"));
    EXPECT_EQ(order.initialOrderType, std::optional<DOrderType>(DOrderType::tableService));
  }
}

TEST_F(TableGuestsScreenTest, EachEditionShowsItsKeypadAndFollowsASwitch) {
  TableGuestsController screen(services(), args());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/TableGuests/TableGuestsScreen.qml", &screen, QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  EXPECT_TRUE(window.shows("tableGuestsVelmarCalculator"));
  EXPECT_FALSE(window.shows("tableGuestsQuendaCalculator"));
  EXPECT_EQ(window.item("tableGuestsVelmarCalculator")->property("title").toString(), "Number of Guests");
  EXPECT_EQ(window.text("tableGuestsTitle"), "Guests");

  // The value has to change before the signal, since the screen reads the edition anew when
  // changed() reaches it.
  appearance.shown = AppInterface::quenda;
  emit appearance.changed();
  EXPECT_TRUE(window.shows("tableGuestsQuendaCalculator"));
  EXPECT_FALSE(window.shows("tableGuestsVelmarCalculator"));
  EXPECT_EQ(window.item("tableGuestsQuendaCalculator")->property("title").toString(), "Party Size");

  // Tovel shares the Velmar keypad but has a title of its own: "guests" in lower case here,
  // "Guests" for Velmar.
  appearance.shown = AppInterface::tovel;
  emit appearance.changed();
  EXPECT_EQ(window.item("tableGuestsVelmarCalculator")->property("title").toString(), "Number of guests");
  // The typed count reads on Tovel's black page: light digits, not the
  // kit's default dark text.
  QQuickItem* input = window.item("tableGuestsVelmarCalculator")->findChild<QQuickItem*>("calculatorInput");
  ASSERT_NE(input, nullptr);
  // lightnessF() runs from 0 for black to 1 for white.
  EXPECT_GT(input->property("color").value<QColor>().lightnessF(), 0.8);
}

// The Velmar keypad itself: the first key replaces the preset, two digits
// fit and a third is ignored, and its confirm key (shown once typed) opens
// the order with that count.
TEST_F(TableGuestsScreenTest, TheVelmarKeypadTypesTwoDigitsOverThePresetAndConfirms) {
  TableGuestsController screen(services(), args());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/TableGuests/TableGuestsScreen.qml", &screen, QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  // The calculator state is a child object of the keypad item. Calling it directly stands for key
  // presses, so the test does not depend on where the keys are drawn.
  auto* keypad = window.item("tableGuestsVelmarCalculator")->findChild<VelmarCalculatorState*>("calculatorState");
  ASSERT_NE(keypad, nullptr);
  // The preset shows the keys that accept or clear it.
  EXPECT_TRUE(keypad->hasText());
  keypad->onNumberClicked(2);
  EXPECT_EQ(screen.field()->text(), "2");
  keypad->onNumberClicked(5);
  keypad->onNumberClicked(7);
  EXPECT_EQ(screen.field()->text(), "25");
  EXPECT_TRUE(keypad->hasText());
  // Confirming on the keypad ends in the same route replacement as submit(), here with 25 guests
  // because the 7 was ignored.
  keypad->confirm();
  QTest::qWait(5);
  ASSERT_EQ(navigator.calls, QStringList{"replace OrderRoute"});
  EXPECT_EQ(navigator.lastArgs<OrderRouteArgs>().numberOfGuests, 25);
}

TEST_F(TableGuestsScreenTest, TheVelmarKeypadAcceptsThePresetAsItStands) {
  TableGuestsController screen(services(), args());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/TableGuests/TableGuestsScreen.qml", &screen, QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  auto* keypad = window.item("tableGuestsVelmarCalculator")->findChild<VelmarCalculatorState*>("calculatorState");
  ASSERT_NE(keypad, nullptr);
  ASSERT_EQ(screen.field()->text(), "1");
  // No key was pressed, so the first-edit rule is still unspent; confirming must take the preset 1
  // as the count and not treat the field as empty.
  keypad->confirm();
  QTest::qWait(5);
  ASSERT_EQ(navigator.calls, QStringList{"replace OrderRoute"});
  EXPECT_EQ(navigator.lastArgs<OrderRouteArgs>().numberOfGuests, 1);
}

}  // namespace
