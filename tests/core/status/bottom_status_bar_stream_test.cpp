/*
 * Checks which entries the bottom status bar shows, how long they stay and where the others go.
 * Each entry passes through add, which may first ask a schema counter whether the database is in
 * use, then shows the entry or holds it back and restarts the hide timer. The bar and the info
 * channel are single instances for the process, so the fixture resets them around each test. Time
 * comes from a fake clock and moves only when a test advances it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/fake_clock.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/status/status_notifier.h"
#include "support/temp_profile.h"

namespace {

class NullLogSink : public ExceptionUtils::Sink {
 public:
  int recorded = 0;
  QCoro::Task<> record(RuntimeException, QString, LogOptions) override {
    // Only the number of reports matters here; their content is dropped.
    ++recorded;
    co_return;
  }
  void statusError(const QString&) override {}
};

// By default an entry has no display time of its own and hides by itself.
BottomStatus entry(const char* text, bool display, std::optional<qint64> ms = std::nullopt, bool autoHide = true) {
  BottomStatus status;
  status.type.text = QString::fromUtf8(text);
  status.type.display = display;
  status.displayTimeMs = ms;
  status.clearAfter = autoHide;
  return status;
}

class BottomStatusBarStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake clock goes in before the bar is reset and opened, so the bar's timers run on it.
    // TearDown resets the bar while that clock is still installed.
    Clock::install(clock);
    previousSink = ExceptionUtils::sink();
    ExceptionUtils::setSink(sink);
    bar.resetForTests();
    StatusBarInfoUtils::instance().resetForTests();
    bar.open();
  }
  void TearDown() override {
    bar.resetForTests();
    ExceptionUtils::setSink(previousSink);
    Clock::install(nullptr);
  }

  // A database whose schema has `objects` objects, or one whose count fails.
  BottomStatusBarStream::SchemaCounter schema(qint64 objects, bool fails = false) {
    // The count is a coroutine, so the failure is thrown inside its task and reaches the bar when
    // the bar awaits the result.
    return [objects, fails]() -> QCoro::Task<qint64> {
      if (fails) throw std::runtime_error("database is locked");
      co_return objects;
    };
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::shared_ptr<NullLogSink> sink = std::make_shared<NullLogSink>();
  std::shared_ptr<ExceptionUtils::Sink> previousSink;
  BottomStatusBarStream& bar = BottomStatusBarStream::instance();
};

// An entry is held back when three things hold: it is marked as not displayed, its text is exactly
// one of the fixed sync texts, and the schema has more than one object. Each of the last four
// cases breaks one of them.
TEST_F(BottomStatusBarStreamTest, HiddenFixedSyncTextsAreHeldBackOnlyOnAWorkingDatabase) {
  struct Case {
    const char* text;
    bool display;
    qint64 objects;
    bool heldBack;
  };
  const Case cases[] = {
      {"Sync is in progress...", false, 2, true},
      {"Sync is completed.", false, 40, true},
      {"Syncing:", false, 2, true},
      {"Sync is in progress...", false, 1, false},  // first start
      {"Sync is in progress...", true, 40, false},
      {"Syncing: s_items is updated.", false, 40, false},
      {"sync is completed.", false, 40, false},
  };
  for (const Case& c : cases) {
    // A visible entry is put up first in each round, so a held-back entry can be told from a shown
    // one by the text that remains.
    bar.add(entry("previous", true, std::nullopt, false));
    run(bar.add(entry(c.text, c.display, std::nullopt, false), schema(c.objects)));
    EXPECT_EQ(bar.current().type.text, c.heldBack ? "previous" : c.text) << c.text << " " << c.objects;
    // When the new entry is held back, the previous one stays visible; otherwise the new entry's
    // own display flag decides.
    EXPECT_EQ(bar.visible(), c.heldBack || c.display) << c.text << " " << c.objects;
  }
}

TEST_F(BottomStatusBarStreamTest, HideTimersFollowTheNewestEntryEvenWhenItIsHeldBack) {
  bar.add(entry("first", true));
  clock->advance(999);
  EXPECT_TRUE(bar.visible());
  clock->advance(1);  // 1 s without a duration
  EXPECT_FALSE(bar.visible());

  bar.add(entry("five", true, 5000));
  clock->advance(4999);
  EXPECT_EQ(bar.text(), "five");
  clock->advance(1);
  EXPECT_FALSE(bar.visible());

  // A held-back entry cancels the shown entry's timer and starts its own.
  bar.add(entry("shown", true, 5000));
  // The shown entry had 5000 ms, but the held-back one brings 2000 ms, and the bar hides after
  // those 2000.
  run(bar.add(entry("Sync is completed.", false, 2000), schema(10)));
  EXPECT_EQ(bar.text(), "shown");
  clock->advance(2000);
  EXPECT_FALSE(bar.visible());

  // Without autoHide it only cancels: the shown entry stays.
  bar.add(entry("stays", true, 1000));
  run(bar.add(entry("Sync is completed.", false, std::nullopt, false), schema(10)));
  clock->advance(60'000);
  EXPECT_EQ(bar.text(), "stays");
}

// Only the newest entry's hide waits: a replaced entry, or one on a bar that
// closed, leaves no timer behind for its display time.
TEST_F(BottomStatusBarStreamTest, AReplacedOrClosedEntryLeavesNoHideTimerWaiting) {
  for (int i = 0; i < 5; ++i) bar.add(entry("printer offline", true, 60'000));
  // Both kinds of waiting are added up, so the check holds whichever one the bar uses for its
  // timer.
  EXPECT_EQ(clock->sleepers() + clock->alarms(), 1);
  bar.close();
  EXPECT_EQ(clock->sleepers() + clock->alarms(), 0);
}

TEST_F(BottomStatusBarStreamTest, AFailedSchemaCountTreatsTheDatabaseAsWorkingAndKeepsTheTimer) {
  bar.add(entry("shown", true, std::nullopt, false));
  // A successful count of 0 would mean a first start and let this entry through. The failed count
  // holds it back instead, is logged once, and the entry's 3000 ms still run.
  run(bar.add(entry("Sync is in progress...", false, 3000), schema(0, true)));
  EXPECT_EQ(bar.text(), "shown");
  EXPECT_EQ(sink->recorded, 1);
  clock->advance(3000);
  EXPECT_FALSE(bar.visible());

  // An entry marked for display appears even when the count fails.
  run(bar.add(entry("Sync is already in progress!", true, std::nullopt, false), schema(0, true)));
  EXPECT_EQ(bar.text(), "Sync is already in progress!");
}

TEST_F(BottomStatusBarStreamTest, CloseButtonHidesAtOnceAndClosingTheBarStopsTheTimer) {
  bar.add(entry("failure", true, std::nullopt, false));
  bar.closePanel();
  EXPECT_FALSE(bar.visible());

  bar.add(entry("timed", true, 1000));
  bar.close();
  bar.open();
  // The timer of "timed" would end 1000 ms from here. If closing had not stopped it, it would hide
  // "kept", which has no timer of its own.
  bar.add(entry("kept", true, std::nullopt, false));
  clock->advance(1000);
  EXPECT_EQ(bar.text(), "kept");

  bar.close();
  // An entry added to a closed bar is dropped, and the last text remains.
  bar.add(entry("while closed", true));
  EXPECT_EQ(bar.text(), "kept");
}

TEST_F(BottomStatusBarStreamTest, PanelColourIsBlueUnlessTheEntryNamesOne) {
  EXPECT_EQ(bar.panelColor(), "#1976D2");
  bar.addError("failed");
  EXPECT_EQ(bar.panelColor(), "#F44336");
  BottomStatus own = entry("own", true);
  own.color = QStringLiteral("#FF00AA00");
  bar.add(own);
  EXPECT_EQ(bar.panelColor(), "#FF00AA00");
}

// The second argument of printed marks a failure. A failure goes to the bar and not to the info
// channel; a success goes to the channel and leaves the bar hidden.
TEST_F(BottomStatusBarStreamTest, OnlyPrinterFailuresShowTheRestGoToABoundedInfoChannel) {
  StatusBarInfoUtils& info = StatusBarInfoUtils::instance();
  BottomStatus printed;
  printed.type = BottomStatusType::printed(QStringLiteral("Success Kitchen"), false);
  bar.add(printed);
  EXPECT_FALSE(bar.visible());
  // This has to stop the test on failure, because back() on an empty container is undefined.
  ASSERT_EQ(info.kept().size(), 1u);
  EXPECT_EQ(info.kept().back().message, "Success Kitchen");
  EXPECT_EQ(info.kept().back().type, StatusBarInfoMessage::Type::info);

  printed.type = BottomStatusType::printed(QStringLiteral("Offline"), true);
  bar.add(printed);
  EXPECT_TRUE(bar.visible());
  EXPECT_EQ(info.kept().size(), 1u);

  printed.type = BottomStatusType::printed(QStringLiteral("Printing"), false);
  // 101 messages have gone to the channel by the end of this loop, and only the last kKept may
  // remain.
  for (int i = 0; i < 100; ++i) bar.add(printed);
  EXPECT_EQ(info.kept().size(), StatusBarInfoUtils::kKept);
}

}  // namespace
