#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/d_change.h"
#include "data/models/s_employee.h"
#include "domain/clock_time/clock_time_model.h"
#include "domain/clock_time/clock_time_status.h"

// `clockedIn` and `clockedOut` are one-shot marks right after an accepted
// action, followed at once by `completed`; `restricted` is a refused action.
enum class ClockTimeBlocStatus { initial, loading, completed, failed, restricted, clockedIn, clockedOut };

// Why an action was refused.
enum class ClockTimeErrorType {
  openOrdersPaid,    // only card orders without a tip stand in the way
  openOrdersUnpaid,  // open orders stand in the way
  repeatedClockIn,   // a clock out found the employee not working
};

struct ClockTimeState {
  ClockTimeBlocStatus status = ClockTimeBlocStatus::initial;
  std::optional<QString> lastEvent;           // of the newest row; "0" without rows
  std::optional<QString> lastState;           // of the newest row; "0" without rows
  std::vector<SEmployee> employees;           // the local employee table
  std::vector<SPosition> roles;               // the live positions
  std::vector<ClockTimeModel> clockTimeData;  // the last 24 hours' intervals, newest first
  QString employeeRoleId;                     // of the newest row; "0" without rows
  std::vector<TimeCardModel> timeCardsClockedIn;
  std::vector<TimeCardModel> timeCardsClockedOut;
  ClockTimeStatus clockStatus = ClockTimeStatus::clockedOut;
  // The loaded employee as the local table has it; empty when not stored there.
  QString employeeId;
  // Whose action was refused for orders, or who was just clocked out.
  QString transactionEmployeeId;
  std::optional<QString> error;  // of `restricted` and `failed`
  std::optional<ClockTimeErrorType> errorType;
  // The shown employee's events that the back office has not stored yet,
  // kept on this terminal with the time of the tap, oldest first.
  std::vector<DURVTransaction> pending;
  // The shown employee's stored events dated after the server's now (a
  // scheduled or mistyped time, or a clock ahead of the server's), oldest
  // first: listed as still to come, counted in neither the standing nor
  // the intervals.
  std::vector<DURVTransaction> upcoming;

  // The state with `next` as its status and no message: a message lives for
  // exactly one state.
  ClockTimeState copyWith(ClockTimeBlocStatus next) const;

  bool operator==(const ClockTimeState& other) const;
};
