#pragma once

class AppRouter;
class ServiceRegistry;

// Registers the table service's machines (tables, merge, transfer, to-go,
// notifications) for BlocUtils to make once per signed-in employee: the
// tables read the current page of `router`, a finished move reports to the
// transfer machine, a merge reloads the tables, and a rejected token or an
// account sign-out disposes the tables.
void registerTableServiceMachines(ServiceRegistry& registry, AppRouter& router);

struct TableServiceScreenServices;
// The table service's pages over those machines, the dialog host, the side
// drawer and the navigation of `router`.
TableServiceScreenServices tableServiceScreenServices(ServiceRegistry& registry, AppRouter& router);

struct AreaConstructorLinks;
// What the floor-plan editor reaches of the tables, the settings and the
// picture source dialog.
AreaConstructorLinks areaConstructorLinks();
