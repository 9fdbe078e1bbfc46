#pragma once

#include <QString>

#include <optional>

#include "data/db/local_db.h"

// What a line of an order may name and cost, as the menu the server holds
// has it:
// - a line names an item (`itemid`) that is a live row of the items, or
//   the item a live modifier stands for (a modifier line);
// - a line is priced as the menu prices its item: the item's price, a menu
//   entry's or a time price in force for it, a modifier's (alone or with its
//   group's, as the kiosk adds them), each as it stands or raised by the
//   sales point's price-increase percent (the dual price of a card); an
//   item or modifier whose price is -1 (an open price) takes any price; a
//   void line takes the price of the line it names (`refuse_id`);
// - a line that names no item costs nothing, but for a modifier line (a
//   `parentid` naming its line) of a modifier that stands for no item;
// - any other price is set only by an employee who holds the price-change
//   right (a typed price, a compliment at 0);
// - a line at a negative price, whoever writes it, refunds a line of the
//   order its order refunds (the header's `parentid`): it names that line,
//   its item and its price, and no more of it than its voids and the
//   finished refunds left.
// Only what the request changes is held to this: a held line keeps its item
// and price as they were stored.
namespace MenuPrices {

struct Line {
  const Json& sent;  // the line as the request sent it
  QString id;
  QString orderId;
  QString salesPoint;  // the order's, for its price-increase percent
};

// The first rule the line breaks, as the text of the refusal; none when it
// keeps them. `mayChangePrice`: the writer holds the price-change right.
std::optional<QString> lineDisagreement(LocalTransaction& txn, const Line& line, bool mayChangePrice);

}  // namespace MenuPrices
