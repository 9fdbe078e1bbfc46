#pragma once

#include <functional>
#include <memory>

#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// The kiosk's state machine with its use cases from the shell's ports.
KioskMenuSelectedBloc::Services kioskMenuSelectedServices(ScreenPorts& ports);

// The one kiosk state machine of the application, made at its first read
// and kept for the device: a kiosk session outlives any employee's.
std::shared_ptr<KioskMenuSelectedBloc> kioskMenuSelected(ScreenPorts& ports);

// The catalogue changed under the kiosk: a kept kiosk drops its menus and
// builds them again from the local rows; one not made yet builds them fresh
// when it opens.
void reloadKioskMenu(ScreenPorts& ports);

// The kiosk's start, menu and tips pages. `guestFacing` is told when a
// guest starts and stops facing the terminal, so that the shell keeps its
// staff notices off the screen meanwhile.
void registerKioskScreens(ScreenRoutes& routes, ScreenPorts& ports,
                          std::function<void(bool guestFacing)> guestFacing = {});

// The disk cache the shell's engine reads web pictures through, the one the
// kiosk start screen fetches the menu's pictures ahead into.
class QQmlNetworkAccessManagerFactory;
QQmlNetworkAccessManagerFactory& kioskPictureCache();
