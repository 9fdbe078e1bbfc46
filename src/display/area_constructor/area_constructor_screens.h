#pragma once

#include <QString>
#include <QVariant>

#include <functional>

#include "display/screen_ports.h"
#include "domain/navigation/screen_routes.h"

// What the floor-plan editor reaches of the other features, through the
// shell: the tables screens' room and plans, the background setting, and
// the picture source dialog.
struct AreaConstructorLinks {
  // The tables screens open on the room chosen here (TablesChangeTabIndexEvent).
  std::function<void(int room)> showTablesRoom;
  // The tables screens reload their plans (TablesLoadEvent).
  std::function<void()> reloadTables;
  // The background picture's setting as the tables read it, and its write.
  std::function<QString()> background;
  std::function<void(const QString& address)> setBackground;
  // The dialog that picks a picture file or takes a typed address and hands
  // either on (QByteArray or QString).
  std::function<void(std::function<void(QVariant picked)> take)> pickPicture;
};

// The floor-plan editor ("/kAreaConstructor"), behind the right
// "pos.interface.area_construction"; its machine is kept for the device.
void registerAreaConstructorScreens(ScreenRoutes& routes, ScreenPorts& ports, AreaConstructorLinks links);

// The editor's leave test ("Saved before leaving?"), which the Yorv drawer
// runs before it leaves the plan.
std::function<QCoro::Task<>()> areaConstructorLeaveTest(ScreenPorts& ports, AreaConstructorLinks links);
