#pragma once

#include <QObject>

#include <memory>

class ScreenPorts;

// The Dravon register's menu side over the terminal's engine, menu machine,
// view state and dialogs, owned by the page that shows it. `voidLine` takes
// back a saved line with its reason (the page's void flow).
std::unique_ptr<QObject> makeDravonMenu(ScreenPorts& ports, QObject* page);
