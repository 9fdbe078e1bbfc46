#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include "data/models/s_item.h"
#include "domain/order/order_navigation.h"
#include "domain/order/order_states.h"

class ScreenPorts;

// The second edition's forms that its order pages (album and portrait) open
// through the same entry points: the custom dish form over the page's chosen
// menu (`closed` runs once it has gone), the closed order's view, and a menu
// item's stop-list editor, whose stop-list right the tile has checked.
struct QuendaFormParts {
  std::function<void(std::optional<SItem> selectedMenu, std::function<void()> closed)> openCustomDish;
  std::function<std::unique_ptr<QObject>(const OrderStateCannotUpdate& state, NavigateTo navigateTo)>
      closedOrder;
  std::function<void(SItem item, bool onStopList)> openStopList;
};

// The forms over the terminal's ports; `popToTables` is the closed view's
// way back when it was not opened from the order list. `ports` outlive them.
QuendaFormParts quendaFormParts(ScreenPorts& ports, std::function<void()> popToTables);
