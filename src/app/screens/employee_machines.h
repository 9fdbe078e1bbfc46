#pragma once

class AppRouter;
class ServiceRegistry;

// Registers the table service's machines (tables, merge, transfer, to-go,
// notifications) for BlocUtils to make once per signed-in employee: the
// tables read the current page of `router`, a finished move reports to the
// transfer machine, a merge reloads the tables, and a rejected token or an
// account sign-out disposes the tables.
void registerTableServiceMachines(ServiceRegistry& registry, AppRouter& router);

struct TableServiceLinks;
// What the tables page reaches of the print jobs, the receipts, the access
// PIN's prompt, the delivery board, the order list and the window.
TableServiceLinks tableServiceLinks(ServiceRegistry& registry, AppRouter& router);

class ScreenPorts;
struct PrintoutsMachineLinks;
// What the print jobs' machine reaches of the tables' notifications, which
// its actions from the notifications dialog show loading and reload; over
// the machines' `ports`.
PrintoutsMachineLinks printoutsMachineLinks(ScreenPorts& ports);

struct AreaConstructorLinks;
// What the floor-plan editor reaches of the tables, the settings and the
// picture source dialog, the latter two over `ports`.
AreaConstructorLinks areaConstructorLinks(ScreenPorts& ports);
