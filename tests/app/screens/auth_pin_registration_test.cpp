/*
 * Checks the device's PIN machine as the screens' registration leaves it: one AuthPinBloc shared
 * by successive routers, reset when the session is, and told by the settings page how to
 * synchronise next. The tests take it from BlocUtils by its device scope.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "app/router/router_fixture.h"
#include "app/state/bloc_utils.h"
#include "data/sources/remote/session_reset.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "display/settings/settings_screen_controller.h"
#include "domain/navigation/work_routes.h"

namespace {

class AuthPinRegistrationTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
  }
  // The shared state is cleared while the router still exists; the base class then takes the
  // router down.
  void TearDown() override {
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
    RouterFixture::TearDown();
  }
};

TEST_F(AuthPinRegistrationTest, OneMachineOfTheDeviceThatARejectedTokenSignsOut) {
  const std::shared_ptr<AuthPinBloc> bloc = BlocUtils::field<AuthPinBloc>(BlocUtils::Scope::device);
  ASSERT_TRUE(bloc);
  // The shell builds it again with a fresh router; the machine stays one.
  router = makeRouter();
  EXPECT_EQ(BlocUtils::field<AuthPinBloc>(BlocUtils::Scope::device), bloc);

  bloc->add(EventCheckPin{});
  // Raised as a marker: the reset has to lower it again, and the wait below watches for that while
  // it handles events for up to two seconds.
  ApplicationRights::sEmployee.edit = true;
  SessionReset::instance().sendResetEvents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ApplicationRights::sEmployee.edit; }, 2'000));
  EXPECT_EQ(bloc->state().status, AuthPinStatus::initial);
  EXPECT_EQ(bloc->state().showQuickAccess, true);
}

// The settings opened from the sign-in go back with the PIN machine told to
// apply only the theme at its next synchronisation.
TEST_F(AuthPinRegistrationTest, TheSettingsBackArrowFromTheSignInLeavesTheNextSynchronisationToTheTheme) {
  const std::shared_ptr<AuthPinBloc> bloc = BlocUtils::field<AuthPinBloc>(BlocUtils::Scope::device);
  grantAllRights();
  SettingsRouteArgs args;
  args.fromLogin = true;
  ASSERT_TRUE(run(router->navigator().open(routeTo(args))));
  // The test owns this controller, and the cast gives null if the page on top is not the settings
  // page.
  const std::unique_ptr<QObject> controller = router->currentController();
  auto* frame = qobject_cast<SettingsScreenController*>(controller.get());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->leading(), SettingsScreenController::Leading::Back);
  // Read before leave(), so that the true afterwards can be put down to the back arrow.
  EXPECT_FALSE(bloc->themeOnlyOnNextSync);
  frame->leave();
  EXPECT_TRUE(bloc->themeOnlyOnNextSync);
  EXPECT_NE(router->currentName(), QString::fromLatin1(SettingsRouteArgs::kRoute));
}

}  // namespace
