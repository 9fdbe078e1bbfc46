#pragma once

#include <QObject>

class ScreenPorts;
class ScreenRoutes;

// The custom item screen on the route table's row, asking "pos.order.custom_item"
// before it opens.
void registerDravonDialogScreens(ScreenRoutes& routes, ScreenPorts& ports);
// The port of the Dravon dialogs for one register page, owned by `parent`.
QObject* makeDravonDialogsPort(ScreenPorts& ports, QObject* parent);
