#include <QTest>

#include <gtest/gtest.h>

#include "app/router/router_fixture.h"
#include "app/state/bloc_utils.h"
#include "data/sources/remote/session_reset.h"
#include "display/pin/auth_pin_bloc.h"

namespace {

class AuthPinRegistrationTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
  }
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
  ApplicationRights::sEmployee.edit = true;
  SessionReset::instance().sendResetEvents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ApplicationRights::sEmployee.edit; }, 2'000));
  EXPECT_EQ(bloc->state().status, AuthPinStatus::initial);
  EXPECT_EQ(bloc->state().showQuickAccess, true);
}

}  // namespace
