#pragma once

#include <memory>

#include <functional>

#include "display/printouts/printouts_bloc.h"
#include "display/screen_machine_makers.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// What the print jobs' machine reaches beyond the ports: the notifications
// dialog that its actions may come from (show it loading, reload it).
struct PrintoutsMachineLinks {
  std::function<void()> notificationsLoading;
  std::function<void()> reloadNotifications;
};

// Offers the maker of the device's print jobs' machine, so that whoever
// reads it first (the print queue screen, the tables' notifications) makes
// the one machine.
void registerPrintoutsMachines(ScreenMachineMakers& makers, ScreenPorts& machinePorts,
                               PrintoutsMachineLinks links);

// The print jobs of the venue, with their reprint and their bulk actions;
// the jobs' state machine is kept for the device (it outlives the screen).
void registerPrintoutsScreens(ScreenRoutes& routes, ScreenPorts& ports);

// The device's print jobs' machine as other features drive it through the
// shell (the tables' notifications), made at its first read; none when no
// maker is registered.
std::shared_ptr<PrintoutsBloc> keptPrintoutsMachine(ScreenPorts& ports);

// A print job's stored picture over the window, as the print queue's "View"
// shows it, for a "View" from elsewhere (the tables' notifications); nothing
// without the machine or a window.
void viewPrintoutPicture(ScreenPorts& ports, const QString& jobId);
