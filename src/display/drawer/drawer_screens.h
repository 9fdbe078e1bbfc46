#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "display/drawer/drawer_controller.h"
#include "display/screen_ports.h"

// What the side drawer is built from; the shell fills it once.
struct DrawerScreenServices {
  // What the drawer reads as it opens, for the employee drawer or the one
  // shown before anybody signed in.
  std::function<DrawerController::Facts(bool employeeMode)> facts;
  // Its ports; `drawer` is the shell's side drawer that shows it.
  std::function<DrawerController::Services()> services;
  // The Yorv drawer of the employee, or null outside the Yorv edition.
  std::function<std::unique_ptr<YorvDrawerController>()> yorv;
};

// What the drawer reaches of the terminal beyond the ports, through the
// shell: the last synchronisation's time, the saved last screen, the own PIN
// change, the language, the work-mode switch, the account sign-out behind
// the settings right, and the floor-plan editor's leave test.
struct DrawerLinks {
  // Neither a sales point nor a workplace is chosen: only the account is signed in.
  std::function<bool()> accountOnly;
  std::function<QString()> lastSyncTime;
  std::function<void(QString screen)> saveLastScreen;
  std::function<void()> changePin;
  std::function<void(QString code)> changeLanguage;
  std::function<void(QString mode)> switchMode;
  std::function<void(QString owner, QString method)> accountSignOut;
  std::function<QCoro::Task<>()> leaveFloorPlan;
  // The server cannot be reached.
  std::function<bool()> serverAway;
};

// The drawer's services over the ports, for the root view's side drawer.
DrawerScreenServices drawerScreenServices(ScreenPorts& ports, SideDrawer& drawer, DrawerLinks links);
// The drawer's ports but the drawer itself, which the Vantor menu shares.
DrawerController::Services drawerPorts(ScreenPorts& ports, const DrawerLinks& links);
// Closed only while clocking in is a condition of work and the employee,
// whose clock rows have been read, is not working.
bool drawerClockGate(ScreenPorts& ports);
// Whether a menu offers the customer display: the PIN machine knows the
// sales point and the display's options show it in the drawer.
bool drawerCustomerScreenOffered(ScreenPorts& ports);
// The device's machine of type T, or none while the shell cannot make it
// yet (before start-up registered what it is made from): the drawer then
// opens with what it knows.
template <typename T>
std::shared_ptr<T> drawerDeviceMachine(ScreenPorts& ports) {
  try {
    return ports.machine<T>(ScreenPorts::Scope::device);
  } catch (const std::exception& error) {
    qWarning("The drawer opens without a state machine: %s", error.what());
    return nullptr;
  }
}

// Makes the drawer's controller each time it opens, its installed
// applications asked for at once.
using DrawerControllerMaker = std::function<std::unique_ptr<QObject>(bool employeeMode)>;
DrawerControllerMaker makeDrawerControllers(DrawerScreenServices services);

// The drawer's QML, which the shell's frame loads with the controller.
inline constexpr const char* kSideDrawerQml = "qrc:/qt/qml/Velmar/Display/Drawer/SideDrawerPanel.qml";
