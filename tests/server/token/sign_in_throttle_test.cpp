#include <gtest/gtest.h>

#include <memory>

#include "core/fake_clock.h"
#include "server/token/sign_in_throttle.h"

namespace {

QString address(int n) {
  return QStringLiteral("fd00::%1").arg(n, 0, 16);
}

// Guesses on one login from ever new addresses, hidden in a flood of
// failures for made-up logins from other addresses: the login's counter
// holds, and the table stays bounded.
TEST(SignInThrottleTest, AFloodOfOtherFailuresNeverEmptiesABlockedLogin) {
  SignInThrottle throttle;
  // Blocked for 16 s, well past however long the flood takes on a slow build.
  for (int i = 0; i <= SignInThrottle::kFreeFailures + 4; ++i)
    throttle.failed(address(i), QStringLiteral("waiter.cafe"), true);
  ASSERT_FALSE(throttle.allows(address(9'999), QStringLiteral("waiter.cafe")));

  const int flood = 3 * SignInThrottle::kMaxEntries;
  for (int i = 0; i < flood; ++i)
    throttle.failed(address(10'000 + i), QStringLiteral("made-up-%1.cafe").arg(i));

  EXPECT_FALSE(throttle.allows(address(99'999), QStringLiteral("WAITER.cafe")));
  EXPECT_LE(throttle.counters(), SignInThrottle::kMaxEntries);
  // The made-up logins, each within its free failures, were what made room.
  EXPECT_TRUE(throttle.allows(address(99'999), QStringLiteral("made-up-1.cafe")));
}

// When every counter holds, new addresses and logins share one counter:
// the flood brakes itself instead of growing the table.
TEST(SignInThrottleTest, ATableFullOfHoldingCountersBrakesNewcomersTogether) {
  SignInThrottle throttle;
  const int holders = SignInThrottle::kMaxEntries / 2 - 1;
  for (int i = 0; i < holders; ++i) {
    for (int k = 0; k <= SignInThrottle::kFreeFailures; ++k)
      throttle.failed(address(i), QStringLiteral("login-%1").arg(i));
  }
  EXPECT_LE(throttle.counters(), SignInThrottle::kMaxEntries + 1);
  // A login within its free failures, then the newcomers of a flood.
  throttle.failed(address(40'000), QStringLiteral("waiter.cafe"));
  for (int k = 0; k <= SignInThrottle::kFreeFailures; ++k)
    throttle.failed(address(50'000 + k), QStringLiteral("newcomer-%1").arg(k));
  EXPECT_LE(throttle.counters(), SignInThrottle::kMaxEntries + 1);
  EXPECT_FALSE(throttle.allows(address(60'000), QStringLiteral("another-newcomer")));
  // Every earlier holder still holds, and the login under attack kept its
  // own counter: its next four failures block it.
  EXPECT_FALSE(throttle.allows(address(70'000), QStringLiteral("login-0")));
  for (int k = 0; k < SignInThrottle::kFreeFailures; ++k)
    throttle.failed(address(70'000), QStringLiteral("waiter.cafe"));
  EXPECT_FALSE(throttle.allows(address(80'000), QStringLiteral("waiter.cafe")));
}

// A login that names someone who may sign in keeps its count within its
// free failures too: a flood of made-up logins from ever new addresses,
// however long, does not give it back the guesses it had.
TEST(SignInThrottleTest, AKnownLoginsFreeFailuresAreNeverHandedBackByAFlood) {
  SignInThrottle throttle;
  for (int i = 0; i < SignInThrottle::kFreeFailures; ++i)
    throttle.failed(address(i), QStringLiteral("waiter.cafe"), true);
  ASSERT_TRUE(throttle.allows(address(99'998), QStringLiteral("waiter.cafe")));
  for (int i = 0; i < 3 * SignInThrottle::kMaxEntries; ++i)
    throttle.failed(address(10'000 + i), QStringLiteral("made-up-%1.cafe").arg(i));
  EXPECT_LE(throttle.counters(), SignInThrottle::kMaxEntries + 1);
  // Its fifth failure, from yet another address, blocks it.
  throttle.failed(address(99'997), QStringLiteral("WAITER.cafe"), true);
  EXPECT_FALSE(throttle.allows(address(99'999), QStringLiteral("waiter.cafe")));
}

// PIN checks count per address and per token holder apart from the
// sign-ins. Whoever knows one PIN passes a check at will, so no success
// hands guesses back: only quiet time does, one failure per ten minutes.
TEST(SignInThrottleTest, PinGuessesAreBrakedUntilQuietTimeEasesThem) {
  auto clock = std::make_shared<FakeClock>();
  Clock::install(clock);
  SignInThrottle throttle;
  const QString till = QStringLiteral("10.0.0.7");
  const QString holder = QStringLiteral("w:3");
  for (int i = 0; i < SignInThrottle::kFreeFailures; ++i) throttle.pinFailed(till, holder);
  EXPECT_TRUE(throttle.allowsPin(till, holder));
  throttle.pinFailed(till, holder);
  struct Step {
    const char* name;
    qint64 advanceMs;
    const char* address;
    const char* holder;
    bool allowed;
  };
  const Step blocked[] = {
      {"the wait runs", 999, "10.0.0.7", "w:3", false},
      {"another holder from the same address", 0, "10.0.0.7", "e:5", false},
      {"the same holder from another address", 0, "10.0.0.8", "w:3", false},
      {"another holder from another address", 0, "10.0.0.8", "e:5", true},
      {"the wait ran out", 1, "10.0.0.7", "w:3", true},
  };
  for (const Step& step : blocked) {
    SCOPED_TRACE(step.name);
    clock->advance(step.advanceMs);
    EXPECT_EQ(throttle.allowsPin(QLatin1String(step.address), QLatin1String(step.holder)), step.allowed);
  }
  // A sign-in's success from the address and a wrong PIN's count are apart.
  throttle.succeeded(till, QStringLiteral("waiter.cafe"));
  EXPECT_TRUE(throttle.allows(till, QStringLiteral("manager.cafe")));
  throttle.pinFailed(till, holder);
  clock->advance(1'999);
  EXPECT_FALSE(throttle.allowsPin(till, holder));
  clock->advance(1);
  EXPECT_TRUE(throttle.allowsPin(till, holder));
  // Six failures counted; three quiet periods ease three: the next failure
  // is the fourth, still free, and the one after it waits 1 s again.
  clock->advance(3 * SignInThrottle::kPinForgiveMs);
  throttle.pinFailed(till, holder);
  EXPECT_TRUE(throttle.allowsPin(till, holder));
  throttle.pinFailed(till, holder);
  EXPECT_FALSE(throttle.allowsPin(till, holder));
  clock->advance(1'000);
  EXPECT_TRUE(throttle.allowsPin(till, holder));
  Clock::install(nullptr);
}

}  // namespace
