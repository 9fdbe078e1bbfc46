#pragma once

#include <memory>

class ScreenPorts;
class ScreenRoutes;

// The Vantor split page on the row the route table holds for it. `backToOrder` is set while it
// leaves, so that the order page below keeps the order the engine holds.
void registerVantorSplitScreens(ScreenRoutes& routes, ScreenPorts& ports, std::shared_ptr<bool> backToOrder);
