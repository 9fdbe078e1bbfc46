#pragma once

#include <functional>
#include <memory>

#include "display/screen_machine_makers.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

class EmployeeInventoryRepository;

// What the venue's screens reach of the shell beyond the ports.
struct VenueShellLinks {
  // Whether the router has a page to go back to.
  std::function<bool()> canPop;
  // Whether the window's layout is expanded or wider.
  std::function<bool()> wide;
};

// The employee repository of the run, made from the ports at its first use.
std::shared_ptr<EmployeeInventoryRepository> employeeInventoryRepositoryOf(ScreenPorts& ports);

// The employees ("/employees"), the deleted employees ("/employee-restore"),
// the employee editor ("/add-employees"), the access types
// ("/access-types"), the menus and the schedule pages, on the route
// table's rows.
// `repository` serves every page; none makes the run's own from the ports.
void registerVenueScreens(ScreenRoutes& routes, ScreenPorts& ports, VenueShellLinks links,
                          std::shared_ptr<EmployeeInventoryRepository> repository = nullptr);

// Offers the makers of the menu and schedule machines, shared by their
// pages for the run, over `machinePorts`, which live as long as they do.
void registerVenueMachines(ScreenMachineMakers& makers, ScreenPorts& machinePorts);
