/*
 * Checks how the clock machine's state becomes the one status the sign-in reads, first through
 * statusOf on hand-built states, then through a source whose getter yields no machine.
 */
#include <gtest/gtest.h>

#include "app/screens/device_clock_status_source.h"

namespace {

struct StatusCase {
  ClockTimeBlocStatus machine;
  ClockTimeStatus employee;
  ClockStatus signIn;
};

// The sign-in decides only on a finished read: a machine that never read, or
// failed to, must not pass for a clocked-out employee.
TEST(DeviceClockStatusSourceTest, TheSignInSeesWhereTheEmployeeStandsOnlyAfterARead) {
  // Unfinished rows carry an employee value that must be ignored: loading with clockedIn stays
  // loading, and initial with clockedOut gives failed. The restricted and clockedOut machines
  // count as read, so the employee's value passes through.
  const StatusCase cases[] = {
      {ClockTimeBlocStatus::loading, ClockTimeStatus::clockedIn, ClockStatus::loading},
      {ClockTimeBlocStatus::initial, ClockTimeStatus::clockedOut, ClockStatus::failed},
      {ClockTimeBlocStatus::failed, ClockTimeStatus::clockedOut, ClockStatus::failed},
      {ClockTimeBlocStatus::completed, ClockTimeStatus::clockedIn, ClockStatus::clockedIn},
      {ClockTimeBlocStatus::completed, ClockTimeStatus::clockedOut, ClockStatus::clockedOut},
      {ClockTimeBlocStatus::completed, ClockTimeStatus::breakIn, ClockStatus::breakIn},
      {ClockTimeBlocStatus::completed, ClockTimeStatus::breakOut, ClockStatus::breakOut},
      {ClockTimeBlocStatus::restricted, ClockTimeStatus::clockedIn, ClockStatus::clockedIn},
      {ClockTimeBlocStatus::clockedOut, ClockTimeStatus::clockedOut, ClockStatus::clockedOut},
  };
  for (const StatusCase& c : cases) {
    ClockTimeState state;
    state.status = c.machine;
    state.clockStatus = c.employee;
    // EXPECT lets the remaining rows run after a mismatch, and the two printed numbers identify
    // the row.
    EXPECT_EQ(DeviceClockStatusSource::statusOf(state), c.signIn)
        << static_cast<int>(c.machine) << " " << static_cast<int>(c.employee);
  }
}

TEST(DeviceClockStatusSourceTest, WithoutAMachineTheStatusIsNotKnown) {
  DeviceClockStatusSource source([] { return std::shared_ptr<ClockTimeBloc>(); });
  // The status is checked straight after load, with no event loop turn, so a null machine must
  // already read as failed.
  source.load(QStringLiteral("7"));
  EXPECT_EQ(source.clockStatus(), ClockStatus::failed);
}

}  // namespace
