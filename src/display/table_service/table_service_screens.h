#pragma once

// What the shell makes of the table service: its application-wide machines.
// The shell fills their services, links them to each other and keeps them in
// BlocUtils (see app/screens/table_service_machines.h).
#include "display/table_service/merge_tables_bloc.h"
#include "display/table_service/notifications_bloc.h"
#include "display/table_service/tables_bloc.h"
#include "display/table_service/to_go_menu_bloc.h"
#include "display/table_service/transfer_order_bloc.h"
