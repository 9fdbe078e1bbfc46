#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

struct MesSocket;

// What the customer display takes from the shell: the messages of the socket
// channel, each after the channel's own handling.
struct CustomerScreenLinks {
  std::function<QMetaObject::Connection(QObject* context, std::function<void(const MesSocket&)> onMessage)>
      messages;
};

// The customer display, on the route table's row of its page.
void registerCustomerScreenScreens(ScreenRoutes& routes, ScreenPorts& ports, CustomerScreenLinks links);
