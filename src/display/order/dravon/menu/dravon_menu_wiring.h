#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

#include "display/order/dravon/menu/dravon_menu_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class ScreenPorts;

// The Dravon register's menu side over the terminal's engine, menu machine,
// view state and dialogs, owned by the page that shows it. `voidLine` takes
// back a saved line with its reason (the page's void flow).
std::unique_ptr<QObject> makeDravonMenu(ScreenPorts& ports, QObject* page);

// Asks the menu side's question on the window's dialog host: a quantity or
// an amount on the calculator, a weight on the weight keypad. None when the
// question was closed without a value or no window is there.
QCoro::Task<std::optional<double>> askDravonNumber(KitDialogHostLookup host, DravonNumberQuestion question);
