#pragma once

#include <functional>
#include <memory>

#include "display/screen_machine_makers.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

class EmployeeInventoryRepository;
class SAutomatedPointsInventoryRepository;

// What the venue's screens reach of the shell beyond the ports.
struct VenueShellLinks {
  // Whether the router has a page to go back to.
  std::function<bool()> canPop;
  // Whether the window's layout is expanded or wider.
  std::function<bool()> wide;
  // The route class of the innermost open page, and a path parameter of the
  // open pages ("id" of "/tax-and-fees/change/5"): where a path into a
  // section asked it to open.
  std::function<QString()> innermostPage;
  std::function<QString(const QString& name)> pathParameter;
};

struct TaxesAndFeesOpening;

// Where the open path asks the taxes and fees to open.
TaxesAndFeesOpening taxesAndFeesOpeningOf(const VenueShellLinks& links);

// The employee repository of the run, made from the ports at its first use.
std::shared_ptr<EmployeeInventoryRepository> employeeInventoryRepositoryOf(ScreenPorts& ports);

// The sales point repository of the run, made from the ports at its first use.
std::shared_ptr<SAutomatedPointsInventoryRepository> salesPointsRepositoryOf(ScreenPorts& ports);

// The sales points ("/sales-points") and the sales point editor
// ("/add-edit-sales-points") over one repository (the run's own when none is
// given); registered by registerVenueScreens.
void registerSalesPointScreens(ScreenRoutes& routes, ScreenPorts& ports,
                               std::shared_ptr<SAutomatedPointsInventoryRepository> repository = nullptr);

// The employees ("/employees"), the deleted employees ("/employee-restore"),
// the employee editor ("/add-employees"), the access types
// ("/access-types"), the menus and the schedule pages, on the route
// table's rows.
// `repository` serves every page; none makes the run's own from the ports.
void registerVenueScreens(ScreenRoutes& routes, ScreenPorts& ports, VenueShellLinks links,
                          std::shared_ptr<EmployeeInventoryRepository> repository = nullptr,
                          std::shared_ptr<SAutomatedPointsInventoryRepository> salesPoints = nullptr);

// Offers the makers of the menu and schedule machines, shared by their
// pages for the run, over `machinePorts`, which live as long as they do.
void registerVenueMachines(ScreenMachineMakers& makers, ScreenPorts& machinePorts);
