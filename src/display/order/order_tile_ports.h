#pragma once

#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"

// What the order screen hands to the dialogs and machines beside it that it
// does not draw itself: the open-price calculator, the modifier selector, the
// item details, the to-go client sheet and the line increments.
class OrderTilePorts {
 public:
  virtual ~OrderTilePorts() = default;
  // The open-price calculator for `item`: the entered text, none when it
  // was closed without one.
  virtual QCoro::Task<std::optional<QString>> openPrice(SItem item) = 0;
  // The modifier selector over `modifiers` (required groups first), with
  // the shown seat's lines of the same item.
  virtual void chooseModifiers(SItem item, std::vector<SModifier> modifiers, std::vector<TOrder> sameItemLines) = 0;
  // The item's details, with its edit and stop-list actions.
  virtual void itemDetails(SItem item) = 0;
  // The to-go client picker for the order's client once it has closed:
  // false when it closed without a client, none when there is no picker to
  // show.
  virtual QCoro::Task<std::optional<bool>> toGoClient(QString clientId) = 0;
  // Raises a line of the order by `amount`.
  virtual void incrementLine(QString lineId, double amount) = 0;
};
