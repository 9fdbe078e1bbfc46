#pragma once

#include <QObject>

#include <memory>

#include "display/order/dravon/dialogs/dravon_dialogs.h"

class ScreenPorts;
class ScreenRoutes;

// The custom item screen on the route table's row, asking "pos.order.custom_item"
// before it opens. `backToOrder` is set while it leaves, so that the order
// page below keeps the order the engine holds, with the item just added.
void registerDravonDialogScreens(ScreenRoutes& routes, ScreenPorts& ports, std::shared_ptr<bool> backToOrder);
// The port of the Dravon dialogs for one register page, owned by `parent`.
// `detail` links the line detail's close, modifier edit and refire to the page.
QObject* makeDravonDialogsPort(ScreenPorts& ports, QObject* parent, DravonLineDetail::Links detail = {});
