#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "display/order/order_clients_dialogs.h"
#include "display/order/order_items_bloc.h"

class AccessPinPort;
class OrderBloc;
class ScreenPorts;

// What the order feature's registration (order_screens.cpp) and the wiring
// of the edition pages it registers (quenda/quenda_album_wiring.cpp,
// vantor/vantor_order_wiring.cpp) make alike over the terminal's ports.

// A new shift of the signed-in employee; true once the back office has
// created it and the device keeps its id.
QCoro::Task<bool> openOrderShift(ScreenPorts& ports);

// The engine of the signed-in employee, made when first asked for.
OrderBloc* orderEngine(ScreenPorts& ports);

std::shared_ptr<AccessPinPort> orderAccessPin(ScreenPorts& ports);

// The menu side of the signed-in employee, made when first asked for and
// kept while the employee is signed in.
std::shared_ptr<OrderItemsBloc> orderMenuSide(ScreenPorts& ports);

// The client picker whose choice goes to the engine.
OrderClientsViews orderScreenClients(ScreenPorts& ports);
