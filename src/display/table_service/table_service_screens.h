#pragma once

// What the shell makes of the table service: its application-wide machines
// (the shell fills their services, links them to each other and keeps them
// in BlocUtils, see app/screens/table_service_machines.h) and the tables page.
#include <functional>

#include "display/table_service/merge_tables_bloc.h"
#include "display/table_service/notifications_bloc.h"
#include "display/table_service/tables_bloc.h"
#include "display/table_service/tables_screen_controller.h"
#include "display/table_service/to_go_menu_bloc.h"
#include "domain/order/transfer_order_bloc.h"
#include "domain/navigation/screen_routes.h"

// What the table service's pages are built from; the shell fills it once.
struct TableServiceScreenServices {
  // The tables page's services of the moment (the machines of the signed-in
  // employee), asked for each time the page opens.
  std::function<TablesScreenServices()> tablesScreen;
};

// The tables page ("/table-service").
void registerTableServiceScreens(ScreenRoutes& routes, TableServiceScreenServices services);
