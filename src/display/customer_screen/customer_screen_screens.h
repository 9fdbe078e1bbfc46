#pragma once

#include <QMetaObject>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

class CheckoutTerminal;
struct AOrder;
struct CustomerScreenWorkplaceModel;
class KitDialogHost;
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

// The guest's receipt step on this display is over for `order`: the open
// display page shows its welcome page for a paid order, the order again
// otherwise. Nothing while no display page is open.
void customerScreenCheckOrderClosed(const AOrder& order);

// The display's change of its paired till ("Connect Workplace") over
// `host`: `currentPos` (empty for none) is chosen at the start; Save hands
// the chosen workplace id ("-1" to remove the pairing) to `onSelected`.
// False when there is no window to show it in.
bool showCustomerScreenChangeConnectionDialog(KitDialogHost* host, const QString& currentPos,
                                              const std::vector<CustomerScreenWorkplaceModel>& workplaces,
                                              std::function<void(QString wpid)> onSelected);

// The customer display's section of the settings: its page, and the page's
// controller over `ports` (this workplace's pairing, the workplaces to pair
// with and the dialog host), made each time the section shows.
QUrl customerScreenSettingsSource();
std::unique_ptr<QObject> makeCustomerScreenSettingsPage(ScreenPorts& ports);
