#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "data/models/order_line.h"

// Operations on an order's line lists shared by the order and checkout
// engines. A modifier is a line whose `parentid` is its line's id; a void
// line is a negative copy of a line whose `refuse_id` names the line it
// cancels.
namespace NewOrderCheckoutBlocInterface {

// The top-level lines (`parentid` "0") in list order, each with the lines of
// the list that name it as parent attached as `modifiers`, in list order.
// Lines whose parent is not a top-level line of the list are left out.
std::vector<TOrder> getTOrdersWithModifiers(const std::vector<TOrder>& lines);

// Each line followed by its modifiers.
std::vector<TOrder> getTOrdersAndModifiers(const std::vector<TOrder>& lines);

// The lines as shown: each void line (and void modifier) is added into the
// earlier line it cancels, so a line voided in full shows with quantity 0
// and sum 0; a void of a line that is already void in full is dropped, and a
// void listed before its line stays a line of its own.
std::vector<TOrder> handleByRefuseId(const std::vector<TOrder>& lines);

// One void line (with void modifiers and void tax rows) for each selected
// line of a positive quantity, in list order, noted with `reason`. A line the
// kitchen has seen gets `printed` 1 so that its void is printed; any other
// gets 4 (nothing to print).
std::vector<TOrder> handleVoid(const std::vector<TOrder>& lines, const QString& reason,
                               const std::function<QString()>& newId);
std::vector<TOrder> handleVoid(const std::vector<TOrder>& lines, const QString& reason);

}  // namespace NewOrderCheckoutBlocInterface
