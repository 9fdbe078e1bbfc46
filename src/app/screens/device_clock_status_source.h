#pragma once

#include <functional>
#include <memory>

#include "domain/clock_time/clock_time_state.h"
#include "domain/auth_pin/clock_status_source.h"

class ClockTimeBloc;

// The PIN sign-in's view of the device's clock-time machine.
class DeviceClockStatusSource final : public ClockStatusSource {
 public:
  explicit DeviceClockStatusSource(std::function<std::shared_ptr<ClockTimeBloc>()> machine);

  // What the sign-in may decide on: only a finished read tells where the
  // employee stands; a machine that never read or failed to read does not.
  static ClockStatus statusOf(const ClockTimeState& state);

  ClockStatus clockStatus() const override;
  void load(QString employeeId) override;

 private:
  std::function<std::shared_ptr<ClockTimeBloc>()> machine_;
};
