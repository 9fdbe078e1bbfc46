#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "display/drawer/drawer_controller.h"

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

// Makes the drawer's controller each time it opens, its installed
// applications asked for at once.
using DrawerControllerMaker = std::function<std::unique_ptr<QObject>(bool employeeMode)>;
DrawerControllerMaker makeDrawerControllers(DrawerScreenServices services);

// The drawer's QML, which the shell's frame loads with the controller.
inline constexpr const char* kSideDrawerQml = "qrc:/qt/qml/Velmar/Display/Drawer/SideDrawerPanel.qml";
