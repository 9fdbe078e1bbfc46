#pragma once

#include "display/screen_ports.h"

// The delivery client editor, after the access PIN of
// "pos.interface.delivery"; its new order returns to the delivery board.
void openDeliveryClients(ScreenPorts& ports);
