#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/router/router_fixture.h"
#include "app/screens/drawer_services.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/session_reset.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "display/recording_side_drawer.h"
#include "domain/navigation/settings_result.h"
#include "domain/rights/application_rights.h"

namespace {

// The terminal's drawer against the device's real PIN machine.
class DrawerServicesTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
    pin = BlocUtils::field<AuthPinBloc>(BlocUtils::Scope::device);
    following = pin->onState([this](const AuthPinState& state) { states.push_back(state); });
  }
  void TearDown() override {
    // A synchronisation this test started ends before the registry goes.
    if (!states.empty()) {
      // The full one ends by clearing its flag, the quiet one by leaving loading.
      const bool full = std::any_of(states.begin(), states.end(),
                                    [](const AuthPinState& state) { return state.ongoingFullDataSync; });
      QTest::qWaitFor(
          [&] {
            const AuthPinState& last = states.back();
            return !last.ongoingFullDataSync && (full || last.status != AuthPinStatus::loading);
          },
          15'000);
    }
    following.cancel();
    pin.reset();
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
    RouterFixture::TearDown();
  }

  std::unique_ptr<DrawerController> openDrawer(bool employeeMode) {
    const DrawerScreenServices built = drawerScreenServices(ServiceRegistry::instance(), *router, drawer);
    drawer.shown = true;
    return std::make_unique<DrawerController>(built.facts(employeeMode), built.services());
  }
  // Whether the machine went to loading, with or without the full pull flag.
  bool loadedWith(bool fullPull) {
    return QTest::qWaitFor(
        [&] {
          for (const AuthPinState& state : states) {
            if (state.status == AuthPinStatus::loading && state.ongoingFullDataSync == fullPull) return true;
          }
          return false;
        },
        5'000);
  }

  std::shared_ptr<AuthPinBloc> pin;
  Subscription following;
  std::vector<AuthPinState> states;
  RecordingSideDrawer drawer;
};

TEST_F(DrawerServicesTest, LastSyncTapSynchronisesQuietlyAndTheEmployeeLongPressNothing) {
  auto employee = openDrawer(true);
  // The employee drawer's long press starts nothing and leaves it open.
  employee->fullSync();
  EXPECT_TRUE(drawer.isOpen());
  employee->sync();
  EXPECT_FALSE(drawer.isOpen());
  EXPECT_TRUE(loadedWith(false));
  for (const AuthPinState& state : states) EXPECT_FALSE(state.ongoingFullDataSync);
}

TEST_F(DrawerServicesTest, LongPressBeforeSignInResynchronisesFully) {
  auto device = openDrawer(false);
  device->fullSync();
  EXPECT_FALSE(drawer.isOpen());
  EXPECT_TRUE(loadedWith(true));
}

TEST_F(DrawerServicesTest, TheSettingsAnswerCountsOnlyForItsOwnClosing) {
  const DrawerController::Services services =
      drawerScreenServices(ServiceRegistry::instance(), *router, drawer).services();
  ASSERT_TRUE(services.settingsAccepted);
  // An answer left from an earlier closing is not this one's.
  SettingsResult::accept();
  bool accepted = true;
  bool done = false;
  spawnGuarded(
      [&]() -> QCoro::Task<> {
        accepted = co_await services.settingsAccepted();
        done = true;
      },
      QStringLiteral("DrawerServicesTest"), QStringLiteral("settings"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 2'000));
  EXPECT_FALSE(accepted);
  EXPECT_FALSE(SettingsResult::take());
}

// "Log Out" signs the terminal out of the account as the account page does,
// not only back to the sign-in with the account's sign-in still stored.
TEST_F(DrawerServicesTest, LogOutRunsTheAccountsSignOutBehindTheSettingsRight) {
  run(SharedDB::instance().write(QStringLiteral("last_sync_time"), QStringLiteral("2026-12-17 10:00:00")));
  run(SharedDB::instance().write(QStringLiteral("firebaseToken"), QStringLiteral("push")));
  const auto signedOut = [] {
    return !SharedDB::instance().read(QStringLiteral("last_sync_time")) &&
           !SharedDB::instance().read(QStringLiteral("firebaseToken"));
  };
  auto device = openDrawer(false);
  // Refused: nothing goes.
  pinDialog->answers = {std::nullopt};
  device->logOut();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pinDialog->prompts.size() == 1u; }, 2'000)) << pinDialog->prompts.size();
  EXPECT_FALSE(signedOut());

  ApplicationRights::posInterfaceSettings.view = true;
  ApplicationRights::posInterfaceSettings.edit = true;
  device->logOut();
  EXPECT_TRUE(QTest::qWaitFor(signedOut, 5'000));
  EXPECT_EQ(pinDialog->prompts.size(), 1u);
}

}  // namespace
