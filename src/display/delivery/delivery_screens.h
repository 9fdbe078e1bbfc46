#pragma once

#include "display/delivery/delivery_bloc.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The delivery board ("/delivery"), behind "pos.interface.delivery".
void registerDeliveryScreens(ScreenRoutes& routes, ScreenPorts& ports);

// A change notice of the socket channel: "DeliveryNew" reads the board again
// and notices its new orders while the board is shown, "DeliveryUpdate" reads
// it again; nothing happens before the board was first opened.
void takeDeliveryChangeNotice(ScreenPorts& ports, const QString& notice);
// The same for one engine, given whether the board is shown.
void takeDeliveryNotice(DeliveryBloc& engine, bool boardShown, const QString& notice);
