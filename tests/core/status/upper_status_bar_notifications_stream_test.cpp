/*
 * Checks the single notification card at the top of the screen: showing, replacing, tapping,
 * closing with an animation and hiding. The stream is one instance for the process, so each test
 * starts and ends with a reset. The closing delay runs on a fake clock.
 */
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/fake_clock.h"
#include "core/status/upper_status_bar_notifications_stream.h"

namespace {

class UpperNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::install(clock);
    stream.resetForTests();
  }
  void TearDown() override {
    stream.resetForTests();
    Clock::install(nullptr);
  }

  StatusBarNotification delivery(const char* title) {
    StatusBarNotification notification;
    notification.title = QString::fromUtf8(title);
    notification.body = QStringLiteral("Please review the new order received");
    // The tap action counts into the fixture, so a test can see whether it ran and how often.
    notification.onTap = [this] { ++taps; };
    return notification;
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  UpperStatusBarNotificationsStream& stream = UpperStatusBarNotificationsStream::instance();
  int taps = 0;
};

TEST_F(UpperNotificationsTest, ANewerCardReplacesTheOlderAndNoneRemovesIt) {
  stream.showNotification(delivery("first"));
  stream.showNotification(delivery("New Delivery Order Received"));
  EXPECT_TRUE(stream.shown());
  EXPECT_EQ(stream.title(), "New Delivery Order Received");
  stream.showNotification(std::nullopt);
  EXPECT_FALSE(stream.shown());
}

TEST_F(UpperNotificationsTest, ATapRunsTheActionOnceAndRemovesTheCard) {
  stream.showNotification(delivery("New Delivery Order Received"));
  stream.tap();
  // The first tap has already removed the card, so the second finds nothing to run.
  stream.tap();
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(stream.shown());
}

TEST_F(UpperNotificationsTest, CloseWaitsForTheBackwardAnimationAndASwipeHidesAtOnce) {
  stream.showNotification(delivery("closed"));
  stream.closeAnimated();
  EXPECT_TRUE(stream.closing());
  // The card stays for the whole 250 ms of the closing animation: still shown at 249, gone at 250.
  clock->advance(249);
  EXPECT_TRUE(stream.shown());
  clock->advance(1);
  EXPECT_FALSE(stream.shown());

  // A card that came while the old one closed stays.
  stream.showNotification(delivery("old"));
  stream.closeAnimated();
  // The old card's delayed removal is still due when the new card arrives, and it must not take
  // the new one away.
  stream.showNotification(delivery("new"));
  clock->advance(250);
  EXPECT_EQ(stream.title(), "new");

  stream.hide();
  EXPECT_FALSE(stream.shown());
  EXPECT_EQ(taps, 0);
}

}  // namespace
