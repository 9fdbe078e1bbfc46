#pragma once

#include "display/order/quenda/quenda_album_order_controller.h"

class ScreenPorts;
struct OrderShellLinks;

// The second edition's landscape page over the engine and the menu side of
// the signed-in employee, with the parts it makes apart from itself.
QuendaAlbumServices quendaAlbumServices(ScreenPorts& ports, const OrderShellLinks& links);
