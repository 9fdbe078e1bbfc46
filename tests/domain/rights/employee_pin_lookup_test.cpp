/*
 * Checks how an employee is found by PIN and how wrong PINs in a row slow down the next check.
 * Employees come from the rights fixture's database, thresholds from the device preferences, and
 * time from a fake clock that moves only when a test advances it. Checks are started as tasks
 * without being awaited, so a test can move the clock while one is still waiting.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/fake_clock.h"
#include "data/db/shared_db.h"
#include "domain/rights/employee_pin_lookup.h"
#include "domain/rights/pin_encoding.h"
#include "rights_fixture.h"

namespace {

// Leaves the result empty until the lookup has answered, which is how callers see that a check is
// still paused. Both pointers must stay valid until then.
QCoro::Task<> findInto(EmployeePinLookup* lookup, QString pin, std::optional<PinMatch>* out) {
  *out = co_await lookup->find(std::move(pin));
}

class EmployeePinLookupTest : public RightsFixture {
 protected:
  void SetUp() override {
    RightsFixture::SetUp();
    clock = std::make_shared<FakeClock>();
    Clock::install(clock);
    // Clears preferences left by an earlier test; a stored threshold or cap would change the
    // pauses expected here.
    SharedDB::instance().resetForTests();
    run(SharedDB::instance().init());
    employee(QStringLiteral("1"), PinEncoding::encodePin(QStringLiteral("1111")));
    employee(QStringLiteral("2"), PinEncoding::encodePin(QStringLiteral("2222")));
  }
  void TearDown() override {
    SharedDB::instance().resetForTests();
    RightsFixture::TearDown();
  }

  // Starts a check and tells whether it answered after `advanceMs` but not
  // 1 ms before.
  bool answersAfter(const char* pin, qint64 advanceMs) {
    std::optional<PinMatch> match;
    QCoro::Task<> task = findInto(lookup.get(), QString::fromLatin1(pin), &match);
    // For 1000 ms the clock first moves 999. The short real wait gives a premature answer the
    // chance to arrive, and only then does the last millisecond pass. With 0 the clock is not
    // moved, so the answer must come without any pause.
    if (advanceMs > 1) clock->advance(advanceMs - 1);
    QTest::qWait(20);
    if (advanceMs > 0 && match) return false;
    if (advanceMs > 0) clock->advance(1);
    return QTest::qWaitFor([&] { return match.has_value(); }, 5'000);
  }

  std::shared_ptr<FakeClock> clock;
  // Created with the fixture, before SetUp installs the clock and opens the preferences, so the
  // lookup has to fetch both when it is used and not in its constructor.
  std::unique_ptr<EmployeePinLookup> lookup = std::make_unique<EmployeePinLookup>();
};

TEST_F(EmployeePinLookupTest, OnlyALiveEmployeesOwnPinNamesThem) {
  employee(QStringLiteral("3"), PinEncoding::encodePin(QStringLiteral("3333")), true);
  struct Case {
    const char* pin;
    PinMatch::Kind kind;
    const char* id;
  };
  const Case cases[] = {
      {"1111", PinMatch::Kind::one, "1"},       {"2222", PinMatch::Kind::one, "2"},
      {"3333", PinMatch::Kind::none, nullptr},  // deleted
      {"01111", PinMatch::Kind::none, nullptr}, {"", PinMatch::Kind::none, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pin);
    lookup->reset();
    // Nothing advances the clock here, so a paused check would not return. The table has only
    // three wrong PINs, fewer than the five that bring a pause.
    const PinMatch match = run(lookup->find(QString::fromLatin1(c.pin)));
    EXPECT_EQ(match.kind, c.kind);
    if (c.id) EXPECT_EQ(match.employee->id, QString::fromLatin1(c.id));
  }
  // Two live employees now share a PIN. The match reports several and names nobody, so neither is
  // picked by chance.
  sql_("UPDATE s_employee SET password = ? WHERE id = '2'", {PinEncoding::encodePin(QStringLiteral("1111"))});
  const PinMatch shared = run(lookup->find(QStringLiteral("1111")));
  EXPECT_EQ(shared.kind, PinMatch::Kind::several);
  EXPECT_FALSE(shared.employee);
}

TEST_F(EmployeePinLookupTest, PauseGrowsFromTheSixthWrongPinDoublingUpToTheCap) {
  // After n wrong PINs in a row, the next check waits this long.
  const std::pair<int, qint64> table[] = {{0, 0},    {4, 0},     {5, 1000},   {6, 2000},   {7, 4000},
                                          {8, 8000}, {9, 16000}, {10, 30000}, {11, 30000}, {60, 30000}};
  // From five failures on, the pause is 1000 ms doubled for each further one: nine give 16000, and
  // ten would give 32000 but stop at 30000. The row with 60 guards against overflow, since 55
  // doublings do not fit in 64 bits.
  for (const auto& [failures, pause] : table) {
    SCOPED_TRACE(failures);
    EmployeePinLookup counted;
    for (int i = 0; i < failures; ++i) {
      std::optional<PinMatch> match;
      QCoro::Task<> task = findInto(&counted, QStringLiteral("9999"), &match);
      while (!match) {
        // Each step is as long as the cap, so one is enough to end even the longest pause.
        clock->advance(30000);
        QTest::qWait(1);
      }
    }
    EXPECT_EQ(counted.failuresInARow(), failures);
    EXPECT_EQ(counted.nextPauseMs(), pause);
  }
}

TEST_F(EmployeePinLookupTest, WrongPinsWaitOnTheClockAndARightPinEndsTheRun) {
  for (int i = 0; i < EmployeePinLookup::kDefaultFailuresBeforePause; ++i)
    EXPECT_TRUE(answersAfter("9999", 0));
  EXPECT_TRUE(answersAfter("9999", 1000));
  EXPECT_TRUE(answersAfter("9999", 2000));
  // A right PIN waits its turn too, then ends the run.
  EXPECT_TRUE(answersAfter("1111", 4000));
  EXPECT_EQ(lookup->failuresInARow(), 0);
  EXPECT_TRUE(answersAfter("9999", 0));
}

TEST_F(EmployeePinLookupTest, ThresholdAndCapAreDevicePreferences) {
  run(SharedDB::instance().write(EmployeePinLookup::kFailuresPreference, QStringLiteral("2")));
  // The cap is stored in seconds, so "3" means 3000 ms. With a threshold of 2 the waits are 0, 0,
  // 1000, 2000, and then 3000 where doubling would give 4000.
  run(SharedDB::instance().write(EmployeePinLookup::kMaxPausePreference, QStringLiteral("3")));
  EXPECT_TRUE(answersAfter("9999", 0));
  EXPECT_TRUE(answersAfter("9999", 0));
  EXPECT_TRUE(answersAfter("9999", 1000));
  EXPECT_TRUE(answersAfter("9999", 2000));
  EXPECT_TRUE(answersAfter("9999", 3000));
  EXPECT_EQ(lookup->nextPauseMs(), 3000);
  // Values that are not positive numbers leave the defaults.
  run(SharedDB::instance().write(EmployeePinLookup::kFailuresPreference, QStringLiteral("none")));
  run(SharedDB::instance().write(EmployeePinLookup::kMaxPausePreference, QStringLiteral("-1")));
  // The same lookup has five wrong PINs by now, which under the default threshold means the first
  // pause. It also shows that the preferences are read anew on each call.
  EXPECT_EQ(lookup->nextPauseMs(), 1000);
}

}  // namespace
