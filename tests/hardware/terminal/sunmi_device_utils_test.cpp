#include <gtest/gtest.h>

#include "hardware/terminal/sdk_channel_fixture.h"
#include "hardware/terminal/sunmi_sdk.h"
#include "hardware/terminal/sunmi_tsys/sunmi_tsys.h"
#include "hardware/terminal/sunmi_utils.h"
#include "platform/sunmi_tsys/method_channel_sunmi_tsys.h"

namespace {

class SunmiDeviceUtilsTest : public SdkChannelFixture {
 protected:
  void await(QCoro::Task<> task) {
    bool done = false;
    auto wrapper = [](QCoro::Task<> t, bool* out) -> QCoro::Task<> {
      try {
        co_await std::move(t);
      } catch (...) {
      }
      *out = true;
    }(std::move(task), &done);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10'000));
  }
  std::shared_ptr<SunmiSdk> sdk() {
    return std::make_shared<SunmiSdk>(messenger, context->log, QStringLiteral("key"));
  }
};

TEST_F(SunmiDeviceUtilsTest, StartUpCallsNoSdkOffASunmiDeviceAndConnectsTsysOnceOnOne) {
  for (bool sunmi : {false, true}) {
    peer.answer(QStringLiteral("sunmi_tsys"), QStringLiteral("connectLocal"),
                channelMap({{"connected", true}}));
    await(SunmiUtils(sdk(), sunmi).init());
    await(SunmiTsysUtils(std::make_shared<MethodChannelSunmiTsys>(messenger), context->log, sunmi).init());
  }
  // Only the Sunmi device's TSYS connection: the payment SDK's mode stays.
  EXPECT_EQ(peer.methodNames(), std::vector<QString>{QStringLiteral("connectLocal")});
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->at(0).method, QStringLiteral("connect"));
  EXPECT_EQ(rows->at(0).status, QStringLiteral("success"));
}

TEST_F(SunmiDeviceUtilsTest, ATsysReplyOfNothingIsAnErrorRow) {
  peer.answer(QStringLiteral("sunmi_tsys"), QStringLiteral("connectLocal"), ChannelValue());
  await(SunmiTsysUtils(std::make_shared<MethodChannelSunmiTsys>(messenger), context->log, true).init());
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->at(0).status, QStringLiteral("error"));
  EXPECT_EQ(rows->at(0).response,
            "Exception: Failed to connect: Exception: Received null response from native platform");
}

TEST_F(SunmiDeviceUtilsTest, OnlyTheTwoModesAsWrittenReachTheSdk) {
  peer.answer(QStringLiteral("sunmi_sdk_channel"), QStringLiteral("setApplicationMode"), ChannelValue());
  SunmiUtils utils(sdk(), true);
  await(utils.setApplicationMode(QStringLiteral("ecr")));
  await(utils.setApplicationMode(QStringLiteral("STANDALONE")));
  ASSERT_EQ(peer.calls().size(), 1u);
  EXPECT_EQ(peer.calls()[0].arguments.at("mode"), ChannelValue("STANDALONE"));
  EXPECT_THROW(SunmiUtils(sdk(), false).retrieveDeviceInfo(), std::runtime_error);
  EXPECT_EQ(utils.retrieveDeviceInfo().at("applicationMode"), "ECR");
}

}  // namespace
