#pragma once

#include <functional>
#include <memory>

#include "display/screen_ports.h"
#include "display/waiter_report_views.h"
#include "domain/clock_time/clock_time_bloc.h"
#include "domain/navigation/screen_routes.h"

// The machine the whole application shares, made at the first call.
using ClockTimeMachine = std::function<std::shared_ptr<ClockTimeBloc>()>;

// The clock-time screen ("/clock-time") and the time cards
// ("/clock-time/time-cards"), neither guarded by a right, over the
// clock-time machine of the device that the shell makes (the sign-in, the
// clock-time screens and the drawers share it, and it outlives each of
// them); answers that machine.
// `waiterReport` shows a worked interval's waiter report.
ClockTimeMachine registerClockTimeScreens(ScreenRoutes& routes, ScreenPorts& ports,
                                          std::shared_ptr<WaiterReportViews> waiterReport = nullptr);
