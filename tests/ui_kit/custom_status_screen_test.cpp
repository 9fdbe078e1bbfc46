/*
 * Loads the CustomStatusScreen QML over a real CustomStatusScreenController and checks what each
 * status and edition shows and when the way back opens. show() builds the controller with actions
 * that write their names into steps, publishes it to the QML context and loads the page. The tests
 * then move the fake clock by hand, so the three-second delay takes no real time, and compare the
 * visible items and the recorded steps.
 */
#include <QQmlContext>

#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/fake_clock.h"
#include "kit_qml_fixture.h"
#include "ui_kit/status/custom_status_screen_controller.h"

namespace {

class CustomStatusScreenTest : public KitQmlFixture {
 protected:
  void SetUp() override {
    KitQmlFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // The fake clock goes in before show() creates a controller, so that the delay of the back
    // button runs on it.
    Clock::install(clock);
  }
  void TearDown() override {
    KitQmlFixture::TearDown();
    // The QML context holds a plain pointer to the controller, so the controller is dropped after
    // the base teardown, and the fake clock is taken out last.
    controller.reset();
    Clock::install(nullptr);
  }

  QQuickItem* show(CustomStatusType status, const char* message, AppInterface edition) {
    CustomStatusScreenController::Actions actions;
    actions.reloadOrder = [this] { steps << QStringLiteral("order"); };
    actions.reloadCheckout = [this] { steps << QStringLiteral("checkout"); };
    actions.back = [this] { steps << QStringLiteral("back"); };
    // A further call in the same test replaces the controller but leaves steps as they are, so a
    // loop that compares steps clears them itself.
    controller = std::make_unique<CustomStatusScreenController>(status, QString::fromUtf8(message), edition, actions);
    // The property has to be set before the load, because the QML text below binds to
    // statusController by name.
    engine->rootContext()->setContextProperty(QStringLiteral("statusController"), controller.get());
    QQuickItem* item = load("CustomStatusScreen { controller: statusController; width: 800; height: 600 }");
    settle();
    return item;
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::unique_ptr<CustomStatusScreenController> controller;
  QStringList steps;
};

// In every edition a failure says what failed and leads back (Tovel once
// showed only its spinner, with no way off the page).
TEST_F(CustomStatusScreenTest, TheBackButtonAppearsOnlyAfterThreeSeconds) {
  for (const AppInterface edition : {AppInterface::velmarpos, AppInterface::tovel}) {
    SCOPED_TRACE(static_cast<int>(edition));
    steps.clear();
    show(CustomStatusType::failure, "Table is busy", edition);
    EXPECT_TRUE(shown(find("statusBody")));
    EXPECT_EQ(find("statusHeadline")->property("text").toString(), "Failure");
    EXPECT_EQ(find("statusMessage")->property("text").toString(), "Message: Table is busy");
    QQuickItem* back = find("statusBackButton");
    EXPECT_FALSE(shown(back));
    // The early call must leave no trace: the final list holds one "back", from the tap, and not
    // two.
    controller->back();  // not reachable yet
    // This checks both sides of the limit: at 2999 ms the button is still hidden, and one more
    // millisecond makes 3000 and shows it.
    clock->advance(2999);
    EXPECT_FALSE(shown(back));
    clock->advance(1);
    settle();
    EXPECT_TRUE(shown(back));
    tap(back);
    EXPECT_EQ(steps, QStringList{"back"});
  }
}

TEST_F(CustomStatusScreenTest, EachEditionShowsItsOwnContent) {
  struct Case {
    CustomStatusType status;
    AppInterface edition;
    const char* content;
    const char* headline;
  };
  const Case cases[] = {
      {CustomStatusType::inProgress, AppInterface::tovel, "vantor", ""},
      {CustomStatusType::failure, AppInterface::tovel, "status", "Failure"},
      {CustomStatusType::warning, AppInterface::tovel, "status", "Failure"},
      {CustomStatusType::inProgress, AppInterface::quenda, "quenda", ""},
      {CustomStatusType::warning, AppInterface::quenda, "status", "Failure"},
      {CustomStatusType::inProgress, AppInterface::velmarpos, "status", "Loading"},
      {CustomStatusType::warning, AppInterface::yorv, "status", "Failure"},
  };
  for (const Case& c : cases) {
    show(c.status, "", c.edition);
    EXPECT_EQ(controller->content(), c.content);
    EXPECT_EQ(shown(find("statusBody")), QByteArray(c.content) == "status") << c.content;
    EXPECT_EQ(shown(find("vantorProgressIndicator")), QByteArray(c.content) == "vantor");
    EXPECT_EQ(shown(find("quendaIndicator")), QByteArray(c.content) == "quenda");
    // An empty headline in the table means that the headline is not checked for that case.
    if (*c.headline) EXPECT_EQ(find("statusHeadline")->property("text").toString(), c.headline);
    EXPECT_FALSE(shown(find("statusMessage")));
  }
}

TEST_F(CustomStatusScreenTest, QuendaBackReloadsTheOrderAndCheckoutFirst) {
  show(CustomStatusType::failure, "x", AppInterface::quenda);
  clock->advance(3000);
  controller->back();
  // The comparison includes the order, so leaving the page before the two reloads would fail here.
  EXPECT_EQ(steps, (QStringList{"order", "checkout", "back"}));
}

TEST_F(CustomStatusScreenTest, APageClosedBeforeItsTimerLeavesNothingBehind) {
  show(CustomStatusType::inProgress, "", AppInterface::velmarpos);
  // The page goes before the controller it is bound to, both while the three seconds are still
  // running; afterwards no sleeper may be left on the clock and no action may have run.
  root.reset();
  controller.reset();
  clock->advance(3000);
  EXPECT_EQ(clock->sleepers(), 0);
  EXPECT_TRUE(steps.isEmpty());
}

}  // namespace
