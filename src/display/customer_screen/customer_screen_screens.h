#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

class CheckoutTerminal;
struct MesSocket;

// What the customer display takes from the shell: the messages of the socket
// channel, each after the channel's own handling.
struct CustomerScreenLinks {
  std::function<QMetaObject::Connection(QObject* context, std::function<void(const MesSocket&)> onMessage)>
      messages;
};

// The customer display, on the route table's row of its page.
// Card payments handed over run through `terminal` on this device.
void registerCustomerScreenScreens(ScreenRoutes& routes, ScreenPorts& ports,
                                   std::shared_ptr<CheckoutTerminal> terminal, CustomerScreenLinks links);
